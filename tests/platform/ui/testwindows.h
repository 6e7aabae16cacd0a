/*
 * Supplies small real windows for tests of the window layer, with public control pointers and
 * counters that tests can read directly. EntryWindow offers a range of controls to find, fill and
 * click, while CountedWindow and PickDialog record how often they are built and activated through
 * ui::Activatable. Counters for clicks and activations belong to one instance and start at zero.
 * The load and unload counters are static, so they keep adding up across instances and tests.
 */
#pragma once

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/windows.h"

// Small windows with the kinds of controls the entry windows have, in tab order.
class EntryWindow : public QWidget {
    Q_OBJECT
public:
    // Controls are created in the order the user tabs through them, since Qt takes its default tab
    // order from the order in which children join the window. Moving an add call changes that
    // order.
    explicit EntryWindow(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("frmEntry"));
        auto* layout = new QVBoxLayout(this);
        // Names the control and puts it in the layout, which also makes the window its parent. It
        // returns a plain QWidget pointer, hence the cast at each call, which must name the type
        // just created.
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
            return w;
        };
        lblAccount = static_cast<QLabel*>(add(new QLabel(QStringLiteral("&Account")), "lblAccount"));
        txtAccount0 = static_cast<QLineEdit*>(add(new QLineEdit, "txtAccount_0"));
        txtAccount1 = static_cast<QLineEdit*>(add(new QLineEdit, "txtAccount_1"));
        cboKind = static_cast<QComboBox*>(add(new QComboBox, "cboKind"));
        // The first item added to an empty combo box becomes current, so a new window starts on
        // IN.
        cboKind->addItems({QStringLiteral("IN"), QStringLiteral("OUT")});
        spnCount = static_cast<QSpinBox*>(add(new QSpinBox, "spnCount"));
        dtpFrom = static_cast<QDateEdit*>(add(new QDateEdit, "dtpFrom"));
        chkActive = static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("Active")), "chkActive"));
        txtRemarks = static_cast<QTextEdit*>(add(new QTextEdit, "txtRemarks"));
        // The grid has two rows and two columns but no items, so item() returns null for a cell
        // until a test fills it.
        grdItems = static_cast<QTableWidget*>(add(new QTableWidget(2, 2), "grdItems"));
        lblRemarks = static_cast<QLabel*>(add(new QLabel(QStringLiteral("&Remarks")), "lblRemarks"));
        cmdSave = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("&Save")), "cmdSave"));
        cmdCancel = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel"));
        // A buddy makes the label's mnemonic, such as Alt+A, move focus to the field. It is set
        // explicitly because position does not tell: the Remarks label comes after both its field
        // and the grid.
        lblAccount->setBuddy(txtAccount0);
        lblRemarks->setBuddy(txtRemarks);
        // Click handlers just count, so a test can tell whether a button was reached and how many
        // times.
        connect(cmdSave, &QPushButton::clicked, this, [this] { ++saves; });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { ++cancels; });
    }

    // The window owns these controls as their parent, so the pointers are valid as long as the
    // window is and must not be deleted.
    QLabel* lblAccount;
    QLineEdit* txtAccount0;
    QLineEdit* txtAccount1;
    QComboBox* cboKind;
    QSpinBox* spnCount;
    QDateEdit* dtpFrom;
    QCheckBox* chkActive;
    QTextEdit* txtRemarks;
    QTableWidget* grdItems;
    QLabel* lblRemarks;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    int saves = 0;
    int cancels = 0;
};

// A window of the registry that counts its loads and activations.
class CountedWindow : public QWidget, public ui::Activatable {
    Q_OBJECT
public:
    explicit CountedWindow(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("frmCounted"));
        ++loads;
        auto* layout = new QVBoxLayout(this);
        txtName = new QLineEdit;
        txtName->setObjectName(QStringLiteral("txtName"));
        layout->addWidget(txtName);
    }
    // Counts destruction, not closing. A closed window that is merely hidden does not raise this
    // number, so a test can tell the two apart.
    ~CountedWindow() override { ++unloads; }

    void Form_Activate() override
    {
        // The count goes up before the callback runs, so a callback that reads it already sees the
        // current activation.
        ++activations;
        if (onActivate)
            onActivate();
    }

    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event keeps the window open and makes close() return false, which lets a
        // test play a window that will not go away.
        if (refuseClose)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }

    QLineEdit* txtName;
    int activations = 0;
    bool refuseClose = false;
    // Optional hook for tests that need something to happen during activation; left empty, it is
    // skipped.
    std::function<void()> onActivate;
    static inline int loads = 0;
    static inline int unloads = 0;
};

// A dialog of the registry, constructed without a parent argument.
class PickDialog : public QDialog, public ui::Activatable {
    Q_OBJECT
public:
    // Takes no parent, so code that creates windows from a registry has to cope with a class that
    // cannot be given one.
    PickDialog()
    {
        setObjectName(QStringLiteral("frmPick"));
        auto* layout = new QVBoxLayout(this);
        txtCode = new QLineEdit;
        txtCode->setObjectName(QStringLiteral("txtCode"));
        layout->addWidget(txtCode);
        ++loads;
    }
    void Form_Activate() override { ++activations; }

    QLineEdit* txtCode;
    int activations = 0;
    // Separate from the counter of the same name in CountedWindow.
    static inline int loads = 0;
};
