#include "receivables/reportframe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "statement/companystatementfields.h"

namespace receivables::frame {

namespace {

template <class T> T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            // After the click that gave the focus, which would place the cursor instead.
            QTimer::singleShot(0, watched, [box = qobject_cast<QLineEdit*>(watched)] { box->selectAll(); });
        return QObject::eventFilter(watched, event);
    }
};

class OnFocusIn : public QObject {
public:
    OnFocusIn(QWidget* control, std::function<void(Qt::FocusReason)> handler)
        : QObject(control)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_handler(static_cast<QFocusEvent*>(event)->reason());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::FocusReason)> m_handler;
};

}  // namespace

void onFocusIn(QWidget* control, std::function<void(Qt::FocusReason)> handler)
{
    new OnFocusIn(control, std::move(handler));
}

void selectOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectOnFocus(box));
}

QVBoxLayout* column(QWidget* window, const QString& title)
{
    auto* layout = new QVBoxLayout(window);
    QLabel* heading = label(window, QStringLiteral("lblTitle"), title);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    // The shadow of the title: the openers write both.
    label(window, QStringLiteral("lblSTitle"), title)->hide();
    return layout;
}

void accountHint(QWidget* window, QVBoxLayout* column)
{
    column->addWidget(label(window, QStringLiteral("Label3_2"),
                            QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit")));
}

QGridLayout* section(QWidget* window, QVBoxLayout* column, const QString& name, const QString& caption)
{
    auto* frame = named(new QGroupBox(caption, window), name);
    column->addWidget(frame);
    return new QGridLayout(frame);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

QLineEdit* box(QWidget* parent, const QString& name, bool locked)
{
    QLineEdit* edit = named(new QLineEdit(parent), name);
    if (locked) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& format)
{
    QDateEdit* picker = named(new QDateEdit(parent), name);
    picker->setDisplayFormat(format);
    picker->setCalendarPopup(true);
    return picker;
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& text, bool ticked)
{
    QCheckBox* box = named(new QCheckBox(text, parent), name);
    box->setChecked(ticked);
    return box;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& text, bool chosen)
{
    QRadioButton* button = named(new QRadioButton(text, parent), name);
    button->setChecked(chosen);
    return button;
}

QToolButton* findButton(QWidget* parent, const QString& name)
{
    QToolButton* button = named(new QToolButton(parent), name);
    button->setText(QStringLiteral("..."));
    // Clicked, never tabbed to: leaving the code box runs its look-up at once.
    button->setFocusPolicy(Qt::ClickFocus);
    ui::setCausesValidation(button, false);
    return button;
}

std::pair<QPushButton*, QPushButton*> okCancel(QWidget* window, QVBoxLayout* column, const QString& name)
{
    auto* row = new QHBoxLayout;
    auto* ok = named(new QPushButton(QStringLiteral("&OK    "), window), ui::indexedName(name, 0));
    auto* cancel = named(new QPushButton(QStringLiteral("&Cancel"), window), ui::indexedName(name, 1));
    ui::setCausesValidation(cancel, false);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    return {ok, cancel};
}

QDate programDate()
{
    const QDate server = db::readDate(ModORVA::gCurDate);
    return server.isValid() ? server : QDate::currentDate();
}

void startAtProgramDate(std::initializer_list<QDateEdit*> pickers)
{
    const QDate day = programDate();
    for (QDateEdit* picker : pickers) {
        picker->setDate(day);
        picker->setMaximumDate(day);
    }
}

Picker picker(QWidget* parent, QGridLayout* grid, int row, const QString& caption, const QString& boxes,
              const QString& button, int first)
{
    Picker p{box(parent, ui::indexedName(boxes, first)), box(parent, ui::indexedName(boxes, first + 1), true),
             findButton(parent, button)};
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(p.code, row, 1);
    grid->addWidget(p.find, row, 2);
    grid->addWidget(p.name, row, 3);
    grid->setColumnStretch(3, 1);
    return p;
}

void launch(QWidget* dialog, const report::Request& request, bool closeFirst)
{
    reportkit::run(request, [&] {
        if (closeFirst)
            dialog->close();
        return true;
    });
}

void chooseScope(int index, const ScopePickers& p)
{
    const bool company = index == 1;
    const bool businessClass = index == 2;
    p.account->setEnabled(company);
    p.findAccount->setEnabled(company);
    p.businessClass->setEnabled(businessClass);
    p.findClass->setEnabled(businessClass);
    if (!company) {
        p.account->clear();
        p.accountName->clear();
    }
    if (!businessClass) {
        p.businessClass->clear();
        p.className->clear();
    }
    if (company)
        p.account->setFocus(Qt::OtherFocusReason);
    else if (businessClass)
        p.businessClass->setFocus(Qt::OtherFocusReason);
}

void scopeFields(QWidget* window, const ScopePickers& p, QRadioButton* classOption)
{
    new statement::AccountField(window, p.account, p.accountName, p.findAccount,
                                [] { return statement::AccountKind::Company; });
    new statement::AccountField(window, p.businessClass, p.className, p.findClass, [classOption] {
        return classOption->isChecked() ? statement::AccountKind::BusinessClass : statement::AccountKind::None;
    });
}

ScopeSection scopeSection(QWidget* window, QVBoxLayout* column, const QString& name, const QStringList& captions,
                          int chosen, const QString& accountCaption)
{
    ScopeSection s{section(window, column, name, QStringLiteral("Report Options")), {}, {}};
    for (int i = 0; i < 3; ++i)
        s.grid->addWidget(s.options[i] = option(window, ui::indexedName(QStringLiteral("optOption"), i),
                                                captions.value(i), i == chosen),
                          0, i + 1);
    const Picker account = picker(window, s.grid, 1, accountCaption, QStringLiteral("txtAccount"),
                                  QStringLiteral("cmdFind"));
    const Picker businessClass = picker(window, s.grid, 2, QStringLiteral("Class"), QStringLiteral("txtClass"),
                                        QStringLiteral("cmdClass"));
    s.pickers = {account.code, account.name, account.find, businessClass.code, businessClass.name, businessClass.find};
    for (QWidget* w : {static_cast<QWidget*>(account.code), static_cast<QWidget*>(account.find),
                       static_cast<QWidget*>(businessClass.code), static_cast<QWidget*>(businessClass.find)})
        w->setEnabled(false);
    scopeFields(window, s.pickers, s.options[2]);
    return s;
}

}  // namespace receivables::frame
