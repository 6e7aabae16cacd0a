/*
 * Runs menu commands against a fixed search selection and compares what the opened window holds
 * with texts written in a table. Each row names a command, a window, a kind of patient and either
 * a refusal message or the expected "key=value" lines. The test installs the selection as the
 * source, scripts the dialogs, runs the command and passes the window to mismatches(), which
 * returns the differences as readable texts. Source and script must both be in place before the
 * command runs, because a modal window or a message has to be answered while the command is still
 * running.
 */
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "allwindows/allwindows.h"
#include "patientsfixture.h"
#include "platform/components/admission.h"
#include "scripteddialogs.h"
#include "startup/commands.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "statement/frmStatementOfAccountOptions.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// The search's selections: an in-patient on a company account, an out-patient consultation, and
// an in-patient on his own (personal) account, which the search shows with no account number.
const ModORVA::SelectedPatient kInPatient{QStringLiteral("00008003"), QStringLiteral("100007"), QString(),
                                          QStringLiteral("1003")};
// Shares hospital number and account with the in-patient, so only the admission number, 4501B
// against 100007, tells the two selections apart.
const ModORVA::SelectedPatient kOutPatient{QStringLiteral("00008003"), QStringLiteral("4501B"), QString(),
                                           QStringLiteral("1003")};
const ModORVA::SelectedPatient kPersonal{QStringLiteral("00008041"), QStringLiteral("100037"), QString(), QString()};

// A kind other than "out" and "in" falls through to the personal account, so a new row must spell
// its kind exactly.
ModORVA::SelectedPatient selection(const QString& kind)
{
    if (kind == QLatin1String("out"))
        return kOutPatient;
    return kind == QLatin1String("in") ? kInPatient : kPersonal;
}

// "box=text" of each line edit named, "admission=number/hospNum/account" of the reference the
// window holds, "statement=name" of the statement's header; what differs from want.
QStringList mismatches(QWidget* window, const QStringList& want)
{
    QStringList wrong;
    for (const QString& line : want) {
        // Splits at the first '=' only: "txtPatientName(0)=CASTRO" gives the key
        // "txtPatientName(0)" and the value "CASTRO", and a value may itself contain '='.
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString expected = line.section(QLatin1Char('='), 1);
        QString got;
        if (key == QLatin1String("statement")) {
            auto* statement = qobject_cast<frmStatementOfAccountOptions*>(window);
            // A window of another class gives a null cast, which is reported as a mismatch instead
            // of being dereferenced.
            got = statement ? statement->header().PatientName.trimmed() : QStringLiteral("(not the statement)");
        } else if (key == QLatin1String("admission")) {
            const auto held = window->property(orva::kAdmissionProperty).value<components::AdmissionRef>();
            // Empty parts keep their slash, so a reference without an account reads
            // "100037/00008041/" and the expected text must end in the slash too.
            got = QStringList{held.number, held.hospNum, held.account}.join(QLatin1Char('/'));
        } else if (auto* box = testsupport::findControl<QLineEdit>(window, key)) {
            got = box->text().trimmed();
        } else {
            wrong << line + QStringLiteral(" (no such box)");
            // The box is already reported; going on would compare the empty text and could list
            // the same line twice.
            continue;
        }
        if (got != expected)
            wrong << QStringLiteral("%1: %2, not %3").arg(key, got, expected);
    }
    return wrong;
}

}  // namespace

// Each window that takes the search's admission, opened from its command as the clerk runs it,
// for an in-patient, an out-patient and a personal account: what it shows is the selection's.
class TstAdmissionWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

