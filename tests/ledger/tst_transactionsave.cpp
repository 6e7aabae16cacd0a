/*
 * Checks a charge slip from its value lists to its committed rows: which lines are posted, what is
 * sent for them, and that number, lines, VAT and receivable update stand or fall together. The
 * pure rules are called directly; the database tests share one session, rebuilt around each test,
 * whose recorder lists the statements sent and can make a chosen one fail. A worker function also
 * runs the save in separate processes to prove that slip numbers stay distinct. Tests that look at
 * recorded statements clear the record first, then act, then read it.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <memory>

#include "demodocuments.h"
#include "ledger/modtransactionentry.h"
#include "patientsfixture.h"
#include "platform/components/pelvarn.h"
#include "platform/db/error.h"
#include "startup/globals.h"
#include "startupsession.h"
#include "testregistry.h"
#include "workers.h"

using namespace ledger::entry;
using patientstest::PatientSession;

// Qt Test stores table columns as QVariant, so a Line can be a column or be fetched with QFETCH
// only once it is a known metatype. The macro has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(ledger::entry::Line)

namespace {

// These two numbers are repeated as literal text in the expected value lists and procedure calls,
// so changing them here means changing those too.
const QString kHospNum = QStringLiteral("00008041");
const QString kAdmission = QStringLiteral("100038");

using demodocuments::slipLine;

// The blanks around the room are deliberate: the expected values hold W102, so the tests also
// prove that the room is trimmed. The two dates differ so that a row shows which of them was sent:
// 03/04/2026 for the posting date, 03/05/2026 for the OR date.
SlipHeader header(const QString& formType = kEntryMode)
{
    SlipHeader h;
    h.admissionNumber = kAdmission;
    h.hospNum = kHospNum;
    h.formType = formType;
    h.accountBox = QStringLiteral("1003");
    h.hospNumBox = kHospNum;
    h.originalRoom = QStringLiteral(" W102 ");
    h.postingDate = QDate(2026, 3, 4);
    h.orDate = QDate(2026, 3, 5);
    return h;
}

// Rows start at 1 and row 0 stays empty. The mix covers the paths of a save in entry mode: a plain
// charge, a doctor's fee that brings a VAT line with it, and a credit. It therefore makes three
// posted lines but four rows in the table.
Lines threeLines()
{
    Lines lines{};
    lines[1] = slipLine("LB", "LB001", "", "250.00");
    lines[2] = slipLine("MD", "101", "", "100.00", "P", "F");
    lines[3] = slipLine("PY", "", "", "50.00", "C");
    return lines;
}

// A second workstation: logs in to the folder, waits for the other, saves `count` slips of one
// line each and prints their numbers. Arguments: folder, settings folder, count, meeting folder.
int slipWorker(const QStringList& args)
{
    // Each way of failing has its own exit code, so a failed run tells how far the worker got: 2
    // for arguments, 4 for the login, 5 for a save, 6 for the meeting file, 7 for a partner that
    // never came.
    if (args.size() < 4)
        return 2;
    startuptest::TemporarySettings settings(args.at(1));
    if (!startuptest::startSession(args.at(0), QStringLiteral("1001")).started)
        return 4;
    // The meeting folder works as a starting gate. Each worker leaves a file named after its
    // process id, so two workers cannot overwrite each other's, and goes on once two such files
    // exist. Without it one process could finish all its saves before the other had logged in, and
    // the numbers would never be contended for.
    QDir meeting(args.at(3));
    QFile ready(meeting.filePath(QStringLiteral("ready-%1").arg(QCoreApplication::applicationPid())));
    if (!ready.open(QIODevice::WriteOnly))
        return 6;
    ready.close();
    // The limit keeps a worker from hanging for good when its partner dies before it reaches the
    // gate.
    QDeadlineTimer deadline(60000);
    while (meeting.entryList({QStringLiteral("ready-*")}, QDir::Files).size() < 2) {
        if (deadline.hasExpired())
            return 7;
        QThread::msleep(5);
    }
    QTextStream out(stdout);
    // A single charge line without a doctor's fee gives exactly one row per slip, which lets the
    // test compare the row count with the number of slips.
    Lines lines{};
    lines[1] = slipLine("LB", "LB001", "", "250.00");
    db::Connection connection = ModORVA::LoginConnection();
    try {
        // Each pass is a slip and a transaction of its own, so the two processes can interleave
        // between any two slips. The printed number is the one the save returned, not one read
        // back from the table.
        for (int i = 0; i < args.at(2).toInt(); ++i)
            out << SaveChargeSlip(connection, header(), lines, QStringLiteral("0"), QStringLiteral("1001")).slipNumber
                << '\n';
    } catch (const db::Error& e) {
        // The error text goes to the error stream, so it does not mix with the slip numbers on
        // standard output.
        QTextStream(stderr) << e.Description() << '\n';
        return 5;
    }
    out.flush();
    connection.Close();
    return 0;
}

}  // namespace

// The name given here is the one runWorkers is called with in twoWorkstationsDrawDistinctSlips;
// the two must stay the same.
ORVA_TEST_WORKER(transactionslips, slipWorker)

// The charge slip's values, its save as one transaction, the doctor-fee deletion, the loyalty
// redemption and the rules of the line entry that need no window.
class TstTransactionSave : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // Counts every row of the admission in the daily bill, VAT rows included, so a full save of
    // threeLines adds four.
    int lineCount(const QString& idNum)
    {
        return m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = ?"), {idNum})
            .toInt();
    }
    // The counter holds the last number drawn. It stands at 1522 in a fresh session, which is why
    // the first slip saved is C1523AR and why 1522 afterwards means that no number was used up.
    qint64 slipCounter()
    {
        return m_session->value(QStringLiteral("SELECT LastChargeSlipNumber FROM Billing.tbBillChargeSlip"))
            .toLongLong();
    }
    // User and status are joined into one text so that a single comparison notices a change in
    // either. Without ifnull an empty user would make the whole text null and hide a change of
    // status.
    QString receivableStamp()
    {
        return m_session
            ->value(QStringLiteral(
                        "SELECT ifnull(LastUpdateUser, '') || AccountStatus FROM Billing.tbOrvaMaster WHERE IDNum = ?"),
                    {kAdmission})
            .toString();
    }

private slots:
    // Qt Test calls this before every test function and before every data row, so rows inserted or
    // counters moved by one test are not seen by the next.
    void init()
    {
        m_session = std::make_unique<PatientSession>();
        // A failed check here makes Qt Test skip the test function, so no test runs on a session
        // that did not start.
        QVERIFY(m_session->started());
    }
    // The old session has to go before init builds the next one: the assignment there constructs
    // the new object first, and without this reset two sessions would exist side by side for a
    // moment. It also runs after a test that failed.
    void cleanup() { m_session.reset(); }

    // ---- the values ---------------------------------------------------------------------

    void chargeLineValues_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<Line>("entered");
        QTest::addColumn<bool>("arDisburse");
        QTest::addColumn<bool>("allowManual");
        QTest::addColumn<bool>("manualOR");
        QTest::addColumn<QString>("accountBox");
        QTest::addColumn<QString>("values");
        // The plain case: no document number was entered, so the slip number stands in its place,
        // the amount goes out as typed and the account is the one from the box.
        QTest::newRow("entry") << kEntryMode << slipLine("LB", "LB001", "", "150.00") << false << false << false
                               << "1003"
                               << "I|100038|00008041|C9|LB|LB001|1|150.00|1001|W102|D|AR-LB||1003|||||";
        // A correction keeps the document number of the line, turns the sign of the amount, marks
        // the entry ADJ instead of AR and sends COL16 whatever the account box holds. The amount
        // is written anew as a number, so 150.00 becomes -150 without decimals.
        QTest::newRow("correction") << kCorrectionMode << slipLine("LB", "LB001", "R77", "150.00") << false << false
                                    << false << "1003"
                                    << "I|100038|00008041|R77|LB|LB001|1|-150|1001|W102|D|ADJ-LB||COL16|||||";
        // A fraction loses its leading zero as well: 0.50 goes out as -.5 and not as -0.5.
        QTest::newRow("correction of a half")
            << kCorrectionMode << slipLine("LB", "LB001", "R77", "0.50") << false << false << false << "1003"
            << "I|100038|00008041|R77|LB|LB001|1|-.5|1001|W102|D|ADJ-LB||COL16|||||";
        QTest::newRow("correction 12.50")
            << kCorrectionMode << slipLine("LB", "LB001", "R77", "12.50") << false << false << false << "1003"
            << "I|100038|00008041|R77|LB|LB001|1|-12.5|1001|W102|D|ADJ-LB||COL16|||||";
        // In entry mode too a credit line goes to COL16, although the account box is filled.
        QTest::newRow("company payment") << kEntryMode << slipLine("CP", "", "", "99.00", "C") << false << false
                                         << false << "1003"
                                         << "I|100038|00008041|C9|CP||1|99.00|1001|W102|C|AR-CP||COL16|||||";
        // A box that holds only blanks counts as empty, and the hospital number takes its place.
        QTest::newRow("personal account")
            << kEntryMode << slipLine("LB", "LB001", "", "1.00") << false << false << false << "  "
            << "I|100038|00008041|C9|LB|LB001|1|1.00|1001|W102|D|AR-LB||00008041|||||";
        // Disbursement fills the 17th value with AR and the 18th with the posting date. The next
        // row is the same line without the tick, and both values stay empty.
        QTest::newRow("FP disbursed") << kEntryMode << slipLine("FP", "", "", "10.00") << true << false << false
                                      << "1003"
                                      << "I|100038|00008041|C9|FP||1|10.00|1001|W102|D|AR-FP||1003|||AR|03/04/2026|";
        QTest::newRow("FP unticked") << kEntryMode << slipLine("FP", "", "", "10.00") << false << false << false
                                     << "1003"
                                     << "I|100038|00008041|C9|FP||1|10.00|1001|W102|D|AR-FP||1003|||||";
        // With manual allowed, the AR mark and date are also set on a line that is not FP.
        QTest::newRow("any line with manual")
            << kEntryMode << slipLine("LB", "LB001", "", "10.00") << true << true << false << "1003"
            << "I|100038|00008041|C9|LB|LB001|1|10.00|1001|W102|D|AR-LB||1003|||AR|03/04/2026|";
        // The manual OR date is the 19th and last value and does not depend on the AR mark before
        // it.
        QTest::newRow("manual OR") << kEntryMode << slipLine("LB", "LB001", "", "10.00") << false << false << true
                                   << "1003"
                                   << "I|100038|00008041|C9|LB|LB001|1|10.00|1001|W102|D|AR-LB||1003|||||03/05/2026";
    }
    void chargeLineValues()
    {
        QFETCH(QString, formType);
        QFETCH(Line, entered);
        QFETCH(bool, arDisburse);
        QFETCH(bool, allowManual);
        QFETCH(bool, manualOR);
        QFETCH(QString, accountBox);
        QFETCH(QString, values);
        SlipHeader h = header(formType);
        h.arDisburse = arDisburse;
        h.allowManual = allowManual;
        h.manualOR = manualOR;
        h.accountBox = accountBox;
        // The test makes the choice of reference itself: the line's own document number if it has
        // one, else C9 in the place of a drawn slip number. The call is written with its namespace
        // because the test slot of the same name would otherwise hide the function.
        const QStringList sent = ledger::entry::chargeLineValues(
            h, entered, entered[kDocNum].isEmpty() ? QStringLiteral("C9") : entered[kDocNum], QStringLiteral("1001"));
        // The procedure takes its values by position, so an extra or lost empty value would shift
        // all that follow. The count is checked first because that is hard to see in a row of
        // bars.
        QCOMPARE(sent.size(), 19);
        QCOMPARE(sent.join(QLatin1Char('|')), values);
    }

    void vatAmount_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("vat");
        // The expected figures fit a net amount rounded to two decimals before the tax is taken:
        // 100 / 1.12 is 89.2857, rounded to 89.29, and 12 percent of that is 10.7148. Without the
        // rounding it would be 10.7143. The blank in front belongs to the text that is sent.
        QTest::newRow("100") << 100.0 << " 10.7148";
        QTest::newRow("500") << 500.0 << " 53.5716";
        QTest::newRow("560") << 560.0 << " 60";
        QTest::newRow("0") << 0.0 << " 0";
    }
    void vatAmount()
    {
        QFETCH(double, amount);
        QFETCH(QString, vat);
        QCOMPARE(vatAmountText(amount), vat);
        // This part uses a fixed fee of 100.00 and gives the same result for every data row. The
        // VAT line carries the doctor's code under VT, but its reference stays empty, so it cannot
        // be found by slip number.
        Line fee = slipLine("MD", "101", "", "100.00", "P", "F");
        QCOMPARE(vatLineValues(header(), fee, QStringLiteral("1001")).join(QLatin1Char('|')),
                 QStringLiteral("I|100038|00008041||VT|101|1| 10.7148|1001||P||"));
    }

    void postingFilter_data()
    {
        QTest::addColumn<Line>("entered");
        QTest::addColumn<bool>("posted");
        // The rows show the rule from both sides: a line needs a code that is not blank, and
        // either an amount other than zero or the doctor's mark P. Text that is no number reads as
        // zero and so drops out, unless the line is marked P.
        QTest::newRow("amount") << slipLine("LB", "LB001", "", "1.00") << true;
        QTest::newRow("zero") << slipLine("LB", "LB001", "", "0.00") << false;
        QTest::newRow("zero P") << slipLine("MD", "101", "", "0.00", "P") << true;
        QTest::newRow("no code") << slipLine(" ", "LB001", "", "5.00") << false;
        QTest::newRow("letters read 0") << slipLine("LB", "LB001", "", "ABC") << false;
    }
    void postingFilter()
    {
        QFETCH(Line, entered);
        QFETCH(bool, posted);
        QCOMPARE(isPostedLine(entered), posted);
    }

    void totalAndCheck()
    {
        Lines lines{};
        lines[1] = slipLine("LB", "LB001", "", "300.00");
        lines[2] = slipLine("PY", "", "", "100.00", "C");
        // The charge adds and the credit takes off: 300 - 100 = 200.
        QCOMPARE(computeEntryTotal(lines).toPlain(2), QStringLiteral("200.00"));
        // The doctor's line counts by its group: with F its 50 is added to 200 and gives 250, with
        // S it is taken off and gives 150.
        lines[3] = slipLine("MD", "101", "", "50.00", "P", "F");
        QCOMPARE(computeEntryTotal(lines).toPlain(2), QStringLiteral("250.00"));
        lines[3][kLgrp] = QStringLiteral("S");
        QCOMPARE(computeEntryTotal(lines).toPlain(2), QStringLiteral("150.00"));

        // The total and the check are separate rules. A slip with credits and empty rows passes,
        // because the check looks at single lines and not at their sum.
        QVERIFY(!checkLineAmounts(lines));
        lines[4] = slipLine("MD", "102", "", "0.00", "P");
        QVERIFY(!checkLineAmounts(lines));  // a doctor's line of 0 passes
        // The same zero that passed on the doctor's line is refused on an exam, and the refusal
        // names the row so that the window can go there. Rows 1 to 4 stay in place to show that
        // the first bad line is found and not simply the first line.
        lines[5] = slipLine("XR", "XR001", "", "0.00");
        std::optional<LineRefusal> refusal = checkLineAmounts(lines);
        QVERIFY(refusal);
        QCOMPARE(refusal->row, 5);
        QCOMPARE(refusal->message, QStringLiteral("Enter the quantity for the exam XR001."));
        lines[5][kAmount] = QStringLiteral("-5");
        QCOMPARE(checkLineAmounts(lines)->message,
                 QStringLiteral("You are not allowed to enter a negative amount for the exam.XR001."));
    }

    // A quantity the key filter lets through but that is no number, and a line whose amount a
    // Currency cannot hold, stop the save in the window; the product never leaves an old amount.
    void lineBeyondTheCurrencyRangeIsRefused()
    {
        Lines lines{};
        lines[1] = slipLine("LB", "LB001", "", "300.00");
        lines[1][kPrice] = QStringLiteral("100.00");
        lines[1][kQuantity] = QStringLiteral("3");
        // The amount is worked out from price and quantity and written into the same line: 100.00
        // times 3 gives 300.00.
        computeLineAmount(lines[1]);
        QCOMPARE(lines[1][kAmount], QStringLiteral("300.00"));
        QVERIFY(!checkLineAmounts(lines));

        // The product is far beyond what a Currency holds. The call throws, and the amount must be
        // empty afterwards: if the 300.00 from the step before stayed, the line would look valid
        // and be saved with a wrong amount.
        lines[1][kQuantity] = QStringLiteral("99999999999999999999");
        QVERIFY_THROWS_EXCEPTION(db::Error, computeLineAmount(lines[1]));
        QCOMPARE(lines[1][kAmount], QString());
        // An amount set directly, without the multiplication, meets the range check as well, this
        // time as a refusal with a message and not as an exception.
        lines[1][kAmount] = QStringLiteral("10000000000000000000000.00");
        QCOMPARE(checkLineAmounts(lines)->message, QStringLiteral("The amount of the exam LB001 is too large."));

        // The amount is made valid again so that only the quantity can cause the refusals below.
        lines[1][kAmount] = QStringLiteral("300.00");
        for (const char* quantity : {"1.2.3", "+", "-", "1-2"}) {
            QVERIFY(!isQuantityText(QString::fromLatin1(quantity)));
            lines[1][kQuantity] = QString::fromLatin1(quantity);
            QCOMPARE(checkLineAmounts(lines)->message, QStringLiteral("Input quantity."));
        }
        // A sign in front and one decimal point are fine in a quantity; only a misplaced or
        // repeated one, or a sign with no digits, is refused.
        QVERIFY(isQuantityText(QStringLiteral("-2")));
        QVERIFY(isQuantityText(QStringLiteral("1.5")));
    }

    void routing_data()
    {
        QTest::addColumn<QString>("withItems");  // "null" for none
        QTest::addColumn<QString>("drCr");
        QTest::addColumn<QString>("revenue");
        // The route is packed into one text to compare all results at once: "01 2" means item not
        // skipped, price skipped, go to column 2. Two dashes mean that the flags are to be left as
        // they are.
        QTest::addColumn<QString>("route");  // skipItem skipPrice column
        QTest::newRow("with items") << "Y"
                                    << "D"
                                    << "CS"
                                    << "00 2";
        QTest::newRow("doctor") << "N"
                                << "P"
                                << "MD"
                                << "00 2";
        QTest::newRow("company") << "N"
                                 << "C"
                                 << "CP"
                                 << "00 2";
        // With the same D mark and no items, the code decides: XR keeps the item column and skips
        // the price, while RB in the next row skips the item and lands one column further, on 3.
        QTest::newRow("exam section") << "N"
                                      << "D"
                                      << "XR"
                                      << "01 2";
        QTest::newRow("other") << "N"
                               << "D"
                               << "RB"
                               << "10 3";
        // A missing answer is not the same as N: the column is still given, but changesFlags is
        // false and the caller's flags must not be overwritten.
        QTest::newRow("unsaid") << "null"
                                << "D"
                                << "MS"
                                << "-- 2";
    }
    void routing()
    {
        QFETCH(QString, withItems);
        QFETCH(QString, drCr);
        QFETCH(QString, revenue);
        QFETCH(QString, route);
        const std::optional<QString> items = withItems == QLatin1String("null") ? std::nullopt
                                                                                : std::optional<QString>(withItems);
        // The flags are read only when changesFlags is true; a bool passed to QString::number
        // prints as 0 or 1.
        const RevenueRoute r = routeAfterRevenue(items, drCr, revenue);
        const QString shown = (r.changesFlags ? QString::number(r.skipItem) + QString::number(r.skipPrice)
                                              : QStringLiteral("--"))
                              + QLatin1Char(' ') + QString::number(r.column);
        QCOMPARE(shown, route);
    }

    void nextCellAndLimit()
    {
        SkipFlags skip = initialSkipFlags();
        NextCell n = nextEntryCell(skip, 1, kDeptCode);
        QCOMPARE(n.col, int(kItemCode));
        n = nextEntryCell(skip, 1, kDocNum);
        QCOMPARE(n.col, int(kQuantity));  // Description and Price skipped
        // The account is the last column of a row, so the next cell is column 1 of the row below.
        // On the last line there is none: the cell stays where it is and limitReached tells the
        // caller so.
        n = nextEntryCell(skip, 3, kAccount);
        QCOMPARE(n.row, 4);
        QCOMPARE(n.col, 1);
        n = nextEntryCell(skip, kLastLine, kAccount);
        QVERIFY(n.limitReached);
        QCOMPARE(n.row, kLastLine);
        QCOMPARE(n.col, int(kAccount));
        // The key filter depends on the column: a minus sign passes in column 2 and a letter does
        // not, while column 0 takes letters.
        QVERIFY(keyPasses(2, QLatin1Char('-')));
        QVERIFY(!keyPasses(2, QLatin1Char('A')));
        QVERIFY(keyPasses(0, QLatin1Char('A')));
        // Reading a cell stops at the first character that does not belong to the number and keeps
        // what came before it, so 12A counts as 12 and not as an error.
        QCOMPARE(cellValue(QStringLiteral("12A")), 12.0);
    }

    // ---- the save ------------------------------------------------------------------------

    // One number for the slip, every statement inside one transaction, the VAT after its fee
    // line, the receivable update last.
    void saveIsOneTransaction()
    {
        // Drops what was recorded so far; otherwise earlier statements could stand before the
        // BEGIN that is expected first.
        m_session->forget();
        db::Connection connection = ModORVA::LoginConnection();
        const int before = lineCount(kAdmission);
        const SlipResult result = SaveChargeSlip(connection, header(), threeLines(), QStringLiteral("1"),
                                                 QStringLiteral("1001"));
        QCOMPARE(result.posted, 3);
        QCOMPARE(result.slipNumber, QStringLiteral("C1523AR"));
        const QStringList writes = m_session->writes();
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("COMMIT"));
        // First and last statement alone would not show a commit and a new BEGIN in between, so
        // the number of BEGINs is checked too.
        QCOMPARE(writes.count(QStringLiteral("BEGIN")), 1);
        // Keeps only the procedure calls and leaves out BEGIN, COMMIT and the write that moves the
        // slip counter. The order of the calls is kept, and the indexes below rely on it.
        QStringList calls;
        for (const QString& w : writes)
            if (w.contains(QLatin1String("..sp")))
                calls << w;
        // Three charge lines, one VAT line for the doctor's fee and one receivable update.
        QCOMPARE(calls.size(), 5);
        QVERIFY2(calls[0].startsWith(QLatin1String("BILLING..sp_ORVA_SaveCharges(I, 100038, 00008041, C1523AR, LB,")),
                 qPrintable(calls[0]));
        QVERIFY2(calls[1].contains(QLatin1String("C1523AR, MD, 101")), qPrintable(calls[1]));
        // Two blanks stand before 10.7148: one from the separator of the recorded call and one
        // from the amount text itself. The empty fourth value shows that the VAT line does not
        // carry the slip number.
        QCOMPARE(calls[2],
                 QStringLiteral(
                     "BILLING..sp_ORVA_SaveDoctor_Vat(I, 100038, 00008041, , VT, 101, 1,  10.7148, 1001, , P, , )"));
        QVERIFY2(calls[3].contains(QLatin1String("C1523AR, PY")), qPrintable(calls[3]));
        // The status given to the save arrives here as the second value, between the admission and
        // the user.
        QCOMPARE(calls[4], QStringLiteral("Billing..spOrva_UpdateReceivableInfo(100038, 1, 1001)"));
        QCOMPARE(lineCount(kAdmission), before + 4);
        QCOMPARE(slipCounter(), 1523);
    }

    void correctionKeepsItsNumbersAndHasNoVat()
    {
        // The same MD fee would bring a VAT line in entry mode, so its absence below is due to the
        // correction mode and not to the kind of line.
        Lines lines{};
        lines[1] = slipLine("MD", "101", "C1481AR", "100.00", "P", "F");
        m_session->forget();
        db::Connection connection = ModORVA::LoginConnection();
        const SlipResult result = SaveChargeSlip(connection, header(kCorrectionMode), lines, QStringLiteral("0"),
                                                 QStringLiteral("1001"));
        QCOMPARE(result.posted, 1);
        // A correction refers to the number already on its line, so none is drawn: the result is
        // empty and the counter is not even written to.
        QVERIFY(result.slipNumber.isEmpty());
        QVERIFY(!m_session->writes().join(QLatin1Char(' ')).contains(QLatin1String("Vat")));
        QVERIFY(!m_session->writes().join(QLatin1Char(' ')).contains(QLatin1String("tbBillChargeSlip")));
        QCOMPARE(slipCounter(), 1522);
    }

    // Without a drawer of its own the slip draws its number on the connection it was given,
    // inside its transaction: a slip saved on another connection than the login one waits for
    // no other lock, and rolled back it gives its number back.
    void theNumberIsDrawnOnTheSlipsOwnConnection()
    {
        // This is a connection apart from the login one, and the recorder listens to the login
        // connection. That is what makes the empty list of writes at the end of the test
        // meaningful.
        db::Connection own = m_session->connection();
        m_session->forget();
        Lines refused = threeLines();
        // The text has to get past the posting filter to reach the database. ABC reads as zero,
        // which only a line marked P survives. It is the last line, so the number and two charge
        // lines are already written when the error comes.
        refused[3][kAmount] = QStringLiteral("ABC");
        refused[3][kDrCr] = QStringLiteral("P");  // posted although it reads 0: the database refuses the text
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 SaveChargeSlip(own, header(), refused, QStringLiteral("0"), QStringLiteral("1001")));
        // The number 1523 had been drawn inside the failed transaction, and the rollback returned
        // it. The next save therefore gets C1523AR again and no gap appears.
        QCOMPARE(slipCounter(), 1522);
        const SlipResult result = SaveChargeSlip(own, header(), threeLines(), QStringLiteral("0"),
                                                 QStringLiteral("1001"));
        QCOMPARE(result.slipNumber, QStringLiteral("C1523AR"));
        QCOMPARE(slipCounter(), 1523);
        // Three and not four: the VAT row is stored as well, but without the slip number it does
        // not match this condition.
        QCOMPARE(
            m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = 'C1523AR'"))
                .toInt(),
            3);
        // Nothing at all was written through the login connection, not even the step of the
        // counter.
        QCOMPARE(m_session->writes(), QStringList());
    }

    void emptyGridWritesNothing()
    {
        // A zero amount without the doctor's mark is not posted, so the slip has no line left
        // although its first row is filled. Nothing posted also means that no number is drawn and
        // no receivable is updated.
        Lines lines{};
        lines[1] = slipLine("LB", "LB001", "", "0.00");
        m_session->forget();
        db::Connection connection = ModORVA::LoginConnection();
        const SlipResult result = SaveChargeSlip(connection, header(), lines, QStringLiteral("0"),
                                                 QStringLiteral("1001"));
        QCOMPARE(result.posted, 0);
        QCOMPARE(slipCounter(), 1522);
        // Only procedure calls are ruled out; a BEGIN and COMMIT with nothing between them would
        // pass.
        QVERIFY(!m_session->writes().join(QLatin1Char(' ')).contains(QLatin1String("..sp")));
    }

    // A failure at any statement leaves no line, no VAT line, no receivable change and the
    // slip counter as it was.
    void failureRollsTheSlipBack_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("occurrence");
        // The rows follow the order of the save, from the first write to the COMMIT itself. The
        // later the failure, the more has to be undone; in the last row everything is.
        QTest::newRow("slip number") << "tbBillChargeSlip" << 1;
        QTest::newRow("first line") << "sp_ORVA_SaveCharges" << 1;
        QTest::newRow("VAT line") << "sp_ORVA_SaveDoctor_Vat" << 1;
        QTest::newRow("receivable") << "spOrva_UpdateReceivableInfo" << 1;
        QTest::newRow("commit") << "COMMIT" << 1;
    }
    void failureRollsTheSlipBack()
    {
        QFETCH(QString, statement);
        const int before = lineCount(kAdmission);
        const QString stamp = receivableStamp();
        // Set after the starting values are read, so that the failure can only hit the save.
        m_session->recorder().failOn(statement);
        db::Connection connection = ModORVA::LoginConnection();
        QVERIFY_THROWS_EXCEPTION(
            db::Error, SaveChargeSlip(connection, header(), threeLines(), QStringLiteral("2"), QStringLiteral("1001")));
        // The connection is the shared login connection. If a failed save left its transaction
        // open, the next work on it would become part of that transaction.
        QVERIFY(!connection.InTransaction());
        QCOMPARE(lineCount(kAdmission), before);
        QCOMPARE(receivableStamp(), stamp);
        QCOMPARE(slipCounter(), 1522);
    }

    // A line the database refuses (an amount that is no number) takes the whole slip back.
    void hostileLineWritesNothing()
    {
        Lines lines = threeLines();
        // The text begins with 1 and carries an SQL statement. It has to travel as a value and be
        // refused as one; the statement inside must have no effect.
        lines[3][kAmount] = QStringLiteral("1'; DELETE FROM Billing.tbBillDailyBill; --");
        lines[3][kDrCr] = QStringLiteral("P");  // posted although it reads 1: the database refuses the text
        const int before = lineCount(kAdmission);
        // The whole table is counted as well, because the DELETE in the text names no admission
        // and would also take the rows of others.
        const int all = m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill")).toInt();
        db::Connection connection = ModORVA::LoginConnection();
        QVERIFY_THROWS_EXCEPTION(
            db::Error, SaveChargeSlip(connection, header(), lines, QStringLiteral("0"), QStringLiteral("1001")));
        QCOMPARE(lineCount(kAdmission), before);
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill")).toInt(), all);
    }

    void twoWorkstationsDrawDistinctSlips()
    {
        constexpr int kEach = 40;
        // The workers are separate processes and need a database in a folder that both can open,
        // so this test builds its own and does not use m_session.
        testsupport::TestDatabase database(true);
        // Without this login the workers could not start their session as user 1001 and would end
        // with code 4.
        startuptest::giveLogin(database, QStringLiteral("1001"));
        startuptest::TemporarySettings settings;
        QTemporaryDir meeting;
        // The four arguments must come in the order slipWorker reads them: database folder,
        // settings folder, count, meeting folder.
        const testsupport::WorkerRun run = testsupport::runWorkers(
            QStringLiteral("transactionslips"),
            {database.folder(), settings.folder(), QString::number(kEach), meeting.path()});
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        // The set drops duplicates, so a number handed out twice would leave fewer than 80 of the
        // 2 times 40 printed.
        const QSet<QString> numbers(run.lines.begin(), run.lines.end());
        QCOMPARE(numbers.size(), 2 * kEach);
        // Checks the stored rows too, not only what the workers printed. The condition leaves out
        // the older lines of the admission. It compares text, which works here because the 80
        // numbers run from 1523 to 1602 and all have four digits.
        db::Recordset rs = database.connection().Execute(
            QStringLiteral("SELECT count(DISTINCT RefNum) AS n, count(*) AS c FROM Billing.tbBillDailyBill WHERE IDNum "
                           "= ? AND UserID = '1001' AND RefNum >= 'C1523AR'"),
            {kAdmission});
        // Both counts must be 80: fewer distinct numbers would mean a shared slip, fewer rows a
        // lost one.
        QCOMPARE(rs.Fields(QStringLiteral("n")).toInt(), 2 * kEach);
        QCOMPARE(rs.Fields(QStringLiteral("c")).toInt(), 2 * kEach);
    }

    // ---- doctors and loyalty --------------------------------------------------------------

    void paidDoctorStopsEveryDeletion()
    {
        // 100037 holds fees of 104 (paid, receipt OR-0045512) and nobody else; add 101's.
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, DrCr) "
                                       "VALUES ('100037', 'MD', '101', 500, 'P')"));
        // The unpaid doctor stands first and the paid one second. That order matters: a deletion
        // that checked each doctor only when it came to him would already have removed 101 before
        // it found 104.
        Lines lines{};
        lines[1] = slipLine("MD", "101", "", "0.00", "P");
        lines[2] = slipLine("SU", "104", "", "0.00", "P");
        const int before = lineCount(QStringLiteral("100037"));
        db::Connection connection = ModORVA::LoginConnection();
        const DoctorDeletion stopped = DeleteDoctorTransactions(connection, QStringLiteral("100037"), lines);
        QVERIFY(stopped.deleted.isEmpty());
        QCOMPARE(stopped.paidDoctor, QStringLiteral("104"));
        QCOMPARE(stopped.receipt, QStringLiteral("OR-0045512"));
        QCOMPARE(lineCount(QStringLiteral("100037")), before);  // 101 was not deleted either

        lines[2] = slipLine("EE", "104", "", "0.00", "P");  // no deletion code: passed over
        lines[3] = slipLine("MD", "101", "", "0.00", "P");  // named twice, deleted once
        // The refused attempt was made on the same connection, so the record is cleared to show
        // only the second one.
        m_session->forget();
        const DoctorDeletion done = DeleteDoctorTransactions(connection, QStringLiteral("100037"), lines);
        QCOMPARE(done.deleted, QStringList{QStringLiteral("101")});
        QCOMPARE(m_session->writes(),
                 (QStringList{QStringLiteral("BEGIN"),
                              QStringLiteral("BILLING..spBilling_DeleteDoctorTransaction(100037, 101, I)"),
                              QStringLiteral("COMMIT")}));
        QCOMPARE(lineCount(QStringLiteral("100037")), before - 1);
        // The payments are looked up by a read, which the list of writes does not hold, so the
        // full trace is searched for the in-patient table.
        QVERIFY(m_session->trace().join(QLatin1Char(' ')).contains(QLatin1String("BILLING..BillingOthersSOA")));
    }

    void loyaltyCreditAndDeductionAreOne()
    {
        db::Connection connection = ModORVA::LoginConnection();
        const db::Currency bill = ComputeLoyaltyBill(connection, kAdmission);
        QCOMPARE(bill.toPlain(2), QStringLiteral("3050.00"));  // 4800 + 250 - 2000
        const int before = lineCount(kAdmission);
        m_session->forget();
        PostLoyaltyRedemption(connection, {kAdmission, kHospNum, QStringLiteral("W102")}, kDoctorsLoyalty,
                              QStringLiteral("DL-0105"), *db::Currency::parse("300.00"), QStringLiteral("1001"));
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        // The credit comes directly after BEGIN, as a line of code DL with the card number as its
        // item and no reference.
        QCOMPARE(m_session->writes().at(1),
                 QStringLiteral(
                     "BILLING..sp_ORVA_SaveCharges(I, 100038, 00008041, , DL, DL-0105, 1, 300.00, 1001, W102, C, , )"));
        QCOMPARE(lineCount(kAdmission), before + 1);
        // The 500 left is the balance after the first redemption of 300, so the card held 800
        // before.
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT CAST(Points AS REAL) FROM Billing.tbDoctorsLoyaltyCard WHERE CardNo = 'DL-0105'"))
                     .toDouble(),
                 500.0);

        // More points than the card holds: the deduction is refused and the credit goes with it.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 PostLoyaltyRedemption(connection, {kAdmission, kHospNum, QStringLiteral("W102")},
                                                       kDoctorsLoyalty, QStringLiteral("DL-0105"),
                                                       *db::Currency::parse("900.00"), QStringLiteral("1001")));
        QCOMPARE(lineCount(kAdmission), before + 1);
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT CAST(Points AS REAL) FROM Billing.tbDoctorsLoyaltyCard WHERE CardNo = 'DL-0105'"))
                     .toDouble(),
                 500.0);
    }

    // ---- the look-up ----------------------------------------------------------------------

    void rateClassPrice_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rateClass");
        QTest::addColumn<QString>("written");  // item | description | price | flag
        // The last part tells whether the price may be typed. In these rows it is Y exactly when
        // the price found is zero, whether the rate class is empty, unknown or really priced at
        // zero.
        QTest::newRow("XR class C") << "XR"
                                    << "XR001"
                                    << "C"
                                    << "XR001|CHEST PA|438.00|N";
        QTest::newRow("XR class A") << "XR"
                                    << "XR001"
                                    << "A"
                                    << "XR001|CHEST PA|350.00|N";
        QTest::newRow("no rate class") << "XR"
                                       << "XR001"
                                       << ""
                                       << "XR001|CHEST PA|0.00|Y";
        // The class is compared with its case: C gives 438.00 for this exam, while c finds no rate
        // and leaves the price to be typed.
        QTest::newRow("lower-case class") << "XR"
                                          << "XR001"
                                          << "c"
                                          << "XR001|CHEST PA|0.00|Y";
        // This code comes from the other revenue of the section and not from its exam list, and it
        // still gets the price of its class.
        QTest::newRow("other revenue of XR") << "XR"
                                             << "XRF02"
                                             << "H"
                                             << "XRF02|X-RAY READING FEE|180.00|N";
        QTest::newRow("EL: other revenue only") << "EL"
                                                << "EL001"
                                                << "B"
                                                << "EL001|ELECTROENCEPHALOGRAM (EEG)|2750.00|N";
        QTest::newRow("zero price") << "SD"
                                    << "SD001"
                                    << "A"
                                    << "SD001|MEDICINES - MAINTENANCE|0.00|Y";
    }
    void rateClassPrice()
    {
        QFETCH(QString, section);
        QFETCH(QString, code);
        QFETCH(QString, rateClass);
        QFETCH(QString, written);
        QString typed = code;
        const std::optional<LookedUpItem> item = lookUpExamOrRevenue(*ModORVA::gCodeSearch, typed, section, rateClass);
        QVERIFY(item);
        Line l;
        l[kDeptCode] = section;
        writeLookedUpItem(l, *item);
        QCOMPARE(QStringList({l[kItemCode], l[kDescription], l[kPrice], l[kPriceTyping]}).join(QLatin1Char('|')),
                 written);
    }

    // "No current record" retries once with an empty text and then gives up; other errors pass.
    void noCurrentRecordRetryEnds()
    {
        QStringList tried;
        QString typed = QStringLiteral("XR0");
        // Notes each text it is called with and fails every time. This proves both the limit of
        // two tries and that the second one uses an empty text.
        auto always = [&tried](const QString& t) -> bool {
            tried << t;
            throw db::Error(QStringLiteral("No current record."), {}, 3021);
        };
        // A second failure of this kind ends in false and not in an exception. The caller's text
        // is left empty, because it is changed in place.
        QVERIFY(!searchWithRetry(always, typed));
        QCOMPARE(tried, (QStringList{QStringLiteral("XR0"), QString()}));
        QVERIFY(typed.isEmpty());

        tried.clear();
        typed = QStringLiteral("XR0");
        // Fails on the first call only, to show that a retry that finds something counts as
        // success.
        auto once = [&tried](const QString& t) -> bool {
            tried << t;
            if (tried.size() == 1)
                throw db::Error(QStringLiteral("No current record."), {}, 3021);
            return true;
        };
        QVERIFY(searchWithRetry(once, typed));
        QCOMPARE(tried.size(), 2);

        // This error differs in both text and number. It must come through at once, and the typed
        // text must stay as it was.
        auto other = [](const QString&) -> bool { throw db::Error(QStringLiteral("Timeout"), {}, 5); };
        typed = QStringLiteral("XR0");
        QVERIFY_THROWS_EXCEPTION(db::Error, searchWithRetry(other, typed));
        QCOMPARE(typed, QStringLiteral("XR0"));
    }

    // A consultation's doctors' payments are read from the out-patient table; an "SN" line names
    // its doctor.
    void aConsultationsPaidDoctorStopsTheDeletion()
    {
        // The payment is stored only in the out-patient table. If the deletion looked in the
        // in-patient one for this number, it would find no receipt and go on.
        m_session->exec(QStringLiteral("INSERT INTO Billing.OPBillingOthersSOA (IDNUM, DrCr, ItemID, Lgrp, RefNum, "
                                       "Amount) VALUES ('P004001', 'P', '105', 'S', 'OR-0099001', 500.00)"));
        Lines lines{};
        lines[1] = slipLine("SN", "105", "", "500.00", "P", "F");
        db::Connection connection = ModORVA::LoginConnection();
        const DoctorDeletion result = DeleteDoctorTransactions(connection, QStringLiteral("P004001"), lines);
        QCOMPARE(result.paidDoctor, QStringLiteral("105"));
        QCOMPARE(result.receipt, QStringLiteral("OR-0099001"));
        QVERIFY(result.deleted.isEmpty());
    }

    // An item in both the section's list and its other revenue is the other revenue's.
    void theOtherRevenueRecordWins()
    {
        // Puts the same code into the second list with another name and rate, so the result shows
        // its source: 410.00 comes from here, while the exam list has 350.00 for class A. The row
        // is gone with the session and does not disturb rateClassPrice.
        m_session->exec(QStringLiteral("INSERT INTO Build_File.tbCoOtherRevenue (RevenueID, ItemID, ItemName, RateA) "
                                       "VALUES ('XR', 'XR001', 'CHEST PA, READING INCLUDED', 410.00)"));
        QString typed = QStringLiteral("XR001");
        const std::optional<LookedUpItem> item = lookUpExamOrRevenue(*ModORVA::gCodeSearch, typed, QStringLiteral("XR"),
                                                                     QStringLiteral("A"));
        QVERIFY(item);
        Line l;
        l[kDeptCode] = QStringLiteral("XR");
        writeLookedUpItem(l, *item);
        QCOMPARE(QStringList({l[kItemCode], l[kDescription], l[kPrice]}).join(QLatin1Char('|')),
                 QStringLiteral("XR001|CHEST PA, READING INCLUDED|410.00"));
    }

    // The doctors' codes that get a VAT line and those whose lines name a doctor to delete are
    // two sets of their own.
    void doctorCodeSets_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("deletion");
        // Each loop stands for one relation between the two sets: in both, only for VAT, only for
        // deletion. An EE line is thus taxed but never names a doctor to delete, while SN is the
        // other way round.
        for (const char* both : {"MD", "AN", "OB", "SU"})
            QTest::newRow(both) << both << true << true;
        for (const char* vatOnly : {"EE", "EF", "PD", "RF"})
            QTest::newRow(vatOnly) << vatOnly << true << false;
        for (const char* deletionOnly : {"SN", "PU", "RV"})
            QTest::newRow(deletionOnly) << deletionOnly << false << true;
        QTest::newRow("LB") << "LB" << false << false;
    }
    void doctorCodeSets()
    {
        QFETCH(QString, code);
        QFETCH(bool, vat);
        QFETCH(bool, deletion);
        QCOMPARE(isDoctorFeeCode(code), vat);
        QCOMPARE(isDoctorDeletionCode(code), deletion);
    }

    // A consultation on an HMO's account takes the HMO's rates (class C), but at YVQ every
    // consultation takes class A.
    void outPatientRateClass_data()
    {
        QTest::addColumn<QString>("consultation");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("rateClass");
        // The first and the last row use the same consultation and differ only in the site, so the
        // change from C to A can only come from the site.
        QTest::newRow("HMO") << "P004001"
                             << "DEFAULT"
                             << "C";
        QTest::newRow("personal") << "P004003"
                                  << "DEFAULT"
                                  << "A";
        QTest::newRow("HMO at YVQ") << "P004001"
                                    << "YVQ"
                                    << "A";
    }
    void outPatientRateClass()
    {
        QFETCH(QString, consultation);
        QFETCH(QString, site);
        QFETCH(QString, rateClass);
        db::Connection connection = ModORVA::LoginConnection();
        // As in chargeLineValues, the namespace is needed because the slot has the same name.
        QCOMPARE(ledger::entry::outPatientRateClass(connection, consultation, site), rateClass);
    }

    void duplicateExam()
    {
        // A code in neither list gives an empty result and no exception, so callers have to test
        // it before they write the item.
        QString typed = QStringLiteral("NOSUCH");
        QVERIFY(!lookUpExamOrRevenue(*ModORVA::gCodeSearch, typed, QStringLiteral("XR"), QStringLiteral("A")));
        Lines lines{};
        // The same code stands under two sections on purpose, because a duplicate needs both
        // section and code to match. For row 1 its own entry is passed over and the LB line does
        // not count, and for US neither line matches although the code occurs twice.
        lines[1] = slipLine("XR", "XR001", "", "350.00");
        lines[2] = slipLine("LB", "XR001", "", "350.00");
        QVERIFY(isExamAlreadySelected(lines, 3, QStringLiteral("XR"), QStringLiteral("XR001")));
        QVERIFY(!isExamAlreadySelected(lines, 1, QStringLiteral("XR"), QStringLiteral("XR001")));  // its own line
        QVERIFY(!isExamAlreadySelected(lines, 3, QStringLiteral("US"), QStringLiteral("XR001")));
    }
};

// Registers the class with the shared test runner. The moc include that follows is needed because
// a class with Q_OBJECT is defined in this source file and not in a header.
ORVA_TEST_CLASS(TstTransactionSave)

#include "tst_transactionsave.moc"
