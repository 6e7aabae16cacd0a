/*
 * Checks the manual posting of a receivable header at two levels: the posting rules as plain
 * functions with fixed dates and amounts, and the window itself as a clerk would use it. Window
 * tests open the form through the patient session, fill boxes by control name and press Save or
 * Cancel while scripted dialogs answer the messages. They then read the recorded statements or the
 * billing table. Recorded statements pile up until forget() is called, so a test that counts them
 * calls it just before the action it measures. One further test runs a registered worker as two
 * workstations over one database folder.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "demodocuments.h"
#include "ledger/modposting.h"
#include "ledger/postingwindows.h"
#include "ledgerfixture.h"
#include "patientsfixture.h"
#include "platform/components/picklist.h"
#include "platform/db/currency.h"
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

const QString kWindow = QStringLiteral("frmManualPosting");
// Both the argument checks in postings() and the forced failure in the rollback test find the
// posting call by this text, so it has to match the name the save really executes.
const QString kProcedure = QStringLiteral("Billing..sp_Orva_ManualPosting");

// The result can be null when the window has no such control. textOf() and enterDate() test for
// that; the tests that dereference it directly count on the control being there.
QLineEdit* box(QWidget* window, const QString& name)
{
    return testsupport::findControl<QLineEdit>(window, name);
}

QString textOf(QWidget* window, const QString& name)
{
    QLineEdit* edit = box(window, name);
    return edit ? edit->displayText() : QStringLiteral("<none>");
}

// A second workstation posting new visits as the window does: a number drawn, then the header
// saved in its transaction. Prints each number it posted.
int postingWorker(const QStringList& args)
{
    // The lambda makes one posting and returns its number. If the save throws, commit() and the
    // return are both skipped, so a failed posting reports no number.
    return ledgertest::workstation(args, [](db::Connection& c) {
        posting::ManualPosting entry;
        entry.hospNum = QStringLiteral("00008008");
        // Drawn before the transaction object exists, so the draw is not part of the unit that
        // commit() closes.
        entry.admissionNumber = demodocuments::newVisitNumber(c);
        entry.dueDate = QStringLiteral("12/31/2030");
        entry.userId = QStringLiteral("1001");
        db::Transaction transaction(c);
        posting::SaveManualPosting(c, entry);
        transaction.commit();
        return entry.admissionNumber;
    });
}

}  // namespace

// The name given here is the one twoWorkstationsPostDistinctVisits() passes to runWorkstations();
// change both together.
ORVA_TEST_WORKER(ledger_posting_workstation, postingWorker)

// Manual posting of a receivable header: what it loads, the rules of its credit limit, due date
// and discharge date, the personal-account check, and its one-statement save in a transaction.
class TstManualPosting : public ledgertest::PostingWindowTest {
    Q_OBJECT

public:
    TstManualPosting()
        : PostingWindowTest(kWindow)
    { }

private:
    // The admission reference takes the admission number first and the hospital number second, the
    // reverse of this helper's own parameters. The tests pass "NEW" as the number to open a visit
    // that has none yet.
    QWidget* openFor(const QString& hospNum, const QString& admissionNumber)
    {
        return m_session->open(kWindow,
                               {orva::admissionInput(components::AdmissionRef::of(admissionNumber, hospNum, {}))});
    }

    // The values of the one posting call since the last forget(); empty when there was none.
    QList<QStringList> postings() const { return calls(kProcedure); }

    // Puts text into a box and leaves it with Tab, which runs its Validate.
    bool enterDate(QWidget* window, const QString& name, const QString& text)
    {
        QLineEdit* edit = box(window, name);
        if (!edit)
            return false;
        // Replaces the whole content at once, so nothing already in the box mixes with the new
        // date. Setting text does not move the focus; the box must hold it before Tab is pressed,
        // or another control would be the one left.
        edit->setText(text);
        return testsupport::focusOn(edit) && testsupport::pressKey(Qt::Key_Tab);
    }

    // Presses Save, which is option 0; option 1 is Cancel. The messages are the texts the press is
    // expected to raise, a success notice as well as a refusal.
    bool saveAnswering(QWidget* window, const QStringList& messages)
    {
        return clickAnswering(window, QStringLiteral("optOptions(0)"), messages);
    }

    // Counts recorded statements that mention the number-drawing routine, in whatever letter case,
    // since the last forget(). A statement adds one however often the name occurs in it.
    int opdCalls() const
    {
        int calls = 0;
        for (const testsupport::Statement& statement : std::as_const(m_session->recorder().statements))
            calls += statement.text.contains(QLatin1String("GetNewOPDID"), Qt::CaseInsensitive) ? 1 : 0;
        return calls;
    }

private slots:
    // An invalid QDate stands for a date that is absent. The rows fix the order of choice: a
    // stored due date first, then the discharge date plus 30 days, then no date.
    void dueDateRule_data()
    {
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QDate>("discharge");
        QTest::addColumn<QDate>("due");
        QTest::newRow("discharged 15 January: 14 February") << QDate() << QDate(2025, 1, 15) << QDate(2025, 2, 14);
        QTest::newRow("the stored due date wins") << QDate(2025, 3, 1) << QDate(2025, 1, 15) << QDate(2025, 3, 1);
        QTest::newRow("stored, not discharged") << QDate(2025, 3, 1) << QDate() << QDate(2025, 3, 1);
        // 2024 has a 29 February: 8 days lead from the 21st to the 29th and the other 22 end on 22
        // March. In a common year the same sum would give 23 March.
        QTest::newRow("across a leap day") << QDate() << QDate(2024, 2, 21) << QDate(2024, 3, 22);
        QTest::newRow("neither: none") << QDate() << QDate() << QDate();
    }
    void dueDateRule()
    {
        QFETCH(QDate, stored);
        QFETCH(QDate, discharge);
        QFETCH(QDate, due);
        // The rule takes the stored date as an optional but the discharge date as a plain QDate,
        // so just the first needs converting from the table's invalid date.
        const std::optional<QDate> got = posting::initialDueDate(
            stored.isValid() ? std::optional<QDate>(stored) : std::nullopt, discharge);
        QCOMPARE(got.value_or(QDate()), due);
    }

    // The rows are judged against 10 June 2025, the "today" that dischargeDateChecks() passes in,
    // so "yesterday" is 06/09/2025 whatever the clock says.
    void dischargeDateChecks_data()
    {
        QTest::addColumn<QString>("discharge");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QStringList>("refusals");
        const QString invalid = QString::fromLatin1(posting::kInvalidDate);
        const QString future = QString::fromLatin1(posting::kDateNotBeforeToday);
        const QString early = QString::fromLatin1(posting::kDateBeforeAdmission);
        QTest::newRow("blank") << "  /  /    "
                               << "01/01/2025" << QStringList{invalid};
        // 30 February has the right shape but is no date. It gets the invalid-date refusal alone;
        // no comparison with today or the admission follows.
        QTest::newRow("impossible") << "02/30/2025"
                                    << "01/01/2025" << QStringList{invalid};
        QTest::newRow("yesterday after admission") << "06/09/2025"
                                                   << "06/01/2025" << QStringList();
        // The lower bound is inclusive: a patient may be discharged on the day of admission. The
        // upper bound is not, as the next row shows, since today itself is refused.
        QTest::newRow("the admission day itself") << "06/01/2025"
                                                  << "06/01/2025" << QStringList();
        QTest::newRow("today") << "06/10/2025"
                               << "06/01/2025" << QStringList{future};
        QTest::newRow("before the admission") << "05/30/2025"
                                              << "06/01/2025" << QStringList{early};
        // The two comparisons are independent, so one date can fail both: the 11th is after today
        // and before an admission on the 12th. The lists are compared in order, which fixes the
        // today refusal ahead of the admission one.
        QTest::newRow("both") << "06/11/2025"
                              << "06/12/2025" << QStringList{future, early};
        // A blank admission date switches off the comparison with it and is not itself a reason to
        // refuse.
        QTest::newRow("no admission date") << "06/09/2025"
                                           << "  /  /    " << QStringList();
    }
    void dischargeDateChecks()
    {
        QFETCH(QString, discharge);
        QFETCH(QString, admission);
        QFETCH(QStringList, refusals);
        QCOMPARE(posting::dischargeDateRefusals(discharge, admission, QDate(2025, 6, 10)), refusals);
    }

    void creditLimitOfParts_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("loa");
        QTest::addColumn<QString>("sum");
        // An empty part counts as zero, and the result still carries two decimals.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "0.00";
        QTest::newRow("one part") << "100"
                                  << ""
                                  << ""
                                  << "100.00";
        // The comma in the input is skipped and none is put in the result: 1500.50 + 0.00 + 200
        // gives "1700.50".
        QTest::newRow("grouping ignored") << "1,500.50"
                                          << "0.00"
                                          << "200"
                                          << "1700.50";
    }
    void creditLimitOfParts()
    {
        QFETCH(QString, check);
        QFETCH(QString, card);
        QFETCH(QString, loa);
        QFETCH(QString, sum);
        QCOMPARE(posting::creditLimitOfParts(check, card, loa), sum);
    }

    // Each expected line is "control=value", the value exactly as displayed, mask blanks included.
    void loadsWhatTheHospitalHolds_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QStringList>("shown");
        // The due date here is worked out, not stored: discharge on 02/21/2024 plus 30 days is
        // 03/22/2024. The billing date shows the discharge date.
        QTest::newRow("in-patient admission") << "00008015"
                                              << "100003"
                                              << QStringList{"txtHospNum=00008015",
                                                             "txtIDNum=100003",
                                                             "txtPatientName(0)=PADILLA",
                                                             "txtAddress(0)=43 KALACHUCHI ST.",
                                                             "txtAddress(2)=9903",
                                                             "txtAddress(3)=PUNTA VERDE, DEMO PROVINCE",
                                                             "txtAccount(0)=1003",
                                                             "txtAccount(1)=SAGIP HEALTH SYSTEMS INC.",
                                                             "txtGuarantor(0)=ARTEMIO D. FAJARDO",
                                                             "txtGuarantor(3)=CITY GOVERNMENT OF DEMO CITY",
                                                             "txtRoom=W103",
                                                             "txtAdmDate=02/17/2024",
                                                             "txtDcrDate=02/21/2024",
                                                             "txtBillingDate=02/21/2024",
                                                             "txtDueDate=03/22/2024",
                                                             "txtCreditLimit=0.00",
                                                             "txtCheck=0.00",
                                                             "txtCard=0.00",
                                                             "txtLOA=0.00"};
        // This visit has no discharge date, so there is nothing to count 30 days from and the due
        // date stays blank as well.
        QTest::newRow("out-patient visit") << "00008008"
                                           << "4502B"
                                           << QStringList{"txtIDNum=4502B",
                                                          "txtPatientName(0)=HERNANDO",
                                                          "txtAccount(0)=2003",
                                                          "txtGuarantor(0)=PROCESO L. MAGBITANG",
                                                          "txtGuarantor(4)=NATIONAL HIGHWAY, PUNTA VERDE",
                                                          "txtAdmDate=05/09/2025",
                                                          "txtDcrDate=  /  /    ",
                                                          "txtDueDate=  /  /    ",
                                                          "txtRoom="};
        // With no visit behind it the form still shows the patient's own data, while account,
        // guarantor and dates stay empty for the clerk to fill.
        QTest::newRow("NEW") << "00008008"
                             << "NEW"
                             << QStringList{
                                    "txtIDNum=NEW",          "txtPatientName(0)=HERNANDO", "txtAddress(2)=9902",
                                    "txtAccount(0)=",        "txtGuarantor(0)=",           "txtAdmDate=  /  /    ",
                                    "txtDcrDate=  /  /    ", "txtDueDate=  /  /    ",      "txtCreditLimit=0.00"};
    }
    void loadsWhatTheHospitalHolds()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        QFETCH(QStringList, shown);
        QWidget* window = openFor(hospNum, admission);
        QVERIFY(window);
        for (const QString& line : shown) {
            // Takes the part before the first "=". The comparison then rebuilds the whole line, so
            // a failure names the control together with its value.
            const QString control = line.section(QLatin1Char('='), 0, 0);
            QCOMPARE(control + QLatin1Char('=') + textOf(window, control), line);
        }
        // A guarantor that came back filled is kept; a blank one may be typed; so the discharge date.
        QCOMPARE(box(window, "txtGuarantor(0)")->isEnabled(), textOf(window, "txtGuarantor(0)").isEmpty());
        // A masked box is not empty even without a date, hence isBlankDate() where the guarantor
        // check can use isEmpty().
        QCOMPARE(box(window, "txtDcrDate")->isEnabled(), posting::isBlankDate(textOf(window, "txtDcrDate")));
        QVERIFY(!box(window, "txtAdmDate")->isEnabled());
        // Opening the window must not post. The filter looks at manual posting statements alone,
        // so other writes made while opening do not fail the test.
        QCOMPARE(m_session->writes().filter(QStringLiteral("ManualPosting")), QStringList());
    }

    // Both rows start from the same stored amounts, a limit of 500 and parts of 100, 0 and 200,
    // and differ in the kind of visit.
    void creditLimitRow_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("shownLimit");
        QTest::addColumn<bool>("partsVisible");
        QTest::addColumn<QStringList>("sent");  // arguments 15 to 18
        // The limit is the sum of the parts, 100 + 0 + 200 = 300, and the stored 500 is neither
        // shown nor sent. The box is read-only because the parts determine it.
        QTest::newRow("in-patient: the parts make the limit, locked")
            << "00008015"
            << "100003"
            << "300.00" << true << QStringList{"#300.00", "#0.00", "#100.00", "#200.00"};
        // The stored 500 is shown as it stands, without decimals, and sent as 500.00. The hidden
        // parts go out as zero although the row holds 100 and 200.
        QTest::newRow("out-patient: the limit alone, as stored")
            << "00008008"
            << "4502B"
            << "500" << false << QStringList{"#500.00", "#0.00", "#0.00", "#0.00"};
    }
    void creditLimitRow()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        QFETCH(QString, shownLimit);
        QFETCH(bool, partsVisible);
        QFETCH(QStringList, sent);
        // Replaces a header that has the same key, so the row holds these amounts whether or not
        // one existed before. The stored due date is set too, to show that it wins over the
        // computed one.
        m_session->exec(
            QStringLiteral(
                "INSERT OR REPLACE INTO Billing.tbOrvaMaster (IDNum, HospNum, CreditLine, CheckAmount, CardAmount, "
                "LOAAmount, DueDate) VALUES (?, ?, 500, 100, 0, 200, '2025-06-30')"),
            {admission, hospNum});
        QWidget* window = openFor(hospNum, admission);
        QVERIFY(window);
        QCOMPARE(textOf(window, "txtCreditLimit"), shownLimit);
        QCOMPARE(textOf(window, "txtDueDate"), QStringLiteral("06/30/2025"));
        QCOMPARE(box(window, "txtCheck")->isVisible(), partsVisible);
        QCOMPARE(box(window, "txtCreditLimit")->isReadOnly(), partsVisible);
        // Drops what opening the window recorded, leaving the statements of the save alone to be
        // counted.
        m_session->forget();
        QVERIFY(saveAnswering(window, {"Data has been successfully saved!"}));
        QCOMPARE(postings().size(), 1);
        // mid(14) starts at the fifteenth value and runs to the end: limit, check, card, LOA.
        // Comparing the whole tail also fixes the total at eighteen. Amounts are recorded with a
        // leading "#", text values without one.
        QCOMPARE(postings().first().mid(14), sent);
    }

    void typingAPartRecomputesTheLimit()
    {
        QWidget* window = openFor(QStringLiteral("00008008"), QStringLiteral("NEW"));
        QVERIFY(window);
        // The text changes without the box being left, so the recomputing has to follow the change
        // itself and not wait for Validate.
        box(window, "txtCheck")->setText(QStringLiteral("100"));
        QCOMPARE(textOf(window, "txtCreditLimit"), QStringLiteral("100.00"));
        box(window, "txtCheck")->clear();
        QCOMPARE(textOf(window, "txtCreditLimit"), QStringLiteral("0.00"));
    }

    void savesTheEighteenValuesInOneTransaction()
    {
        // The doubled quote is SQL's way to write one apostrophe, so the stored name is O'NEIL.
        // The save is expected to turn it into a backquote, both in the value sent and in the row
        // written.
        m_session->exec(QStringLiteral("UPDATE Patient_Data.tbPatientGuarantor SET GuarantorName = 'O''NEIL, ARTEMIO' "
                                       "WHERE GuarantorID = 'G003'"));
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        box(window, "txtGuarantor(4)")->setText(QStringLiteral("CITY HALL"));
        m_session->forget();
        QVERIFY(saveAnswering(window, {"Data has been successfully saved!"}));
        // BEGIN as the first write and COMMIT as the last mean that no write of the save falls
        // outside the transaction.
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().last(), QStringLiteral("COMMIT"));
        // The arguments are positional, so this list pins their order as well as their content.
        // Dates travel as MM/dd/yyyy text; the table query below finds the due date stored as
        // 2024-03-22.
        QCOMPARE(postings(),
                 (QList<QStringList>{{"00008015", "100003", "02/21/2024", "02/21/2024", "1003", "03/22/2024",
                                      "O`NEIL, ARTEMIO", "2 KALACHUCHI ST., MALIGAYA, BAGONG ARAW",
                                      "CITY GOVERNMENT OF DEMO CITY", "(099) 555-8103", "CITY HALL", "1001",
                                      "02/17/2024", "43", "#0.00", "#0.00", "#0.00", "#0.00"}}));
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT GuarantorName || '|' || DueDate || '|' || LastUpdateUser FROM Billing.tbOrvaMaster "
                         "WHERE IDNum = '100003'"))
                     .toString(),
                 QStringLiteral("O`NEIL, ARTEMIO|2024-03-22|1001"));
        // A successful save closes the window. A test that goes on afterwards must open it again
        // and not use the old pointer.
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // A guarantor typed for an admission that had none is what the next opening shows, and a
    // second save keeps it.
    void aSavedGuarantorIsLoadedAgain()
    {
        // The two lists run in parallel: typed[i] goes into boxes[i], and their order is that of
        // the columns joined in the query below.
        const QStringList boxes{"txtGuarantor(0)", "txtGuarantor(1)", "txtGuarantor(2)", "txtGuarantor(3)",
                                "txtGuarantor(4)"};
        const QStringList typed{"LIGAYA SANTOS", "19 KAMIA ST.", "(099) 555-1234", "DEMO SCHOOL", "MAIN ROAD"};
        QWidget* window = openFor(QStringLiteral("00008041"), QStringLiteral("100037"));
        QVERIFY(window);
        for (int i = 0; i < boxes.size(); ++i) {
            // The boxes are open for typing because this admission came back without a guarantor.
            QVERIFY(box(window, boxes[i])->isEnabled());
            QCOMPARE(textOf(window, boxes[i]), QString());
            box(window, boxes[i])->setText(typed[i]);
        }
        QVERIFY(saveAnswering(window, {"Data has been successfully saved!"}));

        // The first turn shows that the saved guarantor is loaded and locked. The second shows
        // that saving from that state, with the employer's address not on screen, did not erase
        // anything.
        for (int save = 0; save < 2; ++save) {
            window = openFor(QStringLiteral("00008041"), QStringLiteral("100037"));
            QVERIFY(window);
            // An admission's guarantor has no employer's address to show; the saved one stays.
            for (int i = 0; i < 4; ++i)
                QCOMPARE(textOf(window, boxes[i]), typed[i]);
            QVERIFY(!box(window, "txtGuarantor(0)")->isEnabled());
            QVERIFY(saveAnswering(window, {"Data has been successfully saved!"}));
            // Compares the five stored columns, including the employer's address that the window
            // does not show, so a save that sent the unseen value as blank and overwrote it would
            // fail here.
            QCOMPARE(m_session
                         ->value(QStringLiteral("SELECT GuarantorName || '|' || GuarantorAddress || '|' || "
                                                "GuarantorTelNum || '|' || GuarantorEmployer || '|' || EmployerAddress "
                                                "FROM Billing.tbOrvaMaster WHERE IDNum = '100037'"))
                         .toString(),
                     typed.join(QLatin1Char('|')));
        }
    }

    void aFailedSaveRollsBackAndKeepsTheWindow()
    {
        // An aggregate returns one row even when nothing matches, and ifnull() keeps a NULL from
        // turning the joined text into NULL. An absent header therefore reads "0||", and before
        // and after can be compared either way.
        const QString rowSql = QStringLiteral(
            "SELECT count(*) || '|' || ifnull(max(GuarantorName), '') || '|' || ifnull(max(DueDate), '') "
            "FROM Billing.tbOrvaMaster WHERE IDNum = '100003'");
        const QString before = m_session->value(rowSql).toString();
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QString why;
        // The lambda is the save to be made to fail, and its own result is ignored. The verdict
        // comes from the helper, which explains a failure through why.
        QVERIFY2(testsupport::failedSaveRollsBack(
                     m_session->recorder(), kProcedure, window,
                     [&] { saveAnswering(window, {"The statement failed on purpose."}); }, &why),
                 qPrintable(why));
        QCOMPARE(m_session->value(rowSql).toString(), before);
    }

    void anAmountThatIsNoNumberWritesNothing()
    {
        QWidget* window = openFor(QStringLiteral("00008008"), QStringLiteral("4502B"));
        QVERIFY(window);
        // This visit loads without a due date, and a missing one stops the save early. Giving it
        // first lets the save get as far as the amount.
        QVERIFY(enterDate(window, QStringLiteral("txtDueDate"), QStringLiteral("07/01/2025")));
        box(window, "txtCreditLimit")->setText(QStringLiteral("12X"));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // The bad amount surfaces after the transaction has begun, so a BEGIN is expected, but it
        // is followed straight by ROLLBACK with no posting between them.
        QCOMPARE(m_session->writes(), (QStringList{"BEGIN", "ROLLBACK"}));
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    // A new visit: its number is drawn only when the checks have passed, and goes as "P" and the
    // number; the typed discharge date becomes its admission and billing date too.
    void aNewVisitDrawsItsNumberOnlyAfterTheChecks()
    {
        QWidget* window = openFor(QStringLiteral("00008008"), QStringLiteral("NEW"));
        QVERIFY(window);
        m_session->forget();
        // The due date is still blank, so the save is refused. The two counts that follow show
        // that neither a visit number was drawn nor a posting sent.
        QVERIFY(saveAnswering(window, {"Please enter a valid Due date!"}));
        QCOMPARE(opdCalls(), 0);
        QCOMPARE(postings().size(), 0);

        // Taken from the clock because the window judges the date against the current day.
        // Yesterday is the latest date it accepts, as today is refused.
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
        QVERIFY(enterDate(window, QStringLiteral("txtDcrDate"), yesterday));
        QCOMPARE(textOf(window, "txtAdmDate"), yesterday);
        QCOMPARE(textOf(window, "txtBillingDate"), yesterday);
        QVERIFY(enterDate(window, QStringLiteral("txtDueDate"), QStringLiteral("12/31/2030")));
        QVERIFY(saveAnswering(window, {"Data has been successfully saved!"}));
        // One draw across both attempts: the refused save used up no number.
        QCOMPARE(opdCalls(), 1);
        QCOMPARE(postings().size(), 1);
        const QStringList sent = postings().first();
        // The exact number depends on the counter in the test data and on this being the first
        // draw from it.
        QCOMPARE(sent.at(1), QStringLiteral("P005001"));
        // Indexes count from zero: 2 is the billing date and 12 the admission date, both filled
        // from the discharge date the clerk typed.
        QCOMPARE(sent.at(2), yesterday);
        QCOMPARE(sent.at(12), yesterday);
        QCOMPARE(sent.at(4), QString());  // no account typed: sent empty
        QCOMPARE(m_session->value(QStringLiteral("SELECT HospNum FROM Billing.tbOrvaMaster WHERE IDNum = 'P005001'"))
                     .toString(),
                 QStringLiteral("00008008"));
    }

    void twoWorkstationsPostDistinctVisits()
    {
        // The test has its own database because the workers open it through its folder; the
        // session's recorder plays no part here.
        testsupport::TestDatabase database(true);
        const int perWorker = 50;
        const ledgertest::WorkstationRun run = ledgertest::runWorkstations(QStringLiteral("ledger_posting_workstation"),
                                                                           database.folder(), perWorker);
        QVERIFY2(run.ok, qPrintable(run.why));
        // The patient number and the manual flag narrow the count to headers such as the workers
        // post.
        db::Recordset posted = database.connection().Execute(
            QStringLiteral("SELECT count(*) AS n FROM Billing..tbOrvaMaster WHERE IDNum LIKE 'P%' AND isManual = 1 AND "
                           "HospNum = '00008008'"));
        // Two workers with 50 postings each should leave 100 headers. Fewer would mean that a
        // posting was lost or that one visit took another's place.
        QCOMPARE(posted.Fields(QStringLiteral("n")).toInt(), 2 * perWorker);
    }

    void aDischargeDateOfTodayIsRefused()
    {
        QWidget* window = openFor(QStringLiteral("00008008"), QStringLiteral("4502B"));
        QVERIFY(window);
        ScriptedDialogs dialogs;
        // The expectation is set before the date is entered, because the message appears while Tab
        // is still being handled.
        dialogs.expectMessage(QString::fromLatin1(posting::kDateNotBeforeToday), ui::OK)
            .title(QStringLiteral("Warning"))
            .icon(ui::Critical);
        QVERIFY(enterDate(window, QStringLiteral("txtDcrDate"),
                          QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))));
        QVERIFY(dialogs.verifyDone());
        // The refusal puts the clerk back in the discharge box instead of letting Tab move on, and
        // the admission date loaded with the visit stays as it was.
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtDcrDate"));
        QCOMPARE(textOf(window, "txtAdmDate"), QStringLiteral("05/09/2025"));
    }

    // A digit string is a personal account only when the master file knows the patient; the
    // rest go to the company search.
    void accountCodes_data()
    {
        // An empty message means that no dialog may appear. An empty kept value means that the box
        // is cleared after the refusal.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a patient's hospital number") << "00008008" << QString() << "00008008";
        // Being made of digits is not enough: no patient has this number and the company search
        // finds nothing either, so the code is refused. The digits 2004 below are accepted as a
        // company.
        QTest::newRow("digits of no patient")
            << "99999999" << QString::fromLatin1(posting::kAccountCodeDoesNotExist) << QString();
        QTest::newRow("a company code") << "2004" << QString() << "2004";
        QTest::newRow("letters of no company")
            << "ZZQ" << QString::fromLatin1(posting::kAccountCodeDoesNotExist) << QString();
    }
    void accountCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, kept);
        QWidget* window = openFor(QStringLiteral("00008008"), QStringLiteral("4502B"));
        QVERIFY(window);
        ScriptedDialogs dialogs;
        if (!message.isEmpty())
            dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
        // The visit loads with account 2003, which must go before another code is typed.
        box(window, "txtAccount(0)")->clear();
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), code));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(textOf(window, "txtAccount(0)"), kept);
    }

    // A clerk who leaves an unknown account for Cancel (which causes no validation) and thinks
    // better of it still owes the account's check: it runs at the next Tab to a box, or when Save
    // is pressed, and nothing is saved.
    void anAccountLeftForCancelIsCheckedBeforeSave_data()
    {
        QTest::addColumn<bool>("thenSave");
        QTest::newRow("then Tab") << false;
        QTest::newRow("then Save") << true;
    }
    void anAccountLeftForCancelIsCheckedBeforeSave()
    {
        QFETCH(bool, thenSave);
        QWidget* window = openFor(QStringLiteral("00008008"), QStringLiteral("4502B"));
        QVERIFY(window);
        box(window, "txtAccount(0)")->clear();
        // The code is typed but the box is not left yet, so its check has not run when Cancel is
        // clicked.
        QVERIFY(testsupport::type(window, QStringLiteral("txtAccount(0)"), QStringLiteral("99999999")));
        ScriptedDialogs dialogs;
        // Answering No keeps the window open, with the focus on Cancel and the unknown account
        // still unchecked.
        dialogs.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::No);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(1)")));
        QVERIFY(dialogs.verifyDone());
        // Focus is reported with an underscore, optOptions_1, while controls are looked up with
        // brackets, optOptions(1).
        QCOMPARE(testsupport::focusedName(), QStringLiteral("optOptions_1"));
        m_session->forget();
        dialogs.expectMessage(QString::fromLatin1(posting::kAccountCodeDoesNotExist), ui::OK).icon(ui::Critical);
        // Both ways out of Cancel must meet the same refusal, so the checks after this are shared.
        if (thenSave)
            QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        else
            QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(textOf(window, "txtAccount(0)"), QString());
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtAccount_0"));
        // Not even a BEGIN is recorded: the owed account check comes before the transaction,
        // unlike the bad amount, which is found inside it.
        QCOMPARE(m_session->writes(), QStringList());
    }
};

// The class is declared in this source file, so the moc output has to be included here for its
// slots to be known to Qt Test.
ORVA_TEST_CLASS(TstManualPosting)
#include "tst_manualposting.moc"