private slots:
    // Qt Test calls this before every data row, so each row starts with its own session and newly
    // registered windows.
    void init()
    {
        m_session = std::make_unique<PatientSession>();
        QVERIFY(m_session->started());
        app::registerAllWindows();  // the real ledger over the session's stand-in
        ModORVA::gPickHasDcrDate = true;
    }
    void cleanup()
    {
        // The statement is not modal and its rows leave it open, so it is closed here, while the
        // session still exists.
        testsupport::unloadAll();
        m_session.reset();
    }

    void theWindowShowsTheSelection_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<bool>("modal");
        // Empty when the window is expected to open; otherwise the message that comes in its
        // place, and "modal" and "shown" then have no effect.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("shown");
        const QString inOnly = QStringLiteral("This option is only allowed for In-Patients");
        const QString outOnly = QStringLiteral("This option is only allowed for Out-Patients");
        // The values must be streamed in the order the columns were added above, with the same
        // types.
        auto row = [](const char* name, const char* command, const char* window, const char* patient, bool modal,
                      const QString& refusal, const QStringList& shown) {
            QTest::newRow(name) << QString::fromLatin1(command) << QString::fromLatin1(window)
                                << QString::fromLatin1(patient) << modal << refusal << shown;
        };
        row("ledger, in-patient", "mnuPatientsLedger", "frmPatientsLedger", "in", true, {},
            {"admission=100007/00008003/1003", "txtHospNum=00008003", "txtPatientName(0)=CASTRO"});
        // Another command than in the in-patient row, leading to the same window.
        row("ledger, out-patient", "PxLedger", "frmPatientsLedger", "out", true, {},
            {"admission=4501B/00008003/1003", "txtHospNum=00008003", "txtPatientName(0)=CASTRO"});
        row("ledger, personal account", "mnuPatientsLedger", "frmPatientsLedger", "personal", true, {},
            {"admission=100037/00008041/", "txtHospNum=00008041", "txtPatientName(0)=VILLANUEVA"});
        // The statement bills a personal account to the patient: his hospital number.
        row("statement, in-patient", "mnuSOA", "frmStatementOfAccountOptions", "in", false, {},
            {"admission=100007/00008003/1003", "statement=CASTRO, PABLO NAVARRO"});
        row("statement, out-patient", "mnuSOA", "frmStatementOfAccountOptions", "out", false, {},
            {"admission=4501B/00008003/1003", "statement=CASTRO, PABLO NAVARRO"});
        row("statement, personal account", "mnuSOA", "frmStatementOfAccountOptions", "personal", false, {},
            {"admission=100037/00008041/00008041", "statement=VILLANUEVA, LEONORA DIZON"});
        // The profile is the patient's, whatever his admission.
        row("profile, in-patient", "mnuCompanyProfileSelect", "frmPatientProfile", "in", true, {},
            {"txtHospNum=00008003", "txtPatientName(0)=CASTRO"});
        row("profile, out-patient", "mnuCompanyProfileSelect", "frmPatientProfile", "out", true, {},
            {"txtHospNum=00008003", "txtPatientName(0)=CASTRO"});
        row("profile, personal account", "mnuCompanyProfileSelect", "frmPatientProfile", "personal", true, {},
            {"txtHospNum=00008041", "txtPatientName(0)=VILLANUEVA"});
        row("CI file, in-patient", "CIFile", "frmCIFile", "in", true, {},
            {"txtHospNum=00008003", "txtIDNum=100007", "txtPatientName(0)=CASTRO"});
        row("CI file, out-patient", "CIFile", "frmCIFile", "out", true, inOnly, {});
        // The personal account belongs to an in-patient, so this window opens for him and the ER
        // file below refuses him.
        row("CI file, personal account", "CIFile", "frmCIFile", "personal", true, {},
            {"txtHospNum=00008041", "txtIDNum=100037", "txtPatientName(0)=VILLANUEVA"});
        row("ER file, in-patient", "ER", "frmERFile", "in", true, outOnly, {});
        // This window has the full name in one box, where the others are checked on an indexed box
        // holding the surname.
        row("ER file, out-patient", "ER", "frmERFile", "out", true, {},
            {"txtIDNum=4501B", "txtPatientName=CASTRO, PABLO NAVARRO"});
        row("ER file, personal account", "ER", "frmERFile", "personal", true, outOnly, {});
    }
    void theWindowShowsTheSelection()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, patient);
        QFETCH(bool, modal);
        QFETCH(QString, refusal);
        QFETCH(QStringList, shown);
        const ModORVA::SelectedPatient picked = selection(patient);
        // The lambda holds its own copy of the selection, so the source stays valid after this
        // function returns.
        ModORVA::setSelectedPatientSource([picked] { return std::optional<ModORVA::SelectedPatient>(picked); });
        ScriptedDialogs dialogs;
        QStringList wrong;
        bool opened = false;
        if (!refusal.isEmpty())
            dialogs.expectMessage(refusal, ui::OK).title(QStringLiteral("Notification"));
        else if (modal)
            dialogs.onModal(window, [&](QWidget* w) {
                // Runs inside runCommand() while the modal window is up; the flag proves that the
                // window really came.
                opened = true;
                wrong = mismatches(w, shown);
            });
        QVERIFY(orva::runCommand(command));
        // A window that is not modal is still open after the command returns, so it is looked up
        // and checked here.
        if (refusal.isEmpty() && !modal) {
            QWidget* w = orva::loadedWindow(window);
            QVERIFY(w && w->isVisible());
            opened = true;
            wrong = mismatches(w, shown);
        }
        QVERIFY(dialogs.verifyDone());
        // For the out-patient's CI file the refusal is set and no handler runs, so false is
        // compared with false; a row without a refusal needs true on both sides.
        QCOMPARE(opened, refusal.isEmpty());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }
};

ORVA_TEST_CLASS(TstAdmissionWindows)
#include "tst_admissionwindows.moc"
