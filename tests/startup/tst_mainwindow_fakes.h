#pragma once

// Stand-ins for the windows of later subsystems that the main window's commands open, and a
// fixture that opens the main window on a logged-in session.

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <optional>

#include "platform/ui/windows.h"
#include "startup/commands.h"
#include "startup/frmMain.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/userrights.h"
#include "startup/windowcatalog.h"
#include "startupsession.h"
#include "uidriver.h"

namespace mainwindowtest {

// A report dialog as the later subsystems build them: the dispatch properties, which only store
// the value, a load step that reads them, and the controls the commands set.
class FakeDialog : public QWidget, public orva::Loadable, public ui::Activatable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)
    Q_PROPERTY(QString FormType MEMBER m_formType)
    Q_PROPERTY(QString PatientType MEMBER m_patientType)
    Q_PROPERTY(QString ReportForm MEMBER m_reportForm)
    Q_PROPERTY(QString CommissionType MEMBER m_commissionType)
    Q_PROPERTY(QString HospNum MEMBER m_hospNum)
    Q_PROPERTY(QString AdmissionNumber MEMBER m_admissionNumber)
    Q_PROPERTY(QString AccountNum MEMBER m_accountNum)
    Q_PROPERTY(components::AdmissionRef Admission READ admission WRITE setAdmission)

public:
    explicit FakeDialog(const QString& name, QWidget* parent = nullptr)
        : QWidget(parent, Qt::Window)
    {
        setObjectName(name);
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetNoConstraint);  // the commands size the window
        auto add = [&](QWidget* w, const char* controlName) {
            w->setObjectName(QString::fromLatin1(controlName));
            layout->addWidget(w);
        };
        for (const char* n : {"chkCutOff", "chkPF", "chkWAdd", "chkWithPF", "chkBC", "chkNewFormat", "chkWithCutoff",
                              "chkWBalances", "chkCheck"})
            add(new QCheckBox(QString::fromLatin1(n)), n);
        for (const char* n :
             {"Label1", "Label1_0", "Label1_1", "Label1_2", "Label1_3", "lblSTitle", "lblTitle", "lblAmount"})
            add(new QLabel(QString::fromLatin1(n)), n);
        for (const char* n : {"txtAmount", "txtRevenueID"})
            add(new QLineEdit, n);
        for (const char* n : {"fraRentals", "fraFooter", "Frame1", "Frame2", "Frame3", "fraCategory", "fraPatientType",
                              "fraOptions", "fraSort", "fraGroupType", "fraRemarks", "fraCutOffType"})
            add(new QGroupBox(QString::fromLatin1(n)), n);
        for (const char* n : {"optOption_0", "optOption_1", "optOption_2"})
            add(new QRadioButton(QString::fromLatin1(n)), n);
        for (const char* n : {"dtpReportDate", "dtpPeriod_0", "dtpPeriod_1"})
            add(new QDateEdit(QDate(2001, 2, 3)), n);
        for (const char* n : {"cmdSave", "cmdRevoke", "cmdView", "cmdPost", "cmdClass", "optOptions_0", "optOptions_1"})
            add(new QPushButton(QString::fromLatin1(n)), n);
        for (const char* n : {"txtClass_0", "txtClass_1"})
            add(new QLineEdit, n);
        auto* tabs = new QTabWidget;
        for (int i = 0; i < 3; ++i)
            tabs->addTab(new QWidget, QStringLiteral("Tab %1").arg(i));
        add(tabs, "SSTab1");
        // As a report dialog's design has them: some frames and boxes start hidden.
        for (const char* n : {"fraRentals", "fraFooter", "fraCategory", "chkCheck", "cmdRevoke", "lblAmount",
                              "txtAmount", "chkWBalances"})
            findChild<QWidget*>(QString::fromLatin1(n))->hide();
        findChild<QRadioButton*>(QStringLiteral("optOption_0"))->setChecked(true);
        ++loads()[name];
    }

    void Form_Load() override { reportTypeAtLoad = m_reportType; }
    // The admission handed on, kept as its parts so that a test reads them by name.
    components::AdmissionRef admission() const
    {
        return components::AdmissionRef::of(m_admissionNumber, m_hospNum, m_accountNum);
    }
    void setAdmission(const components::AdmissionRef& a)
    {
        m_hospNum = a.hospNum;
        m_admissionNumber = a.number;
        m_accountNum = a.account;
    }
    void Form_Activate() override { ++activations; }

    template <class T = QWidget> T* control(const char* name) const { return findChild<T*>(QString::fromLatin1(name)); }

    QString reportTypeAtLoad;
    int activations = 0;

    static QHash<QString, int>& loads()
    {
        static QHash<QString, int> counts;
        return counts;
    }

private:
    QString m_reportType, m_formType, m_patientType, m_reportForm, m_commissionType, m_hospNum, m_admissionNumber,
        m_accountNum;
};

