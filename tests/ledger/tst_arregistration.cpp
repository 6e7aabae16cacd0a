/*
 * Drives the receivable registration window through its own controls and checks both the
 * statements it sends and the rows it leaves behind. Most tests follow one path: openFilled()
 * types a complete entry, forget() drops what was recorded so far, saveAnswering() clicks and
 * answers the messages, and writes() or calls() then show what the save sent. The date and balance
 * line tests call the registration functions directly, without a window. The last test instead
 * starts two worker processes, which run registrationWorker() on one shared folder.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "demodocuments.h"
#include "ledger/modregistration.h"
#include "ledger/postingwindows.h"
#include "ledgerfixture.h"
#include "patientsfixture.h"
#include "platform/components/prjgrendal.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmARRegistration");
// calls() compares the whole statement text, case included, so these three must keep the exact
// spelling the program sends, mixed case and all. A spelling that differs finds no call and looks
// like a statement that was not sent.
const QString kMaster = QStringLiteral("Billing..sp_ORVA_UpdateMasterFile");
const QString kPosting = QStringLiteral("Billing..sp_Orva_ManualPosting");
const QString kCharges = QStringLiteral("BILLING..sp_ORVA_SaveCharges");
// The first message expected when the recorder refuses a statement; the window's own kSaveFailed
// follows it.
const QString kFailed = QStringLiteral("The statement failed on purpose.");

// A second workstation registering receivables as the window does: the numbers drawn outside
// the transaction, then the registration in one. Prints each admission number it registered.
int registrationWorker(const QStringList& args)
{
    return ledgertest::workstation(args, [](db::Connection& c) {
        // The name WORKER marks the rows of these processes:
        // twoWorkstationsGetDistinctAdmissionNumbers() counts the stored patients by that last
        // name, so the two texts must stay the same.
        const registration::Registration entry = demodocuments::newRegistration(c, QStringLiteral("WORKER"),
                                                                                QStringLiteral("1001"));
        db::Transaction transaction(c);
        registration::SaveRegistration(c, entry);
        transaction.commit();
        return entry.admissionNumber;
    });
}

}  // namespace

// The worker is started by this name, which twoWorkstationsGetDistinctAdmissionNumbers() repeats
// as a string; rename both together.
ORVA_TEST_WORKER(ledger_registration_workstation, registrationWorker)

// Manual registration of an old receivable: the master record, the new admission number's
// receivable header and its beginning balance, written in one transaction or not at all.
class TstARRegistration : public ledgertest::PostingWindowTest {
    Q_OBJECT

public:
    TstARRegistration()
        : PostingWindowTest(kWindow)
    { }

private:
    template <class T> T* child(QWidget* window, const char* name)
    {
        // findChild() gives null unless a descendant has both this name and the type T, and
        // callers use the result at once, so both must match the form. An element of a control
        // array is named with an underscore here, as in cmdBuild_1, but with parentheses in a
        // click, as in cmdBuild(1).
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // A new patient filled in as a clerk would: names, dates, sex, birth date, a hospital bill
    // and two doctors (the second with "0.00", which still posts).
    QWidget* openFilled(const QString& patientType = QStringLiteral("Out-Patient"))
    {
        // Null means the window did not open or the focus could not be placed; callers check it
        // with QVERIFY before they touch a control.
        QWidget* window = m_session->open(kWindow);
        if (!window)
            return nullptr;
        // The apostrophe is deliberate: the save test expects the name unchanged both in the
        // statement and in the stored row.
        child<QLineEdit>(window, "txtPatientName_0")->setText(QStringLiteral("O'BRIEN"));
        child<QLineEdit>(window, "txtPatientName_1")->setText(QStringLiteral("ANA"));
        child<QLineEdit>(window, "txtPatientName_2")->setText(QStringLiteral("CRUZ"));
        child<QLineEdit>(window, "txtAddress_0")->setText(QStringLiteral("12 MABINI ST."));
        child<QLineEdit>(window, "txtAddress_1")->setText(QStringLiteral("SAN ROQUE"));
        child<QLineEdit>(window, "txtZipCode")->setText(QStringLiteral("1100"));
        child<QLineEdit>(window, "txtBirthDate")->setText(QStringLiteral("03/04/1970"));
        child<QLineEdit>(window, "txtAge")->setText(QStringLiteral("54"));
        child<QRadioButton>(window, "optSex_1")->setChecked(true);
        child<QComboBox>(window, "cboCivilStatus")->setCurrentText(QStringLiteral("Married"));
        // The patient type decides which generator the save uses: Out-Patient draws a visit number
        // such as P005001 from GetNewOPDID, In-Patient a temporary one such as T000101 from
        // GetTempIDNum.
        child<QComboBox>(window, "cboPatientType")->setCurrentText(patientType);
        child<QDateEdit>(window, "dtpAdmDate")->setDate(QDate(2025, 1, 10));
        // The 31st makes the due date fall on a shorter month: the save is expected to send
        // 02/28/2025.
        child<QDateEdit>(window, "dtpDcrDate")->setDate(QDate(2025, 1, 31));
        child<QLineEdit>(window, "txtAmount")->setText(QStringLiteral("1500.50"));
        auto* grid = child<prjGrendal::Grendal>(window, "grdProfFee");
        // Column 1 holds the revenue code, column 2 the doctor's code and column 4 the fee. Only
        // the first row gets its MD typed, yet the second doctor's line is expected to go out as
        // MD too.
        grid->setCellText(1, 1, QStringLiteral("MD"));
        grid->setCellText(1, 2, QStringLiteral("D001"));
        grid->setCellText(1, 4, QStringLiteral("2000.00"));
        grid->setCellText(2, 2, QStringLiteral("D002"));
        grid->setCellText(2, 4, QStringLiteral("0.00"));
        grid->setCellText(3, 2, QStringLiteral("D003"));  // a doctor with no amount posts nothing
        // The focus rests where no Validate runs when Save is clicked.
        if (!testsupport::focusOn(child<QLineEdit>(window, "txtSSSNum")))
            return nullptr;
        return window;
    }

    bool saveAnswering(QWidget* window, const QStringList& messages)
    {
        // Element 0 of cmdOptions saves and element 1 cancels. Messages must be listed in the
        // order they appear, and one left over makes the result false.
        return clickAnswering(window, QStringLiteral("cmdOptions(0)"), messages);
    }

    int count(const QString& sql) { return m_session->value(sql).toInt(); }

    // Nothing of a registration of hospital number 00010001 or visit P005001 is stored.
    bool nothingStored()
    {
        // These are the first numbers a new session draws for an out-patient, so the check fits
        // openFilled() with its default type. An in-patient's visit would be stored under a T
        // number, which the two visit queries would miss.
        return count(QStringLiteral("SELECT count(*) FROM Patient_Data.tbMaster WHERE HospNum = '00010001'")) == 0
               && count(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaMaster WHERE IDNum = 'P005001'")) == 0
               && count(QStringLiteral("SELECT count(*) FROM Billing.tbBillOPDailyOut WHERE IDNum = 'P005001'")) == 0;
    }

private slots:
    // The discharge date goes as discharge and billing date, the due date a calendar month later,
    // each "mm/dd/yyyy" whatever the workstation's own date form.
    void dateForms_data()
    {
        // The rows cover the cases where adding a month is not just a new month number: January 31
        // is cut to February 28, or to 29 in 2024, and December 5 moves on into the next year.
        QTest::addColumn<QDate>("discharge");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("due");
        QTest::newRow("mid-month") << QDate(2025, 1, 15) << "01/15/2025"
                                   << "02/15/2025";
        QTest::newRow("end of January: end of February") << QDate(2025, 1, 31) << "01/31/2025"
                                                         << "02/28/2025";
        QTest::newRow("leap year") << QDate(2024, 1, 31) << "01/31/2024"
                                   << "02/29/2024";
        QTest::newRow("year end") << QDate(2024, 12, 5) << "12/05/2024"
                                  << "01/05/2025";
    }
    void dateForms()
    {
        QFETCH(QDate, discharge);
        QFETCH(QString, sent);
        QFETCH(QString, due);
        registration::Registration entry;
        entry.dischargeDate = discharge;
        // January 2 tells month and day apart: with the two swapped, the text would read
        // 02/01/2024 instead of 01/02/2024.
        entry.admissionDate = QDate(2024, 1, 2);
        const posting::ManualPosting header = registration::manualPostingOf(entry);
        QCOMPARE(header.dischargeDate, sent);
        QCOMPARE(header.billingDate, sent);
        QCOMPARE(header.dueDate, due);
        QCOMPARE(header.admissionDate, QStringLiteral("01/02/2024"));
    }

    void beginningBalanceLines_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QStringList>("doctorAmounts");
        // For the first row the expected list is O, then BF:1500:D for the hospital bill, then
        // MD:200.00:P for the doctor. A lone "-" stands for no lines at all.
        QTest::addColumn<QStringList>("posted");  // revenue:amount:DrCr of each line, type first
        QTest::newRow("consultation, bill and doctor")
            << "P005001"
            << "1500" << QStringList{"200.00"} << QStringList{"O", "BF:1500:D", "MD:200.00:P"};
        QTest::newRow("numeric confinement: I") << "100200"
                                                << "10" << QStringList() << QStringList{"I", "BF:10:D"};
        QTest::newRow("temporary number: O") << "T000101"
                                             << "10" << QStringList() << QStringList{"O", "BF:10:D"};
        // Bill and fee treat zero differently: a bill of "0" posts no line, while a fee is skipped
        // when blank or only spaces but posted when it reads "0.00", as the next row shows.
        QTest::newRow("zero and blank bill post nothing") << "P1"
                                                          << "0" << QStringList{"", " "} << QStringList{"-"};
        QTest::newRow("0.00 fee still posts") << "P1"
                                              << "" << QStringList{"0.00"} << QStringList{"O", "MD:0.00:P"};
    }
    void beginningBalanceLines()
    {
        QFETCH(QString, admission);
        QFETCH(QString, bill);
        QFETCH(QStringList, doctorAmounts);
        QFETCH(QStringList, posted);
        registration::Registration entry;
        entry.admissionNumber = admission;
        entry.hospitalBill = bill;
        for (const QString& amount : doctorAmounts)
            entry.doctors.append({QStringLiteral("D1"), amount});
        const QList<db::Params> lines = registration::beginningBalanceLines(entry);
        // The type is taken from the first line only. The positions are those of the kCharges
        // call: 0 the type, 4 the revenue code, 7 the amount and 10 the debit or credit mark.
        QStringList got{lines.isEmpty() ? QStringLiteral("-") : lines.first().at(0).toString()};
        for (const db::Params& line : lines)
            got << line.at(4).toString() + QLatin1Char(':') + line.at(7).toString() + QLatin1Char(':')
                       + line.at(10).toString();
        QCOMPARE(got, posted);
    }

    // The whole save as sent, statement by statement, and stored.
    void savesMasterPostingAndBalanceInOneTransaction()
    {
        QWidget* window = openFilled();
        QVERIFY(window);
        // Opening and filling the window may have recorded statements of their own; dropping them
        // leaves only what the save sends for the checks below.
        m_session->forget();
        QVERIFY(saveAnswering(window, {QString::fromLatin1(registration::kSaved)}));
        const QStringList writes = m_session->writes();
        const qsizetype begin = writes.indexOf(QStringLiteral("BEGIN"));
        // indexOf() gives -1 when no transaction was opened and 0 when nothing was written before
        // it, so this one test rules out both.
        QVERIFY(begin > 0);
        // Both numbers are drawn before the transaction opens.
        QVERIFY(writes.mid(0, begin).join(QLatin1Char(' ')).contains(QLatin1String("GetNewHospNum")));
        QVERIFY(writes.mid(0, begin).join(QLatin1Char(' ')).contains(QLatin1String("GetNewOPDID")));
        QCOMPARE(writes.last(), QStringLiteral("COMMIT"));

        // The F comes from the option button optSex_1 and the 2 from the civil status Married; the
        // birth date and the age go out as typed.
        QCOMPARE(calls(kMaster), (QList<QStringList>{{"00010001", "O'BRIEN", "ANA", "CRUZ", "12 MABINI ST.",
                                                      "SAN ROQUE", "1100", "F", "03/04/1970", "54", "2", "COMPANY"}}));
        // A "#" marks a value sent as db::Currency, so the four amounts of the header are
        // currencies of zero. The bill and the fees are not part of this call; they travel in the
        // charge lines. The 1001 is the user the session was started with.
        QCOMPARE(calls(kPosting),
                 (QList<QStringList>{{"00010001", "P005001", "01/31/2025", "01/31/2025", "", "02/28/2025", "", "", "",
                                      "", "", "1001", "01/10/2025", "54", "#0.00", "#0.00", "#0.00", "#0.00"}}));
        // The amounts carry no "#" because they are sent as text, just as typed. The bill is the
        // debit line, marked D, and each doctor's fee a line marked P. D002 is there with 0.00,
        // while D003, who has no amount, is absent.
        QCOMPARE(
            calls(kCharges),
            (QList<QStringList>{{"O", "P005001", "00010001", "", "BF", "", "1", "1500.50", "1001", "OPD", "D", ""},
                                {"O", "P005001", "00010001", "", "MD", "D001", "1", "2000.00", "1001", "OPD", "P", ""},
                                {"O", "P005001", "00010001", "", "MD", "D002", "1", "0.00", "1001", "OPD", "P", ""}}));
        // A successful save closes the window, unlike a refused one, which leaves it loaded.
        QVERIFY(!PatientSession::isLoaded(kWindow));
        QCOMPARE(
            m_session->value(QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = '00010001'"))
                .toString(),
            QStringLiteral("O'BRIEN"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Billing.tbBillOPDailyOut WHERE IDNum = 'P005001'")), 3);
    }

    void anInPatientTakesATemporaryNumber()
    {
        QWidget* window = openFilled(QStringLiteral("In-Patient"));
        QVERIFY(window);
        m_session->forget();
        QVERIFY(saveAnswering(window, {QString::fromLatin1(registration::kSaved)}));
        QVERIFY(m_session->writes().join(QLatin1Char(' ')).contains(QLatin1String("GetTempIDNum")));
        // value() gives an empty entry when the call or the position is missing, so a save that
        // sent no posting fails this comparison instead of reading past the end.
        QCOMPARE(calls(kPosting).value(0).value(1), QStringLiteral("T000101"));
    }

    // A hospital number typed as the account is the patient's own account: taken without a
    // company search and sent as typed.
    void aHospitalNumberIsTakenAsTheAccount()
    {
        QWidget* window = openFilled();
        QVERIFY(window);
        // The account box needs the focus before the text goes in, so that the Tab is a real
        // departure from it and the typed number is checked. The focus then goes back to
        // txtSSSNum, where the click on Save sets off no further check.
        QVERIFY(testsupport::focusOn(child<QLineEdit>(window, "txtAccount_0")));
        child<QLineEdit>(window, "txtAccount_0")->setText(QStringLiteral("000080159"));
        QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QVERIFY(testsupport::focusOn(child<QLineEdit>(window, "txtSSSNum")));
        m_session->forget();
        QVERIFY(saveAnswering(window, {QString::fromLatin1(registration::kSaved)}));
        // Position 4 of the posting is the account, compared as text so that the leading zeros
        // count. It is empty in the full save test, where no account is typed.
        QCOMPARE(calls(kPosting).value(0).value(4), QStringLiteral("000080159"));
    }

    // A refusal at any statement, a charge line's included, undoes the master record and the
    // posting too; the window stays open as it was.
    void aFailureAtEachStatementRollsBackWhole_data()
    {
        // Each row refuses one of the three procedures the save calls, so that every stage of the
        // transaction is interrupted once.
        QTest::addColumn<QString>("failOn");
        QTest::newRow("master record") << kMaster;
        QTest::newRow("manual posting") << kPosting;
        QTest::newRow("a charge line") << kCharges;
    }
    void aFailureAtEachStatementRollsBackWhole()
    {
        QFETCH(QString, failOn);
        QWidget* window = openFilled();
        QVERIFY(window);
        m_session->forget();
        // Armed only after the window is open and filled, so that the refusal meets the save and
        // not the statements that load the window.
        m_session->recorder().failOn(failOn);
        QVERIFY(saveAnswering(window, {kFailed, QString::fromLatin1(registration::kSaveFailed)}));
        // The numbers are drawn before the transaction (and not given back); from BEGIN on,
        // everything is undone.
        const QStringList writes = m_session->writes();
        const qsizetype begin = writes.indexOf(QStringLiteral("BEGIN"));
        QVERIFY(begin > 0);
        // The last write must be the rollback, which also shows that the save does not go on to
        // another statement after the refusal.
        QCOMPARE(writes.last(), QStringLiteral("ROLLBACK"));
        QVERIFY(!writes.contains(QStringLiteral("COMMIT")));
        QVERIFY(PatientSession::isLoaded(kWindow));
        QVERIFY(nothingStored());
        // The typed name is still in its box, so the clerk can try again without entering
        // everything anew.
        QCOMPARE(child<QLineEdit>(window, "txtPatientName_0")->text(), QStringLiteral("O'BRIEN"));
    }

    // A generator that gives no number has said so; the save stops before the transaction.
    void anEmptyNumberStopsBeforeTheTransaction_data()
    {
        QTest::addColumn<QString>("generator");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("message");
        QTest::newRow("hospital number") << "GetNewHospNum"
                                         << "Out-Patient"
                                         << "Unable to assign a new hospnum";
        QTest::newRow("visit number") << "GetNewOPDID"
                                      << "Out-Patient"
                                      << "Unable to assign a new OPD Number";
        // This generator is reached only with an in-patient; an out-patient's save would draw from
        // GetNewOPDID and not meet the refusal.
        QTest::newRow("admission number") << "GetTempIDNum"
                                          << "In-Patient"
                                          << "Unable to assign a new Admission Number";
    }
    void anEmptyNumberStopsBeforeTheTransaction()
    {
        QFETCH(QString, generator);
        QFETCH(QString, patientType);
        QFETCH(QString, message);
        QWidget* window = openFilled(patientType);
        QVERIFY(window);
        m_session->forget();
        m_session->recorder().failOn(generator);
        // One message is the whole script: kSaveFailed does not follow here, as it does when a
        // statement inside the transaction is refused.
        QVERIFY(saveAnswering(window, {message}));
        QVERIFY(!m_session->writes().contains(QStringLiteral("BEGIN")));
        QVERIFY(calls(kMaster).isEmpty());
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    // Apostrophes and statement text typed into any box are stored as typed; an amount that is no
    // number, or one a Currency cannot hold, stops the save before the first write.
    void hostileInputWritesNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // Run as part of a statement, this text would empty the patient table; the row count taken
        // before the save and compared after it would show that.
        QTest::newRow("statement text") << "1'; DELETE FROM Patient_Data.tbMaster; --"
                                        << "is not an amount";
        QTest::newRow("beyond the currency") << "9999999999999999999999"
                                             << "The amount \"9999999999999999999999\" is too large.";
    }
    void hostileInputWritesNothing()
    {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QWidget* window = openFilled();
        QVERIFY(window);
        child<QLineEdit>(window, "txtAmount")->setText(amount);
        const int patients = count(QStringLiteral("SELECT count(*) FROM Patient_Data.tbMaster"));
        m_session->forget();
        ScriptedDialogs dialogs;
        // The dialogs are scripted here and not through saveAnswering(), because the first message
        // must also have the right title and icon.
        dialogs.expectMessage(message, ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        dialogs.expectMessage(QString::fromLatin1(registration::kSaveFailed), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        const QStringList writes = m_session->writes();
        // The amount is refused only after the transaction has opened, so BEGIN is there, but
        // ROLLBACK must follow it directly with no statement between. Numbers drawn earlier stand
        // before BEGIN and are left out of the comparison.
        QCOMPARE(writes.mid(writes.indexOf(QStringLiteral("BEGIN"))), (QStringList{"BEGIN", "ROLLBACK"}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Patient_Data.tbMaster")), patients);
        QVERIFY(nothingStored());
    }

    void checksBeforeTheSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A single space must count as no name at all, just like the empty text of the next row.
        QTest::newRow("no last name") << "txtPatientName_0"
                                      << " "
                                      << "Invalid patient name...";
        QTest::newRow("no first name") << "txtPatientName_1"
                                       << ""
                                       << "Invalid patient name...";
        // The birth date of February 2, 2025 lies after the admission date that openFilled() sets,
        // January 10, 2025.
        QTest::newRow("born after the admission")
            << "txtBirthDate"
            << "02/02/2025"
            << "Admission date must not be earlier than the patient's birthdate...";
    }
    void checksBeforeTheSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QWidget* window = openFilled();
        QVERIFY(window);
        // The row names the box at run time, so it is looked up by its QString; every row must
        // name a line edit.
        window->findChild<QLineEdit*>(box)->setText(text);
        m_session->forget();
        QVERIFY(saveAnswering(window, {message}));
        // Not even a number may be drawn: these checks come before the generators, so a refused
        // entry uses up no hospital or visit number.
        QVERIFY(m_session->writes().isEmpty());
    }

    // Cancel closes at once, whatever the last name box holds: it causes no validation.
    void cancelSkipsTheNameChecks_data()
    {
        QTest::addColumn<QString>("lastName");
        QTest::newRow("empty") << "";
        // No dialog is scripted in this test, so the question about this name must not come up
        // when Cancel is clicked.
        QTest::newRow("a name the spelling question asks about") << "TEST";
    }
    void cancelSkipsTheNameChecks()
    {
        QFETCH(QString, lastName);
        QWidget* window = openFilled();
        QVERIFY(window);
        auto* last = window->findChild<QLineEdit*>(QStringLiteral("txtPatientName_0"));
        last->setText(lastName);
        // With the focus in the name box, the click on Cancel is what would make the box validate,
        // if the button caused validation at all.
        QVERIFY(testsupport::focusOn(last));
        m_session->forget();
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(1)")));
        // A window closed with deleteLater() goes away only when that event is handled; sending it
        // now lets the next check see the window gone. The pointers window and last must not be
        // used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!orva::loadedWindow(QStringLiteral("frmARRegistration")));
        QVERIFY(m_session->writes().isEmpty());
    }

    // A patient picked in the master search keeps his hospital number; each registration of him
    // is a new consultation. A search that picks nobody starts a new patient.
    void aPickedPatientIsRegisteredUnderHisOwnNumberEachTimeAnew()
    {
        QStringList admissions;
        // The window is opened anew in each pass because the successful save closes it, while the
        // session and its counters carry on.
        for (int pass = 0; pass < 2; ++pass) {
            QWidget* window = m_session->open(kWindow);
            QVERIFY(window);
            ScriptedDialogs dialogs;
            // Plays the clerk in the modal search: the picked number is left in the HospNumber
            // property, and hiding the form ends the modal wait so that the click can return.
            dialogs.onModal(QStringLiteral("frmMasterSearch"), [](QWidget* search) {
                search->setProperty("HospNumber", QStringLiteral("00008015"));
                search->hide();
            });
            QVERIFY(testsupport::click(window, QStringLiteral("cmdBuild(1)")));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(child<QLineEdit>(window, "txtPatientName_1")->text(), QStringLiteral("VICENTE"));
            // The name box and the search button are locked once a patient is picked, so the entry
            // can't drift away from the hospital number it is saved under.
            QVERIFY(!child<QLineEdit>(window, "txtPatientName_0")->isEnabled());
            QVERIFY(!child<QWidget>(window, "cmdBuild_1")->isEnabled());
            m_session->forget();
            QVERIFY(saveAnswering(window, {QString::fromLatin1(registration::kSaved)}));
            QVERIFY(!m_session->writes().join(QLatin1Char(' ')).contains(QLatin1String("GetNewHospNum")));
            QCOMPARE(calls(kMaster).value(0).value(0), QStringLiteral("00008015"));
            QVERIFY(calls(kCharges).isEmpty());  // no balance typed: no line
            admissions << calls(kPosting).value(0).value(1);
        }
        // The same patient gets the next visit number the second time, P005002 after P005001, so
        // his earlier visit is not used again.
        QCOMPARE(admissions, (QStringList{"P005001", "P005002"}));

        QWidget* window = m_session->open(kWindow);
        QVERIFY(window);
        ScriptedDialogs nobody;
        // No handler is given, so the search ends with no number picked and the window must fall
        // back to a new patient.
        nobody.onModal(QStringLiteral("frmMasterSearch"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdBuild(1)")));
        QVERIFY(nobody.verifyDone());
        QCOMPARE(child<QLineEdit>(window, "txtHospNum")->text(), QString::fromLatin1(registration::kToBeGenerated));
        QVERIFY(child<QLineEdit>(window, "txtPatientName_0")->isEnabled());
    }

    // The doctors' grid: a doctor found by code fills the row and moves to the amount; Enter on
    // the amount shows it "0.00" and moves to the next row, adding one after the last.
    void theDoctorsGridTakesADoctorAndHisFee()
    {
        QWidget* window = m_session->open(kWindow);
        QVERIFY(window);
        auto* grid = child<prjGrendal::Grendal>(window, "grdProfFee");
        // Row 0 holds the headings, so the eleven rows leave 1 to 10 for doctors, and row 10 used
        // below is the last one.
        QCOMPARE(grid->RowCount(), 11);
        QCOMPARE(grid->CellText(0, 3), QStringLiteral("Doctor's Name"));
        // Any stored doctor will do; reading the code from the table keeps the test independent of
        // particular demo codes.
        const QString code =
            m_session->value(QStringLiteral("SELECT DoctorID FROM Build_File.tbCoDoctor ORDER BY DoctorID LIMIT 1"))
                .toString();
        QVERIFY(!code.isEmpty());
        grid->setCurrentRow(10);
        grid->setCurrentCol(2);
        grid->setEntryText(code);
        // The signal is emitted by hand in place of the user's action in the cell; the window's
        // handler looks up the code set just before.
        emit grid->CellAction();
        QCOMPARE(grid->CellText(10, 1), QStringLiteral("MD"));
        QCOMPARE(grid->CellText(10, 2), code);
        QVERIFY(grid->CellText(10, 3).startsWith(QLatin1String("DR. ")));
        QCOMPARE(grid->CurrentCol(), 4);
        grid->setEntryText(QStringLiteral("1500"));
        // 13 is the carriage return, the code of the Enter key.
        int enter = 13;
        emit grid->EntryKeyPress(enter);
        QCOMPARE(grid->CellText(10, 4), QStringLiteral("1500.00"));
        // Enter on row 10, the last, takes the grid from 11 rows to 12 and puts the cursor on the
        // new row 11, back in column 2 for the next doctor's code.
        QCOMPARE(grid->RowCount(), 12);
        QCOMPARE(grid->CurrentRow(), 11);
        QCOMPARE(grid->CurrentCol(), 2);
    }

    void twoWorkstationsGetDistinctAdmissionNumbers()
    {
        // The database must stay alive until the end of the test: both workers open its folder,
        // and the count below reads from it.
        testsupport::TestDatabase database(true);
        const int perWorker = 30;
        const ledgertest::WorkstationRun run = ledgertest::runWorkstations(
            QStringLiteral("ledger_registration_workstation"), database.folder(), perWorker);
        QVERIFY2(run.ok, qPrintable(run.why));
        // run.ok already shows that the admission numbers are distinct; this covers the hospital
        // numbers. Two processes of 30 rounds must leave 60 different ones, and a number given out
        // twice would bring the count below that.
        db::Recordset registered = database.connection().Execute(QStringLiteral(
            "SELECT count(DISTINCT HospNum) AS n FROM Patient_Data..tbMaster WHERE LastName = 'WORKER'"));
        QCOMPARE(registered.Fields(QStringLiteral("n")).toInt(), 2 * perWorker);
    }
};

// The moc file is included because a class with Q_OBJECT declared in a source file needs its
// generated code in the same source file.
ORVA_TEST_CLASS(TstARRegistration)
#include "tst_arregistration.moc"
