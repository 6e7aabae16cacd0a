/*
 * Gives each patient test a session and takes it down again. PatientSession registers the patient
 * windows and a FakeLedger, which adds a line to ledgersOpened when it is shown. Its destructor
 * unloads the windows, removes their registrations and resets the ModORVA globals, so that nothing
 * carries over to the next test. The two test base classes build a new session in init() and drop
 * it in cleanup().
 */
#include "patientsfixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

#include "patients/windows.h"
#include "platform/db/error.h"
#include "platform/ui/windows.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "uidriver.h"

namespace patientstest {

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
    *m_opened << m_admission.hospNum + QLatin1Char('/') + m_admission.number + QLatin1Char('/') + m_admission.account;
}

PatientSession::PatientSession(const QString& code)
    : RecordedSession(code)
{
    patients::registerWindows();
    auto ledger = std::make_shared<QPointer<FakeLedger>>();
    // The shared QPointer lets the second function find the ledger the first one made. The ledger
    // is deleted on close, which turns the pointer null by itself.
    orva::registerWindow(
        kLedger, [this, ledger]() -> QWidget* { return *ledger = new FakeLedger(&ledgersOpened); },
        [ledger]() -> QWidget* { return ledger->data(); });
}

PatientSession::~PatientSession()
{
    // Comes before the members die: a ledger still open holds a pointer to ledgersOpened.
    testsupport::unloadAll();
    ModORVA::setSelectedPatientSource({});
    for (const char* name : {"frmSearcher", "frmUpDateAccountNum", "frmPatientProfile", "frmZoningEntry",
                             "frmPatientsLedger", "frmMasterSearch", "frmLookUp", "frmPatientList", "frmERFile",
                             "frmCoMakerEntry", "frmPatientMasterFileInfo", "frmCompanyBF", "frmTransferAccount"})
        orva::unregisterWindow(QString::fromLatin1(name));
    ModORVA::gPickHospNum.clear();
    ModORVA::gPickAdmissionNumber.clear();
    ModORVA::gPickAccountNum.clear();
    ModORVA::gForceLookup = false;
}

bool PatientSession::isLoaded(const QString& window)
{
    // Closing a WA_DeleteOnClose window only posts its deletion; without this a window just closed
    // would still count as loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return orva::loadedWindow(window) != nullptr;
}

bool enterAndLeave(QWidget* window, const QString& control, const QString& text)
{
    return testsupport::type(window, control, text) && testsupport::pressKey(Qt::Key_Tab);
}

QWidget* EntryWindowTest::openFor(const QString& hospNum, const QString& admissionNumber)
{
    return m_session->open(m_window,
                           {orva::admissionInput(components::AdmissionRef::of(admissionNumber, hospNum, {}))});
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