// The patient search window as the main window needs it: a search field, and the switches of
// its load.
class FakeSearcher : public QWidget {
    Q_OBJECT
public:
    explicit FakeSearcher(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("frmSearcher"));
        auto* layout = new QVBoxLayout(this);
        txtSearch = new QLineEdit;
        txtSearch->setObjectName(QStringLiteral("txtSearch"));
        layout->addWidget(txtSearch);
        ModORVA::setPatientCommandsEnabled(true);
    }
    QLineEdit* txtSearch;
};

// The patient's ledger: its guarded buttons and the late-charges box.
class FakeLedger : public QWidget {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
public:
    explicit FakeLedger(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("frmPatientsLedger"));
        auto* layout = new QVBoxLayout(this);
        for (int i = 0; i <= 14; ++i) {
            auto* button = new QPushButton(QString::number(i));
            button->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
            layout->addWidget(button);
        }
        chkLateCharges = new QCheckBox(QStringLiteral("OPEN For Late Charges"));
        chkLateCharges->setObjectName(QStringLiteral("chkLateCharges"));
        layout->addWidget(chkLateCharges);
        ++constructed;
    }
    ~FakeLedger() override { ++destroyed; }
    QWidget* option(int index) const { return findChild<QWidget*>(QStringLiteral("cmdOptions_%1").arg(index)); }

    QCheckBox* chkLateCharges;
    components::AdmissionRef m_admission;
    static inline int constructed = 0;
    static inline int destroyed = 0;
};

// The main window on a logged-in session of the demo hospital. Registers fake windows by name
// and forgets them again when it goes.
class MainWindowFixture {
public:
    explicit MainWindowFixture(const QString& code = QStringLiteral("1001"))
        : m_session(std::make_shared<startuptest::Session>(code))
    { }
    // On a login other fixtures share (the rows of a test that only look at the main window).
    explicit MainWindowFixture(std::shared_ptr<startuptest::Session> login)
        : m_session(std::move(login))
    { }

    ~MainWindowFixture()
    {
        testsupport::unloadAll();
        for (const QString& name : std::as_const(m_registered))
            orva::unregisterWindow(name);
        for (const QPointer<FakeDialog>& dialog : std::as_const(m_dialogs))
            delete dialog.data();
        ui::setDefaultParent(nullptr);
        orva::setReportKit({});
        ModORVA::setSelectedPatientSource({});
        FakeDialog::loads().clear();
    }

    bool started() const { return m_session->started(); }
    startuptest::Session& session() { return *m_session; }

    // A fake dialog under name, created when a command opens it.
    void fake(const QString& name)
    {
        m_registered << name;
        orva::registerWindow(
            name,
            [this, name]() -> QWidget* {
                auto* dialog = new FakeDialog(name, ui::defaultParent());
                m_dialogs[name] = dialog;
                return dialog;
            },
            [this, name]() -> QWidget* {
                QPointer<FakeDialog> dialog = m_dialogs.value(name);
                return dialog && dialog->testAttribute(Qt::WA_DeleteOnClose) ? dialog.data() : nullptr;
            });
    }
    template <class T> void fakeWindow(const QString& name, orva::Placement placement = orva::Placement::Window)
    {
        m_registered << name;
        orva::registerWindow<T>(name, placement);
    }
    FakeDialog* dialog(const QString& name) const
    {
        QPointer<FakeDialog> d = m_dialogs.value(name);
        return d && d->testAttribute(Qt::WA_DeleteOnClose) ? d.data() : nullptr;
    }

    // Opens the main window at site, as start-up does.
    frmMain* open(const QString& site = QStringLiteral("DEFAULT"))
    {
        ModORVA::gClientName = site;
        ModORVA::showMainWindow();
        return ui::Form<frmMain>();
    }

    // The search window's list with one row selected, or none.
    static void select(std::optional<ModORVA::SelectedPatient> row)
    {
        ModORVA::setSelectedPatientSource([row] { return row; });
    }

private:
    std::shared_ptr<startuptest::Session> m_session;
    QStringList m_registered;
    QHash<QString, QPointer<FakeDialog>> m_dialogs;
};

// One login for the rows of the running test function: made at its first row and kept until
// another function asks, or endRowsLogin() ends it. A fixture made on its own logs in again, so
// endRowsLogin() runs before each test function.
class RowsLogin {
public:
    static std::shared_ptr<startuptest::Session> get()
    {
        const QByteArray function = QTest::currentTestFunction();
        if (!login() || owner() != function) {
            end();
            login() = std::make_shared<startuptest::Session>();
            owner() = function;
        }
        return login();
    }
    // Ends the shared login unless it belongs to the function about to run.
    static void endUnlessFor(const char* function)
    {
        if (owner() != QByteArray(function))
            end();
    }
    static void end()
    {
        login().reset();
        owner().clear();
    }

private:
    static std::shared_ptr<startuptest::Session>& login()
    {
        static std::shared_ptr<startuptest::Session> session;
        return session;
    }
    static QByteArray& owner()
    {
        static QByteArray name;
        return name;
    }
};

}  // namespace mainwindowtest
