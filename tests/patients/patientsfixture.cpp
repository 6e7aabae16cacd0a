#include "patientsfixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

#include "hospitaldb/datafolder.h"
#include "patients/windows.h"
#include "platform/db/error.h"
#include "platform/ui/windows.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "startupsession.h"
#include "uidriver.h"

namespace patientstest {

namespace {

// The program's settings file (the login's last place) in a folder of its own for the test run.
startuptest::TemporarySettings& temporarySettings()
{
    static startuptest::TemporarySettings settings;
    return settings;
}

}  // namespace

FakeLedger::FakeLedger(QStringList* opened)
    : QWidget(nullptr, Qt::Window)
    , m_opened(opened)
{
    setObjectName(PatientSession::kLedger);
    setAttribute(Qt::WA_DeleteOnClose);
}

void FakeLedger::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    *m_opened << m_hospNum + QLatin1Char('/') + m_admissionNumber + QLatin1Char('/') + m_accountNum;
}

PatientSession::PatientSession(const QString& code)
    : m_db(std::make_unique<testsupport::TestDatabase>(true))
{
    temporarySettings();
    startuptest::giveLogin(*m_db, code);
    startuptest::resetStartupGlobals();
    ModORVA::gStartupDataFolder = m_db->folder();

    Nirvel_User::Openers openers;
    openers.embedded = [this](const QString& folder) {
        hospitaldb::Options options;
        options.demo = false;
        const db::Connection opened = hospitaldb::openDataFolder(folder, options);
        m_recorder = std::make_shared<RecordingBackend>(opened.sharedBackend());
        return db::Connection(m_recorder);
    };
    const Nirvel_User::Openers previous = Nirvel_User::setOpeners(openers);
    {
        startuptest::LoginAnswer answer(code, startuptest::kPassword);
        m_started = ModORVA::StartSession();
    }
    Nirvel_User::setOpeners(previous);

    patients::registerWindows();
    auto ledger = std::make_shared<QPointer<FakeLedger>>();
    orva::registerWindow(
        kLedger, [this, ledger]() -> QWidget* { return *ledger = new FakeLedger(&ledgersOpened); },
        [ledger]() -> QWidget* { return ledger->data(); });
    if (m_recorder)
        forget();
}

PatientSession::~PatientSession()
{
    testsupport::unloadAll();
    ModORVA::setSelectedPatientSource({});
    for (const char* name : {"frmSearcher", "frmUpDateAccountNum", "frmPatientProfile", "frmZoningEntry",
                             "frmPatientsLedger", "frmMasterSearch", "frmLookUp", "frmPatientList", "frmERFile",
                             "frmCoMakerEntry", "frmPatientMasterFileInfo", "frmCompanyBF", "frmTransferAccount"})
        orva::unregisterWindow(QString::fromLatin1(name));
    if (m_recorder)
        m_recorder->close();
    startuptest::resetStartupGlobals();
    ModORVA::gPickHospNum.clear();
    ModORVA::gPickAdmissionNumber.clear();
    ModORVA::gPickAccountNum.clear();
    ModORVA::gForceLookup = false;
}

QVariant PatientSession::value(const QString& sql, const QVariantList& params)
{
    db::Recordset rs = m_db->connection().Execute(sql, params);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

QStringList PatientSession::trace() const
{
    QStringList lines;
    for (const Statement& statement : std::as_const(m_recorder->statements))
        lines << statement.call();
    return lines;
}

QStringList PatientSession::writes() const
{
    return testsupport::writesOf(m_recorder->statements);
}

QWidget* PatientSession::open(const QString& window, const QList<std::pair<QString, QVariant>>& inputs)
{
    orva::OpenRequest request;
    request.window = window;
    request.inputs = inputs;
    request.mode = orva::ShowMode::Modeless;
    if (!orva::openWindow(request))
        return nullptr;
    QWidget* opened = orva::loadedWindow(window);
    if (opened && !testsupport::showActive(opened))
        return nullptr;
    return opened;
}

bool PatientSession::isLoaded(const QString& window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return orva::loadedWindow(window) != nullptr;
}

bool enterAndLeave(QWidget* window, const QString& control, const QString& text)
{
    return testsupport::type(window, control, text) && testsupport::pressKey(Qt::Key_Tab);
}

QWidget* EntryWindowTest::openFor(const QString& hospNum, const QString& admissionNumber)
{
    return m_session->open(
        m_window, {{QStringLiteral("HospNum"), hospNum}, {QStringLiteral("AdmissionNumber"), admissionNumber}});
}

void PatientSessionTest::init()
{
    m_session = std::make_unique<PatientSession>();
    QVERIFY(m_session->started());
}

void PatientSessionTest::cleanup()
{
    testsupport::unloadAll();
    m_session.reset();
}

void EntryWindowTest::init()
{
    m_session = std::make_unique<PatientSession>();
    QVERIFY(m_session->started());
}

void EntryWindowTest::cleanup()
{
    m_session.reset();
}

}  // namespace patientstest
