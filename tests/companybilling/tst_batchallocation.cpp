/*
 * Tests how a company's lump-sum receipt is spread over the hospital bills and doctors' fees of
 * one statement, from the arithmetic up to the stored lines. The first five test functions work on
 * BatchRow and DoctorFeeRow values in memory and need no session. The later ones run on a
 * PatientSession that init() makes afresh for every data row, and they drive either the window or
 * the functions behind it. Their common path is DumpBatchInvoice, which fills the clerk's work
 * tables, then LoadBatchDoctors and SaveBatchDoctors on the fees, then PostBatch, which writes the
 * lines. Dialog answers have to be scripted before the call that raises the dialog, and work rows
 * belong to a user, here mostly '1001'.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <memory>

#include "common/ctlGrid.h"
#include "companybilling/batchallocation.h"
#include "companybilling/frmBatchAllocation.h"
#include "companybilling/frmBatchInvoiceProf.h"
#include "companybilling/moddeposit.h"
#include "companybilling/windows.h"
#include "gridentry.h"
#include "layoutcheck.h"
#include "ledger/modledger.h"
#include "patientsfixture.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/modstatement.h"
#include "testregistry.h"
#include "uidriver.h"

using companybilling::BatchRow;
using companybilling::DoctorFeeRow;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

QString t(const char* s)
{
    return QString::fromLatin1(s);
}

// Makes a row as a freshly loaded statement has it: the hospital payment starts at the whole bill,
// so a row left untouched settles its bill in full. Tests that want a row to settle nothing have
// to set hbPayment to zero themselves. The name is built from the id ("PATIENT, 100261") and
// reappears in the refusal texts compared further down.
BatchRow patient(const char* id, const char* bill, const char* fee = "0.00")
{
    BatchRow row;
    row.idNum = t(id);
    row.name = t("PATIENT, ") + t(id);
    row.hospitalBill = t(bill);
    row.profFee = t(fee);
    row.discountPercent = row.taxPercent = t("0.00");
    row.hbPayment = t(bill);
    row.hbDiscount = row.hbTax = row.hbBalance = row.pfPayment = row.pfDiscount = row.pfTax = t("0.00");
    return row;
}

// Unlike patient(), the payment starts at zero, so a doctor takes part in a check or a posting
// only once a test enters an amount. Code and name are fixed; a test with two doctors renames one
// where the message has to tell them apart.
DoctorFeeRow doctor(const char* balance)
{
    DoctorFeeRow row;
    row.code = t("101");
    row.name = t("DR. A");
    row.balance = t(balance);
    row.discountPercent = row.taxPercent = t("0");
    row.payment = row.discount = row.tax = row.remaining = t("0.00");
    return row;
}

// The statement of the demo hospital: twelve admissions of PALAYAN FOODS, receipts OR700051
// (150,000.00 left), OR700052 (cancelled), OR700053 (wholly allocated).
constexpr const char* kInvoice = "00000035";

ctlGrid* gridOf(QWidget* w, const char* name)
{
    return testsupport::findControl<ctlGrid>(w, t(name));
}

// The control is dereferenced at once, so the name has to be that of an existing QLineEdit in the
// window.
QString box(QWidget* w, const char* name)
{
    return testsupport::findControl<QLineEdit>(w, t(name))->text();
}

// QLineEdit::setText emits no textEdited and works on read-only boxes too. Nothing is therefore
// triggered as if a user had typed, and the tests call the button's handler themselves afterwards.
void setBox(QWidget* w, const char* name, const QString& text)
{
    testsupport::findControl<QLineEdit>(w, t(name))->setText(text);
}

}  // namespace

// The batch allocation: the percentages, totals and checks of the patients' rows and of one
// admission's doctors as tables, the posting's order, then the window on the demo statement.
class tst_batchallocation : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // A NULL or text that is no number becomes 0. QCOMPARE on doubles is a relative comparison, so
    // an expected 0.0 is met by an exact zero and by nothing merely close to it.
    double scalar(const QString& sql) { return m_session->value(sql).toDouble(); }

    // Brings the window to the state in which it can allocate. Returns null when the window did
    // not open as a frmBatchAllocation, so callers check the pointer before use. The default
    // receipt has 150,000.00 left.
    frmBatchAllocation* openWithReceipt(const char* receipt = "OR700051")
    {
        auto* w = dynamic_cast<frmBatchAllocation*>(m_session->open(t("frmBatchAllocation")));
        if (!w)
            return nullptr;
        // The statement is loaded before the receipt is entered, the same order as in
        // loadAndReceiptChecks(), where the patient list stays disabled until a receipt is
        // accepted.
        setBox(w, "txtInvoiceNumber", t(kInvoice));
        w->cmdLoad_Click();
        setBox(w, "txtORNumber", t(receipt));
        w->cmdReceipt_Click();
        return w;
    }

    // Posts with Yes to the question; true when the success was shown.
    bool allocate(frmBatchAllocation* w, const QString& failure = {})
    {
        // The whole script is queued before the click, because the message boxes are answered
        // while cmdAllocate_Click() is still running.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(t("Are you sure you want to save the allocated entries?"), ui::Yes)
            .title(t("CONFIRMATION"));
        if (failure.isEmpty())
            dialogs.expectMessage(t("Lumpsum Payment has been successfully allocated!"), ui::OK).title(t("MESSAGE"));
        else
            dialogs.expectMessage(failure, ui::OK);
        w->cmdAllocate_Click();
        // Given a failure text the result is false even when exactly that message was shown, which
        // is why the refusal test wraps the call in a negation.
        return dialogs.verifyDone() && failure.isEmpty();
    }

private slots:
    // Qt Test calls this before every data row, so each row starts from its own session and no
    // posting carries over in m_session from one row to the next.
    void init()
    {
        const QByteArray name = QTest::currentTestFunction();
        // These functions touch neither database nor window, so they skip the cost of a session. A
        // test added here must not use m_session, which stays null, and a new test that needs no
        // session is listed here by its exact function name.
        if (name == "applyAndTotals" || name == "doctorFees" || name == "checks" || name == "postingOrder"
            || name == "everyBillReachesTheWorkRowsOnce")
            return;
        // The user is 1001, the UserID under which the window's work rows are looked up in the
        // queries below.
        m_session = std::make_unique<PatientSession>(t("1001"));
        QVERIFY(m_session->started());
        companybilling::registerWindows();
    }
    // Runs after the tests without a session as well, when init() registered nothing and m_session
    // is empty. The windows are unloaded first and the session goes last, so that no window
    // outlives the connection it works on.
    void cleanup()
    {
        testsupport::unloadAll();
        for (const char* w : {"frmShowAllocation", "frmAllocationPayment", "frmShowAllocationPF", "frmApplyPF",
                              "frmBatchAllocation", "frmBatchInvoiceProf"})
            orva::unregisterWindow(t(w));
        m_session.reset();
    }

    // Apply, then the totals pass, on one row of the bill; a row's own percentage (set after
    // Apply) recomputes its discount or tax, and one equal to the window's keeps a typed amount.
    void applyAndTotals_data()
    {
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("discount");  // the window's percentages
        QTest::addColumn<QString>("tax");
        QTest::addColumn<bool>("net");
        QTest::addColumn<QString>("ownDiscount");    // the row's D% after Apply, "" as applied
        QTest::addColumn<QString>("typedDiscount");  // HB Disc typed after Apply, "" none
        QTest::addColumn<QStringList>("expected");   // HB Disc, HB WTax, HB Payment, HB Balance
        // 10 % of 10,000.00 is 1,000.00; the tax is taken on what remains, 2 % of 9,000.00 =
        // 180.00; the payment is the rest, 10,000.00 - 1,000.00 - 180.00 = 8,820.00.
        QTest::newRow("net of discount") << "10,000.00"
                                         << "10"
                                         << "2" << true << ""
                                         << "" << QStringList{"1,000.00", "180.00", "8,820.00", "0.00"};
        // The same percentages with the tax on the whole bill: 2 % of 10,000.00 = 200.00, which
        // leaves 8,800.00 to pay.
        QTest::newRow("gross") << "10,000.00"
                               << "10"
                               << "2" << false << ""
                               << "" << QStringList{"1,000.00", "200.00", "8,800.00", "0.00"};
        // 50 % of 1.25 is 0.625, exactly between two cents, and goes to the even one, 0.62. The
        // payment is found by subtraction, 0.63, so discount and payment still add up to the bill.
        QTest::newRow("half cent to the even cent") << "1.25"
                                                    << "50"
                                                    << "0" << false << ""
                                                    << "" << QStringList{"0.62", "0.00", "0.63", "0.00"};
        // Apply at 10 % sets the payment to 2,700.00. The row's own 5 % then makes the discount
        // 150.00 in the totals pass, but the payment stays, so 3,000.00 - 150.00 - 2,700.00 =
        // 150.00 is left as balance.
        QTest::newRow("own percentage keeps the payment") << "3,000.00"
                                                          << "10"
                                                          << "0" << false << "5"
                                                          << "" << QStringList{"150.00", "0.00", "2,700.00", "150.00"};
        // With p % of 1,000.00 the discount applied is 10 * p, then 1.00 is typed over it. At 7 %
        // the payment stays 930.00 and the balance becomes 1,000.00 - 1.00 - 930.00 = 69.00. For
        // these four rates p / 100 * 100 in doubles does not give p back (0.07 * 100 is
        // 7.000000000000001), so a comparison of the row's rate with the window's made that way
        // would take them as different and overwrite the typed amount.
        for (const char* p : {"7", "14", "28", "29"}) {
            QTest::newRow(qPrintable(t("typed discount kept at ") + t(p) + t(" %")))
                << "1,000.00" << t(p) << "0" << false << ""
                << "1.00"
                << QStringList{"1.00", "0.00", db::Currency::fromDouble(1000 - 10 * t(p).toDouble()).toDisplay(),
                               db::Currency::fromDouble(10 * t(p).toDouble() - 1).toDisplay()};
        }
        // "ten" gives no discount and raises no error. The tax is still computed, 2 % of 500.00 =
        // 10.00, and 490.00 remains to pay.
        QTest::newRow("text that is no number counts 0") << "500.00"
                                                         << "ten"
                                                         << "2" << false << ""
                                                         << "" << QStringList{"0.00", "10.00", "490.00", "0.00"};
    }
    void applyAndTotals()
    {
        QFETCH(QString, bill);
        QFETCH(QString, discount);
        QFETCH(QString, tax);
        QFETCH(bool, net);
        QFETCH(QString, ownDiscount);
        QFETCH(QString, typedDiscount);
        QFETCH(QStringList, expected);
        const companybilling::BatchPercents percents{discount, tax, net};
        // The first row is a bystander with a fixed bill of 1,000.00. The edits go to the second
        // one only, so a change that spills over to other rows shows in the checks on rows[0].
        QList<BatchRow> rows{patient("100261", "1,000.00"), patient("100262", qPrintable(bill))};
        companybilling::applyBatchPercents(rows, percents);
        // Both edits come after Apply and before the totals pass, as a clerk's typing in the grid
        // would. Set any earlier, they would be overwritten by applyBatchPercents().
        if (!ownDiscount.isEmpty())
            rows[1].discountPercent = ownDiscount;
        if (!typedDiscount.isEmpty())
            rows[1].hbDiscount = typedDiscount;
        // The totals pass also writes into the rows: it recomputes discount, tax and balance
        // before it sums them. The comparisons with rows[1] below therefore see its work, not just
        // that of Apply.
        const companybilling::BatchTotals totals = companybilling::batchTotals(rows, percents);
        QCOMPARE((QStringList{rows[1].hbDiscount, rows[1].hbTax, rows[1].hbPayment, rows[1].hbBalance}), expected);
        // The first row stays as Apply left it; the totals are the rows' sums.
        QCOMPARE(rows[0].hbBalance, t("0.00"));
        QCOMPARE(totals.discount, ModORVA::ToCurrency(rows[0].hbDiscount) + ModORVA::ToCurrency(rows[1].hbDiscount));
        // The bystander's balance is 0.00, so the total must equal the second row's balance alone.
        QCOMPARE(totals.balance, ModORVA::ToCurrency(rows[1].hbBalance));
        QCOMPARE(totals.hospitalBill, ModORVA::ToCurrency(bill) + db::Currency::fromUnits(1000));
    }

    // One admission's doctors: Apply and the recomputation of GetTotalDeduction.
    void doctorFees_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<bool>("net");
        QTest::addColumn<QString>("rowTaxPercent");  // W% set after Apply, "" as applied
        QTest::addColumn<QStringList>("expected");   // Discount, WTax, Payment, Balance; then the totals
        // The tax is 10 % of the 9,000.00 left after the discount, 900.00, and the payment
        // 10,000.00 - 1,000.00 - 900.00 = 8,100.00. The fifth figure is the payment total, equal
        // to the payment here because the second row is empty.
        QTest::newRow("net of discount") << "10,000.00"
                                         << "10"
                                         << "10" << true << ""
                                         << QStringList{"1,000.00", "900.00", "8,100.00", "0.00", "8,100.00"};
        // On the whole fee the tax is 1,000.00 like the discount, which leaves 8,000.00.
        QTest::newRow("gross") << "10,000.00"
                               << "10"
                               << "10" << false << ""
                               << QStringList{"1,000.00", "1,000.00", "8,000.00", "0.00", "8,000.00"};
        // The rounding is the one used for the patients' rows: 0.625 becomes 0.62, and the payment
        // takes the other 0.63.
        QTest::newRow("half cent to the even cent")
            << "1.25"
            << "50"
            << "0" << false << "" << QStringList{"0.62", "0.00", "0.63", "0.00", "0.63"};
        // A rate of 0 set on the row keeps the tax computed before; the payment is not recomputed.
        QTest::newRow("rate 0 keeps the tax")
            << "10,000.00"
            << "10"
            << "10" << false << "0" << QStringList{"1,000.00", "1,000.00", "8,000.00", "0.00", "8,000.00"};
    }
    void doctorFees()
    {
        QFETCH(QString, balance);
        QFETCH(QString, discount);
        QFETCH(QString, tax);
        QFETCH(bool, net);
        QFETCH(QString, rowTaxPercent);
        QFETCH(QStringList, expected);
        // The second, default-constructed row stands for the empty line a grid can hold. It must
        // come through both calls without adding to the totals.
        QList<DoctorFeeRow> rows{doctor(qPrintable(balance)), DoctorFeeRow{}};
        companybilling::applyDoctorPercents(rows, {discount, tax, net});
        if (!rowTaxPercent.isEmpty())
            rows[0].taxPercent = rowTaxPercent;
        // Recomputes the rows in place from their own percentages, and so needs just the net flag,
        // where batchTotals() takes the window's percentages as well.
        const companybilling::DoctorTotals totals = companybilling::doctorTotals(rows, net);
        QCOMPARE((QStringList{rows[0].discount, rows[0].tax, rows[0].payment, rows[0].remaining,
                              totals.payment.toDisplay()}),
                 expected);
        // The empty row gets the percentages and nothing else.
        QCOMPARE(rows[1].discountPercent, db::numberText(db::leadingNumber(discount)));
        QCOMPARE(rows[1].payment, t("0.00"));
    }

    // The checks at their edges: equal passes, a cent more is refused, naming the row.
    void checks_data()
    {
        QTest::addColumn<QString>("payment");     // HB Payment of the row (bill 1,000.00, discount 100.00)
        QTest::addColumn<QString>("feePayment");  // PF Payment (fee 500.00, discount 50.00)
        QTest::addColumn<QString>("unallocated");
        QTest::addColumn<QString>("refusal");  // "" passes
        // Every limit is met exactly: 900.00 + 100.00 is the bill, 450.00 + 50.00 the fee, and
        // 900.00 + 450.00 = 1,350.00 the receipt. Discounts count against the bill and the fee but
        // not against the receipt.
        QTest::newRow("all equal") << "900.00"
                                   << "450.00"
                                   << "1,350.00"
                                   << "";
        // 900.01 + 100.00 is a cent above the bill of 1,000.00. The unallocated amount is set high
        // so that the receipt check cannot be the one that refuses.
        QTest::newRow("bill a cent over")
            << "900.01"
            << "450.00"
            << "9,999.00"
            << "Total Deduction is greater than the Hospital Bill Charges for patient 100261 - PATIENT, 100261.";
        // 450.01 + 50.00 exceeds the fee of 500.00 by a cent. The text joins number and name with
        // a bare hyphen where the bill's message has spaces around it, and both are compared
        // literally.
        QTest::newRow("fee a cent over")
            << "900.00"
            << "450.01"
            << "9,999.00"
            << "Total Prof. Deduction is greater than the Professional Fee for patient 100261-PATIENT, 100261.";
        // The payments of 1,350.00 pass the checks of the row itself and fail against the 1,349.99
        // left on the receipt.
        QTest::newRow("receipt a cent short") << "900.00"
                                              << "450.00"
                                              << "1,349.99"
                                              << "Total Payment is greater than the UnAllocated Amount.";
    }
    void checks()
    {
        QFETCH(QString, payment);
        QFETCH(QString, feePayment);
        QFETCH(QString, unallocated);
        QFETCH(QString, refusal);
        BatchRow row = patient("100261", "1,000.00", "500.00");
        row.hbPayment = payment;
        row.hbDiscount = t("100.00");
        row.pfPayment = feePayment;
        row.pfDiscount = t("50.00");
        // The empty second row must not cause a refusal. checkBatch() hands back at most one
        // message, and no value at all when everything passes.
        const auto refused = companybilling::checkBatch({row, BatchRow{}}, unallocated);
        // Only the beginning of the message is compared, so text after the expected part is
        // allowed. With nothing expected this line holds for any result, and the has_value() check
        // is the one that catches an unwanted refusal.
        QCOMPARE(refused.value_or(QString()).left(refusal.size()), refusal);
        QCOMPARE(refused.has_value(), !refusal.isEmpty());

        // The first doctor is at his limit, 900.00 + 100.00 = 1,000.00, and the second has no
        // payment, so the list of messages is empty.
        QList<DoctorFeeRow> doctors{doctor("1,000.00"), doctor("200.00")};
        doctors[0].payment = t("900.00");
        doctors[0].discount = t("100.00");
        QVERIFY(companybilling::checkDoctorFees(doctors).isEmpty());
        // One cent of tax lifts the first doctor's deductions to 1,000.01. The second goes over by
        // payment alone, 200.01 against 200.00. Both are reported, in row order, where
        // checkBatch() returns a single text.
        doctors[0].tax = t("0.01");
        doctors[1].name = t("DR. B");
        doctors[1].payment = t("200.01");
        QCOMPARE(companybilling::checkDoctorFees(doctors),
                 (QStringList{"Please check your entries for doctor DR. A. Total deduction is greater than the "
                              "professional fee.",
                              "Please check your entries for doctor DR. B. Total deduction is greater than the "
                              "professional fee."}));
    }

    // The bills the posting writes, in the grid's order: a row that settles nothing is left out,
    // the admission is trimmed, a consultation is of type "O", the amounts are as stored and the
    // balance is the bill and the fees together.
    void postingOrder()
    {
        companybilling::BatchPosting posting;
        // The blanks around the number test the trimming, and the three amounts add up to the bill
        // of 1,000.00.
        BatchRow full = patient(" 100261 ", "1,000.00", "500.00");
        full.hbPayment = t("880.00");
        full.hbDiscount = t("100.00");
        full.hbTax = t("20.00");
        BatchRow discountOnly = patient("P004002B", "200.00");
        discountOnly.hbPayment = t("0.00");
        discountOnly.hbDiscount = t("12.50");
        BatchRow nothing = patient("100262", "300.00");
        nothing.hbPayment = t("0.00");
        // The small fee makes the balance show that both parts are summed: 1,234.56 + 0.01 =
        // 1234.57. The payment is an empty text and has to be posted as 0.
        BatchRow taxOnly = patient("100263", "1,234.56", "0.01");
        taxOnly.hbPayment = t("");
        taxOnly.hbTax = t("0.05");
        // Five rows give three bills: the row with every amount at zero and the empty row drop
        // out, while a discount or a tax alone is enough to keep a row.
        posting.rows = {full, discountOnly, nothing, BatchRow{}, taxOnly};
        QStringList made;
        for (const companybilling::BatchBill& b : companybilling::batchBills(posting)) {
            // Joined into one text per bill, so that the order of the bills and of their figures
            // is checked in a single comparison. Stored amounts have no thousands separators or
            // trailing zeros: "12.50" becomes 12.5.
            made << QStringList{b.admission, b.patientType, b.payment, b.discount, b.tax, b.balance}.join(
                QLatin1Char('/'));
        }
        QCOMPARE(made, (QStringList{"100261/I/880/100/20/1500", "P004002B/O/0/12.5/0/200", "100263/I/0/0/0.05/1234.57"}));
    }

    // However many the bills, each reaches the work rows once, in order, and every statement has
    // a value for each of its placeholders: the work rows cleared first and last, the lines' three
    // statements after the bills.
    void everyBillReachesTheWorkRowsOnce_data()
    {
        QTest::addColumn<int>("bills");
        // Without bills there is no insert, yet the two clearing statements and the three for the
        // lines remain, the five that the test demands as a minimum.
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        // Going by the row names, 25 bills fill one insert and 51 need 25 + 25 + 1. The test
        // itself fixes no size: it accepts any split that keeps the order and binds each bill
        // once.
        QTest::newRow("one statement full") << 25;
        QTest::newRow("two and a part") << 51;
    }
    void everyBillReachesTheWorkRowsOnce()
    {
        QFETCH(int, bills);
        companybilling::BatchPosting posting;
        posting.user = t("1001");
        QList<companybilling::BatchBill> settled;
        QVariantList expected;
        for (int i = 0; i < bills; ++i) {
            const QString n = QString::number(i);
            // The texts follow the index, for i = 3 admission "13", payment "3" and balance "93",
            // so a bill left out, repeated or out of order changes the list compared at the end.
            settled << companybilling::BatchBill{t("1") + n, t("I"), n, t("0"), t("0"), t("9") + n};
            // Seven values a bill, in the order in which the insert binds them, the user first. A
            // column added to the work rows' insert has to be added here at the same place.
            expected << posting.user << t("1") + n << t("I") << n << t("0") << t("0") << t("9") + n;
        }
        const QList<companybilling::BatchStatement> statements = companybilling::batchLineStatements(posting, settled);
        // Checked ahead of the loop because the position test below counts back four statements
        // from the end.
        QVERIFY(statements.size() >= 5);
        QVariantList written;
        for (qsizetype i = 0; i < statements.size(); ++i) {
            const companybilling::BatchStatement& s = statements[i];
            QCOMPARE(s.values.size(), qsizetype(s.sql.count(u'?')));
            const bool insert = s.sql.startsWith(t("INSERT INTO Billing..tbOrvaBatchBillWork"));
            // Index 0 clears the work rows and the last four are the three line statements and the
            // closing clear. Inserts may stand just between them: with six statements only index 1
            // is one, with five there is none.
            QCOMPARE(insert, i > 0 && i < statements.size() - 4);
            if (insert)
                written << s.values;
        }
        QCOMPARE(statements.first().sql, statements.last().sql);
        QVERIFY(statements.first().sql.startsWith(t("DELETE FROM Billing..tbOrvaBatchBillWork")));
        QCOMPARE(written, expected);
    }

    // The statement, the receipt's refusals at their edges, and the list opened by the one
    // accepted.
    void loadAndReceiptChecks()
    {
        auto* w = dynamic_cast<frmBatchAllocation*>(m_session->open(t("frmBatchAllocation")));
        QVERIFY(w);
        auto* list = testsupport::findControl<QGroupBox>(w, t("fraList"));
        // The patient list stays closed until a receipt has been accepted, so no amount can be
        // entered with nothing to pay it from.
        QVERIFY(!list->isEnabled());
        {
            // The block ends the script before the next steps, so that each group of expected
            // messages is closed and verified on its own.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(t("No Invoice Number was entered!"), ui::OK).title(t("MESSAGE"));
            w->cmdLoad_Click();
            dialogs.expectMessage(t("The entered invoice was cancelled!"), ui::OK);
            setBox(w, "txtInvoiceNumber", t("00000036"));
            w->cmdLoad_Click();
            QVERIFY(dialogs.verifyDone());
        }
        setBox(w, "txtInvoiceNumber", t(kInvoice));
        w->cmdLoad_Click();
        ctlGrid* grid = gridOf(w, "grdPatient");
        // Twelve admissions and the heading in row 0. In the columns read below, 1 is the
        // admission, 3 the hospital bill, 4 the doctors' fees and 7 the hospital payment, which
        // starts equal to the bill.
        QCOMPARE(grid->Rows(), 13);
        QCOMPARE(grid->GetText(1, 1), t("100261"));
        QCOMPARE(grid->GetText(1, 3), t("4,000.00"));
        QCOMPARE(grid->GetText(1, 4), t("3,500.00"));  // two doctors
        QCOMPARE(grid->GetText(1, 7), t("4,000.00"));
        QCOMPARE(box(w, "txtAccountNum"), t("2001"));
        QCOMPARE(testsupport::findControl<QLabel>(w, t("lblCompanyID"))->text(), t("C007"));
        QCOMPARE(box(w, "txtHB"), t("97,500.00"));
        QCOMPARE(box(w, "txtHBBal"), t("0.00"));
        // Once loaded, the number is locked, so the list on screen and the number in the box
        // cannot drift apart. The receipt number is locked the same way after it is accepted.
        QVERIFY(testsupport::findControl<QLineEdit>(w, t("txtInvoiceNumber"))->isReadOnly());
        QCOMPARE(scalar(t("SELECT count(*) FROM Billing.tbOrvaBatchPatientWork WHERE UserID = '1001'")), 12.0);

        struct Refused {
            const char *receipt, *message;
        };
        // The three refusals run one after the other in the same window. After each of them no
        // amount is shown and the list is still closed, so a refused receipt leaves nothing behind
        // for the next try.
        for (const Refused& r :
             {Refused{"OR700052", "Sorry but the Receipt Number that you have entered was cancelled!"},
              Refused{"OR700101", "The entered receipt belongs to SAGIP"},
              Refused{"OR700053", "The entered Receipt has 0 UnAllocated Amount."}}) {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(t(r.message), ui::OK).title(t("MESSAGE"));
            setBox(w, "txtORNumber", t(r.receipt));
            w->cmdReceipt_Click();
            QVERIFY2(dialogs.verifyDone(), r.receipt);
            QVERIFY(box(w, "txtUnAllocatedAmount").isEmpty());
            QVERIFY(!list->isEnabled());
        }
        setBox(w, "txtORNumber", t("NO-SUCH"));
        w->cmdReceipt_Click();  // nothing shown, nothing changes
        setBox(w, "txtORNumber", t("OR700051"));
        w->cmdReceipt_Click();
        QCOMPARE(box(w, "txtUnAllocatedAmount"), t("150,000.00"));
        // The receipt shows whole: its amounts, its date without a time, and the grid's columns
        // (the percentages among them) as wide as what they show.
        QCOMPARE(box(w, "txtAmount"), t("150,000.00"));
        QVERIFY2(QRegularExpression(t("^\\d\\d/\\d\\d/\\d{4}$")).match(box(w, "txtReceiptDate")).hasMatch(),
                 qPrintable(box(w, "txtReceiptDate")));
        QCOMPARE(testsupport::cutTexts(w->findChildren<QLineEdit*>()), QStringList());
        QCOMPARE(testsupport::cutColumns(grid->grdGrid()), QStringList());
        QVERIFY(list->isEnabled());
        QVERIFY(testsupport::findControl<QLineEdit>(w, t("txtORNumber"))->isReadOnly());

        // The in-patient filter lists the same admissions again, the edits gone.
        QVERIFY(companybillingtest::typeIntoCell(grid, 1, 7, t("100")));
        testsupport::findControl<QRadioButton>(w, t("optIn"))->click();
        QCOMPARE(grid->Rows(), 13);
        QCOMPARE(grid->GetText(1, 7), t("4,000.00"));
        testsupport::findControl<QRadioButton>(w, t("OptOut"))->click();
        // An empty result keeps the heading and one blank row, so code that walks the grid has to
        // cope with a row without an admission.
        QCOMPARE(grid->Rows(), 2);
        QVERIFY(grid->GetText(1, 1).isEmpty());
        // The totals are those of the list shown: the empty row left counts as nothing.
        QCOMPARE(grid->GetText(1, 10), t("0.00"));
        QCOMPARE(box(w, "txtHB"), t("0.00"));
        QCOMPARE(box(w, "txtPF"), t("0.00"));

        // The VAT box shows the tax of the bill without its VAT, until the next totals pass.
        testsupport::findControl<QRadioButton>(w, t("optAll"))->click();
        QCOMPARE(grid->Rows(), 13);
        QCOMPARE(box(w, "txtHB"), t("97,500.00"));
        setBox(w, "txtWtax", t("2"));
        auto* vat = testsupport::findControl<QCheckBox>(w, t("chkVAT"));
        vat->click();
        QCOMPARE(box(w, "txtWT"), t("1741.07"));  // 2 % of 97,500.00 / 1.12
        // The rate was typed but Apply was never pressed, so the rows hold no tax. Unchecking the
        // box runs the totals pass over them, and the figure worked out for display falls back to
        // 0.00.
        vat->click();
        QCOMPARE(box(w, "txtWT"), t("0.00"));
    }

    // The fee window of one admission: Apply, Save into the work list, the totals back on the
    // row; the fee column takes nothing typed; the close box is Cancel.
    void feeWindowHandsBackTotals()
    {
        frmBatchAllocation* w = openWithReceipt();
        QVERIFY(w);
        ctlGrid* grid = gridOf(w, "grdPatient");
        ScriptedDialogs dialogs;
        // The handler runs while the fee window is open, inside the emit of Browse further down.
        // It has to be registered before the signal, because that call does not return until the
        // window is closed.
        dialogs.onModal<frmBatchInvoiceProf>([](frmBatchInvoiceProf* f) {
            ctlGrid* doctors = gridOf(f, "grdProf");
            QCOMPARE(doctors->GetText(1, 1), t("101"));
            QCOMPARE(doctors->GetText(2, 1), t("105"));
            QCOMPARE(doctors->GetText(2, 3), t("2,000.00"));
            // The fees are 1,500.00 and 2,000.00, together 3,500.00. The discount is 350.00, the
            // tax 10 % of the remaining 3,150.00 = 315.00, and the payment 3,500.00 - 350.00 -
            // 315.00 = 2,835.00. These three figures are expected back in columns 11 to 13 of the
            // patient's row.
            setBox(f, "txtDiscount", t("10"));
            setBox(f, "txtWtax", t("10"));
            testsupport::findControl<QCheckBox>(f, t("chkNetAmount"))->setChecked(true);
            f->cmdApply_Click();
            QCOMPARE(testsupport::findControl<QLabel>(f, t("lblTotalDeduction"))->text(), t("2,835.00"));
            f->cmdSave_Click();
        });
        // Browse is emitted without arguments, so the current row and column tell the window which
        // admission and which column are meant. Both are set first.
        grid->setRow(1);
        grid->setCol(11);
        emit grid->Browse();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(grid->GetText(1, 11), t("2,835.00"));
        QCOMPARE(grid->GetText(1, 12), t("350.00"));
        QCOMPARE(grid->GetText(1, 13), t("315.00"));
        QCOMPARE(box(w, "txtFP"), t("2,835.00"));
        // The label and the grid could agree with each other and still not be saved; this reads
        // what Save wrote to the work table, the place the posting takes the doctors' fees from.
        QCOMPARE(scalar(t("SELECT sum(FP) FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001' AND "
                          "IDNum = '100261'")),
                 2835.0);

        // Typed into the fee column, a payment is not taken.
        QVERIFY(companybillingtest::typeIntoCell(grid, 1, 11, t("1")));
        QCOMPARE(grid->GetText(1, 11), t("2,835.00"));

        // The second admission's window closed by its close box: its own stored totals (none),
        // not the first admission's.
        ScriptedDialogs closing;
        // Apply computes the 50 % discount but Save is never called, so neither the patient's row
        // nor the work table may show it.
        closing.onModal<frmBatchInvoiceProf>([](frmBatchInvoiceProf* f) {
            setBox(f, "txtDiscount", t("50"));
            f->cmdApply_Click();
        });
        grid->setRow(2);
        grid->setCol(11);
        emit grid->Browse();
        QVERIFY(closing.verifyDone());
        QCOMPARE(grid->GetText(2, 11), t("0.00"));
        QCOMPARE(grid->GetText(2, 12), t("0.00"));
        QCOMPARE(scalar(t("SELECT total(FD) FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001' AND "
                          "IDNum = '100262'")),
                 0.0);
    }

    // A doctor's deductions above his fee stop the Save at their message: nothing goes into the
    // work list and the window stays open for correction.
    void feeWindowSaveStopsAtADeductionAboveTheFee()
    {
        frmBatchAllocation* w = openWithReceipt();
        QVERIFY(w);
        ctlGrid* grid = gridOf(w, "grdPatient");
        // Row count and payment total in one text, so one comparison notices an added or removed
        // row as well as a changed amount.
        const QString work = t("SELECT count(*) || ' ' || total(FP) FROM Billing.tbOrvaBatchDoctorWork WHERE "
                               "UserID = '1001' AND IDNum = '100261'");
        const QVariant before = m_session->value(work);
        bool stayed = false;
        ScriptedDialogs dialogs;
        dialogs.onModal<frmBatchInvoiceProf>([&](frmBatchInvoiceProf* f) {
            ctlGrid* doctors = gridOf(f, "grdProf");
            QCOMPARE(doctors->GetText(2, 3), t("2,000.00"));
            // A cent above the fee of 2,000.00 is enough to be refused.
            doctors->SetText(2, 6, t("2,000.01"));
            f->cmdSave_Click();
            // Visibility is read right after Save, before Cancel closes the window. Without the
            // Cancel the window would stay open and the Browse call would not come back.
            stayed = f->isVisible();
            f->cmdCancel_Click();
        });
        // Queued after the window's handler, since the message appears when Save is pressed inside
        // that window.
        dialogs.expectMessage(t("Total deduction is greater than the professional fee."), ui::OK)
            .title(t("MESSAGE"));
        grid->setRow(1);
        grid->setCol(11);
        emit grid->Browse();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(stayed);
        QCOMPARE(m_session->value(work), before);
    }

    // The posting: every paying row's lines in order with the receivable update, the doctors'
    // fees from the work list, the success after the commit, then a cleared window that takes
    // no edit and no posting until a receipt is accepted again.
    void allocatePostsInOrderThenClears()
    {
        frmBatchAllocation* w = openWithReceipt();
        QVERIFY(w);
        w->setProfTotals(0, 0, 0);
        // Puts the payment straight into the work table, without the fee window. The posting reads
        // the doctors' payments from there, so this one is posted although it was never entered on
        // screen.
        m_session->exec(t("UPDATE Billing.tbOrvaBatchDoctorWork SET FP = 1000 WHERE UserID = '1001' AND "
                          "IDNum = '100261' AND ItemID = '101'"));
        // On the first bill of 4,000.00 this gives a discount of 400.00, a tax of 80.00 on the
        // whole bill and a payment of 3,520.00, the amounts expected in the first lines below.
        setBox(w, "txtDiscount", t("10"));
        setBox(w, "txtWtax", t("2"));
        w->cmdApply_Click();
        ctlGrid* grid = gridOf(w, "grdPatient");
        QVERIFY(companybillingtest::typeIntoCell(grid, 2, 9, t("0")));  // the second row without tax
        const double before = scalar(t("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges"));
        QVERIFY(allocate(w));
        QStringList first;
        // The first six lines of the receipt are the first patient's three pairs: payment,
        // discount and tax, each followed at once by an AI line of the same amount.
        const QString sql = t("SELECT LineCode || '/' || Amount FROM Billing.tbOrvaAllocatedCharges "
                              "WHERE ORNum = 'OR700051' AND LineFlag = 'C' AND LineNum <= "
                              "(SELECT min(LineNum) + 5 FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700051')");
        for (int i = 0; i < 6; ++i)
            first << m_session->value(sql + t(" ORDER BY LineNum LIMIT 1 OFFSET ") + QString::number(i)).toString();
        QCOMPARE(first, (QStringList{"CP/3520", "AI/3520", "CD/400", "AI/400", "WT/80", "AI/80"}));
        // Twelve CP, CD and AI triples, eleven WT pairs, and the one doctor's FP and AI.
        QCOMPARE(scalar(t("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges")) - before, 12 * 4 + 11 * 2 + 2.0);
        QCOMPARE(scalar(t("SELECT sum(Amount) FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700051' AND "
                          "LineCode = 'FP' AND PayeeID = '101' AND IDNum = '100261'")),
                 1000.0);
        // Admission 100272 is the last on the list, so its stamp shows that the update went
        // through to the end.
        QCOMPARE(
            m_session->value(t("SELECT LastUpdateUser FROM Billing.tbOrvaMaster WHERE IDNum = '100272'")).toString(),
            t("1001"));
        // The work list no longer holds the posted payment.
        QCOMPARE(scalar(t("SELECT total(FP) FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001'")), 0.0);

        QVERIFY(box(w, "txtInvoiceNumber").isEmpty());
        QVERIFY(!testsupport::findControl<QGroupBox>(w, t("fraList"))->isEnabled());
        // The handler is called directly below, which passes by the disabled button. The refusal
        // thus has to come from the handler's own check, and the line count must stay the same.
        QVERIFY(!testsupport::findControl<QPushButton>(w, t("cmdAllocate"))->isEnabled());
        const double after = scalar(t("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(t("Please enter the Receipt to be Allocated first!"), ui::OK);
        w->cmdAllocate_Click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(scalar(t("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges")), after);
    }

    // A write refused part way (the last row's tax, or the doctors' fees beyond the receipt)
    // leaves nothing written and shows no success; the entries stay for correction.
    void refusedWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("message");
        // The refusal falls on the last patient, when the lines of the others come earlier in the
        // order of the posting.
        QTest::newRow("a WT line") << "WHEN new.LineCode = 'WT' AND new.IDNum = '100272'"
                                   << "Line refused.";
        QTest::newRow("the doctors' fees") << "WHEN new.LineCode = 'FP'"
                                           << "Line refused.";
    }
    void refusedWriteLeavesNothing()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, message);
        // RAISE(ABORT) takes back the statement that failed and keeps earlier ones of the same
        // transaction. The unchanged counts below therefore depend on the posting rolling back as
        // a whole. The table after ON is unqualified because SQLite looks for it in the trigger's
        // own schema.
        m_session->exec(t("CREATE TRIGGER Billing.tr_test_refuse BEFORE INSERT ON tbOrvaAllocatedCharges ") + trigger
                        + t(" BEGIN SELECT RAISE(ABORT, 'Line refused.'); END"));
        frmBatchAllocation* w = openWithReceipt();
        QVERIFY(w);
        // Gives the posting a doctor's line to write, without which the trigger on 'FP' would
        // never fire. The same 500.00 must still be in the work table after the refusal.
        m_session->exec(t("UPDATE Billing.tbOrvaBatchDoctorWork SET FP = 500 WHERE UserID = '1001' AND "
                          "IDNum = '100262'"));
        setBox(w, "txtWtax", t("2"));
        w->cmdApply_Click();
        const double before = scalar(t("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges"));
        // NULL is read as an empty text, so a receivable never stamped before also compares as
        // unchanged.
        const QString lastUpdate =
            m_session->value(t("SELECT ifnull(LastUpdateUser, '') FROM Billing.tbOrvaMaster WHERE IDNum = '100261'"))
                .toString();
        QVERIFY(!allocate(w, message));
        QCOMPARE(scalar(t("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges")), before);
        QCOMPARE(
            m_session->value(t("SELECT ifnull(LastUpdateUser, '') FROM Billing.tbOrvaMaster WHERE IDNum = '100261'"))
                .toString(),
            lastUpdate);
        QCOMPARE(scalar(t("SELECT total(FP) FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001'")), 500.0);
        QCOMPARE(box(w, "txtORNumber"), t("OR700051"));
        // The tax column of the last patient still holds what Apply computed, 2 % of a bill of
        // 12,250.00, so the clerk can correct the entries without starting over.
        QCOMPARE(gridOf(w, "grdPatient")->GetText(12, 9), t("245.00"));
    }

    // Two clerks load the same statement and settle the same bill or fee: the first posts, the
    // second is refused by what is open now, naming the bill or the doctor and the open amount,
    // and nothing of his posting is written.
    void secondClerkIsRefused_data()
    {
        QTest::addColumn<QString>("bill");  // the second clerk's payment on the hospital bill
        QTest::addColumn<QString>("fee");   // his payment on doctor 101's fee
        QTest::addColumn<QString>("message");
        QTest::newRow("the hospital bill")
            << "4,000.00" << "0.00"
            << "The hospital bill of patient 100261 - PATIENT, 100261 has 0.00 open, less than the 4,000.00 entered. "
               "It was paid since the statement was loaded: load it again. Nothing was saved.";
        // %1 is filled with the doctor's name as the work list has it. The hospital payment is
        // 0.00 so that only the fee can cause the refusal.
        QTest::newRow("a doctor's fee")
            << "0.00" << "1,500.00"
            << "The professional fee of %1 for patient 100261 has 0.00 open, less than the 1,500.00 entered. It was "
               "paid since the statement was loaded: load it again. Nothing was saved.";
    }
    void secondClerkIsRefused()
    {
        QFETCH(QString, bill);
        QFETCH(QString, fee);
        QFETCH(QString, message);
        db::Connection c = ModORVA::LoginConnection();
        // Does for one clerk what the window does before a posting: makes his work list, enters
        // the payment for doctor 101, saves it and returns the posting without running it.
        const auto settle = [&](const QString& user, const QString& payment, const QString& feePayment) {
            companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), user);
            companybilling::BatchDoctors doctors = companybilling::LoadBatchDoctors(c, user, t("100261"));
            // The doctor is found by code and not by position, so the order in which the rows are
            // loaded does not matter.
            for (DoctorFeeRow& d : doctors.rows)
                if (d.code == t("101"))
                    d.payment = feePayment;
            companybilling::SaveBatchDoctors(c, user, t("100261"), doctors.rows, false);
            BatchRow row = patient("100261", "4,000.00", "3,500.00");
            row.hbPayment = payment;
            row.pfPayment = feePayment;
            // The braces fill the posting in the order user, receipt, account, company, patient
            // type and rows. "A" stands for every patient, as the later test on patient types
            // shows.
            return companybilling::BatchPosting{user, t("OR700051"), t("2001"), t("C007"), t("A"), {row}};
        };
        // Both clerks finish their entries before either one posts, so both worked from the same
        // open amounts. Posting the first before the second loads would give him a list that
        // already shows the payment.
        const companybilling::BatchPosting first = settle(t("1001"), t("4,000.00"), t("1,500.00"));
        const companybilling::BatchPosting second = settle(t("1002"), bill, fee);
        companybilling::PostBatch(c, first);
        const QString lines = t("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges");
        const QString open = t("SELECT total(Signed) FROM Billing.vwBillLedgerLines WHERE IDNum = '100261'");
        const double linesBefore = scalar(lines), openBefore = scalar(open);
        // Of the 7,500.00 on the admission the first clerk paid 4,000.00 on the bill and 1,500.00
        // to doctor 101. The state is taken after his posting, so any later difference is due to
        // the second clerk.
        QCOMPARE(openBefore, 2000.0);  // doctor 105's fee
        const QString doctorName =
            m_session->value(t("SELECT DoctorName FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1002' AND "
                               "IDNum = '100261' AND ItemID = '101'"))
                .toString();
        QString refusal;
        try {
            companybilling::PostBatch(c, second);
        } catch (const db::Error& e) {
            // If nothing is thrown the text stays empty and the comparison below fails, so an
            // accepted double payment cannot pass unnoticed.
            refusal = e.Description();
        }
        QCOMPARE(refusal, message.contains(t("%1")) ? message.arg(doctorName) : message);
        QCOMPARE(scalar(lines), linesBefore);
        QCOMPARE(scalar(open), openBefore);
        // The refused clerk keeps his own entry in the work list, 0.00 or 1,500.00 depending on
        // the row.
        QCOMPARE(scalar(t("SELECT total(FP) FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1002'")),
                 ModORVA::ToCurrency(fee).toDouble());
    }

    // Every value a posting stores, with its type: the receipt's lines in order, the ledger lines
    // of the admission and of the consultation, and the receivables stamped. An admission paid,
    // discounted and taxed, one only discounted, one left unpaid, and a consultation paid.
    void aPostingStoresEachValueOfItsLines()
    {
        db::Connection c = ModORVA::LoginConnection();
        // Puts a consultation on the statement and a charge of 900.00 on the consultations'
        // ledger. Both come before DumpBatchInvoice, which builds the work list from what is
        // stored at that moment.
        m_session->exec(t("INSERT INTO Billing.tbOrvaInvoiceDetail (IDNum, AccountNum, InvoiceNumber, PatientType) "
                          "VALUES ('P004004', '2001', ?, 'O')"),
                        {t(kInvoice)});
        m_session->exec(t("INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, Amount, DrCr, "
                          "AccountNum, TransDate) VALUES ('P004004', '00008018', 'CS-1', 'LB', 900, 'D', '2001', "
                          "'2024-04-24 10:00:00')"));
        companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1001"));
        BatchRow full = patient("100261", "4,000.00", "3,500.00");
        full.hbPayment = t("3,000.00");
        full.hbDiscount = t("100.50");
        full.hbTax = t("0.25");
        BatchRow discountOnly = patient("100262", "1,000.00");
        discountOnly.hbPayment = t("0.00");
        discountOnly.hbDiscount = t("12.50");
        // With payment, discount and tax all at zero this row must leave no line, no ledger entry
        // and no stamp.
        BatchRow unpaid = patient("100263", "1,000.00");
        unpaid.hbPayment = t("0.00");
        // The blanks here and around the receipt number in the call below must not reach the
        // stored lines, where both values are expected trimmed.
        BatchRow consultation = patient(" P004004 ", "900.00");
        consultation.hbPayment = t("899.99");
        companybilling::PostBatch(
            c, {t("1001"), t(" OR700051 "), t("2001"), t("C007"), t("A"), {full, discountOnly, unpaid, consultation}});

        // Each row's columns quoted as SQLite holds them ('text', a number, NULL), one space apart.
        const auto rows = [&](const QStringList& columns, const char* from) {
            QStringList quoted;
            for (const QString& column : columns)
                quoted << t("quote(") + column + t(")");
            const QString sql = t("SELECT group_concat(r, ';') FROM (SELECT ") + quoted.join(t(" || ' ' || "))
                                + t(" AS r ") + t(from) + t(")");
            return m_session->value(sql).toString().split(u';');
        };
        // Each settled amount is a line on the admission and an AI line with an empty admission.
        // The balance repeated on every line is the bill and the fees before the posting, 4,000.00
        // + 3,500.00 = 7500. Just the payment pair has an item code and a company as payee.
        // TransDate is tested for being set, since its value is the time of the run.
        QCOMPARE(rows({t("PatientType"), t("IDNum"), t("HospNum"), t("LineCode"), t("Amount"), t("UserID"),
                       t("LineFlag"), t("ItemCode"), t("BillKind"), t("Remarks"), t("GroupCode"), t("PayeeID"),
                       t("ORNum"), t("Balance"), t("AccountNum"), t("DisbursementType"), t("WithholdingTax"),
                       t("TaxPercent"), t("VatDivisor"), t("PostingDate"), t("TransDate IS NOT NULL")},
                      "FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700051' AND LineFlag = 'C' "
                      "ORDER BY LineNum"),
                 (QStringList{
                     "'I' '100261' '' 'CP' 3000 '1001' 'C' 'HM801' 'H' 'P' 'AR' 'C007' 'OR700051' 7500 '2001' '' 0 0 0 NULL 1",
                     "'I' '' '' 'AI' 3000 '1001' 'C' 'HM801' 'H' 'P' 'AR' 'C007' 'OR700051' 7500 '2001' '' 0 0 0 NULL 1",
                     "'I' '100261' '' 'CD' 100.5 '1001' 'C' '' 'H' 'P' 'AR' '' 'OR700051' 7500 '2001' '' 0 0 0 NULL 1",
                     "'I' '' '' 'AI' 100.5 '1001' 'C' '' 'H' 'P' 'AR' '' 'OR700051' 7500 '2001' '' 0 0 0 NULL 1",
                     "'I' '100261' '' 'WT' 0.25 '1001' 'C' '' 'H' 'P' 'AR' '' 'OR700051' 7500 '2001' '' 0 0 0 NULL 1",
                     "'I' '' '' 'AI' 0.25 '1001' 'C' '' 'H' 'P' 'AR' '' 'OR700051' 7500 '2001' '' 0 0 0 NULL 1",
                     "'I' '100262' '' 'CD' 12.5 '1001' 'C' '' 'H' 'P' 'AR' '' 'OR700051' 1000 '2001' '' 0 0 0 NULL 1",
                     "'I' '' '' 'AI' 12.5 '1001' 'C' '' 'H' 'P' 'AR' '' 'OR700051' 1000 '2001' '' 0 0 0 NULL 1",
                     "'O' 'P004004' '' 'CP' 899.99 '1001' 'C' 'HM801' 'H' 'P' 'AR' 'C007' 'OR700051' 900 '2001' '' 0 0 0 NULL 1",
                     "'O' '' '' 'AI' 899.99 '1001' 'C' 'HM801' 'H' 'P' 'AR' 'C007' 'OR700051' 900 '2001' '' 0 0 0 NULL 1"}));
        // The AI lines do not go to the ledgers: ten receipt lines leave five ledger lines,
        // credits without the AI counterparts. The two ledgers are read as one, so a line written
        // to both of them would show up twice.
        QCOMPARE(rows({t("IDNum"), t("HospNum"), t("RefNum"), t("RevenueID"), t("ItemID"), t("Quantity"), t("Amount"),
                       t("UserID"), t("DrCr"), t("AccountNum"), t("TransDate IS NOT NULL")},
                      "FROM (SELECT * FROM Billing.tbBillDailyBill UNION ALL SELECT * FROM Billing.tbBillOPDailyOut) "
                      "WHERE RefNum = 'OR700051' AND DrCr = 'C' ORDER BY IDNum, TransNum"),
                 (QStringList{
                     "'100261' '00008161' 'OR700051' 'CP' '' 1 3000 '1001' 'C' '2001' 1",
                     "'100261' '00008161' 'OR700051' 'CD' '' 1 100.5 '1001' 'C' '2001' 1",
                     "'100261' '00008161' 'OR700051' 'WT' '' 1 0.25 '1001' 'C' '2001' 1",
                     "'100262' '00008162' 'OR700051' 'CD' '' 1 12.5 '1001' 'C' '2001' 1",
                     "'P004004' '00008018' 'OR700051' 'CP' '' 1 899.99 '1001' 'C' '2001' 1"}));
        // The stamp goes with a payment. Admission 100262, which was only discounted, stays
        // unstamped like the unpaid one, although its discount was posted.
        QCOMPARE(rows({t("IDNum"), t("AccountNum"), t("LastUpdateUser"), t("LastUpdateAR IS NOT NULL")},
                      "FROM Billing.tbOrvaMaster WHERE IDNum IN ('100261', '100262', '100263', 'P004004') "
                      "ORDER BY IDNum"),
                 (QStringList{
                     "'100261' '2001' '1001' 1",
                     "'100262' '2001' NULL 0",
                     "'100263' '2001' NULL 0",
                     "'P004004' '2001' '1001' 1"}));
    }

    // The list's patient type reaches the doctors' posting: an admission's settled fee is posted
    // with every patient and with the admissions, and kept in the work list with the consultations.
    void patientTypeOfTheDoctorsPosting_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("posted");
        QTest::newRow("every patient") << "A" << true;
        QTest::newRow("admissions") << "I" << true;
        QTest::newRow("consultations") << "O" << false;
    }
    void patientTypeOfTheDoctorsPosting()
    {
        QFETCH(QString, type);
        QFETCH(bool, posted);
        db::Connection c = ModORVA::LoginConnection();
        companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1001"));
        // The fee is entered in the work table directly, for an admission, and the posting below
        // has no patients' rows. What happens to it hence depends on the patient type alone.
        m_session->exec(t("UPDATE Billing.tbOrvaBatchDoctorWork SET FP = 700 WHERE UserID = '1001' AND "
                          "IDNum = '100263' AND ItemID = '101'"));
        companybilling::PostBatch(c, {t("1001"), t("OR700051"), t("2001"), t("C007"), type, {}});
        const double fp = scalar(t("SELECT total(Amount) FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700051' "
                                   "AND LineCode = 'FP' AND IDNum = '100263'"));
        QCOMPARE(fp, posted ? 700.0 : 0.0);
        // The fee is in exactly one of the two places: posted and taken off the work list, or not
        // posted and still waiting there.
        QCOMPARE(scalar(t("SELECT total(FP) FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001' AND "
                          "IDNum = '100263'")),
                 posted ? 0.0 : 700.0);
    }

    // The fee window's figures reach the work list each in its own column (payment, discount,
    // tax, the two percentages, the net flag) and come back so.
    void workListKeepsEachFigure_data()
    {
        QTest::addColumn<bool>("net");
        QTest::newRow("tax on the fee") << false;
        QTest::newRow("tax net of the discount") << true;
    }
    void workListKeepsEachFigure()
    {
        QFETCH(bool, net);
        db::Connection c = ModORVA::LoginConnection();
        companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1001"));
        companybilling::BatchDoctors doctors = companybilling::LoadBatchDoctors(c, t("1001"), t("100261"));
        QCOMPARE(doctors.rows.size(), 2);
        // A reference into the list, so the changes reach the rows that are saved. It is valid as
        // long as nothing is added to or removed from the list.
        DoctorFeeRow& d = doctors.rows[0];
        // Five different figures, so that two columns swapped on saving or loading cannot go
        // unnoticed.
        d.payment = t("1,200.00");
        d.discount = t("150.00");
        d.tax = t("30.00");
        d.discountPercent = t("10");
        d.taxPercent = t("2");
        companybilling::SaveBatchDoctors(c, t("1001"), t("100261"), doctors.rows, net);
        const QString where = t(" FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001' AND IDNum = '100261' AND "
                                "ItemID = '") + d.code + t("'");
        QCOMPARE(m_session->value(t("SELECT FP || '/' || FD || '/' || ProfTax || '/' || DiscPer || '/' || WTPer || "
                                    "'/' || NetAmount") + where).toString(),
                 t("1200/150/30/10/2/") + (net ? t("1") : t("0")));
        // Loaded again into a new object, so the values compared come from the table and not from
        // the rows just edited.
        const companybilling::BatchDoctors again = companybilling::LoadBatchDoctors(c, t("1001"), t("100261"));
        QCOMPARE(again.rows[0].payment, t("1,200.00"));
        QCOMPARE(again.rows[0].discount, t("150.00"));
        QCOMPARE(again.rows[0].tax, t("30.00"));
        QCOMPARE(again.netOfDiscount, net);
    }

    // The work list a statement makes, against the ledgers read here line by line: each bill's
    // hospital part and doctors' fees from both ledgers, each doctor's fee (both ledgers summed,
    // first posted line first), the patient's type, number and name. Lines added to the demo
    // statement on the consultations' ledger, one kind of line a row.
    void workListSumsBothLedgers_data()
    {
        QTest::addColumn<QStringList>("lines");  // IDNum, HospNum, RevenueID, ItemID, Amount, DrCr
        QTest::addColumn<bool>("consultation");   // P004004 on the statement too
        QTest::newRow("the demo statement") << QStringList() << false;
        // Raises the hospital part of 100261 by 500.00, the charge of 600 less the credit of 100.
        QTest::newRow("a bill on both ledgers")
            << QStringList{t("'100261', '00008161', 'RB', '', 600, 'D'"), t("'100261', '00008161', 'DS', '', 100, 'C'")}
            << false;
        // The doctor already has a fee on the other ledger, so both lines must end in one row:
        // 1,500.00 + 300.00 = 1,800.00.
        QTest::newRow("a doctor's fee on both ledgers")
            << QStringList{t("'100261', '00008161', 'MD', '101', 300, 'P'")} << false;
        QTest::newRow("a doctor on the consultations' ledger only")
            << QStringList{t("'100262', '00008162', 'MD', '113', 450, 'P'")} << false;
        // The first line adds 40 to the admission's fees but makes no doctor's row. The second has
        // no DrCr and counts in neither part, because a comparison with NULL is not true. The
        // third has a revenue code outside group 'F' and is subtracted: 50 less for doctor 105.
        QTest::newRow("a fee of no doctor, a line of no kind, a fee outside the fees' group")
            << QStringList{t("'100263', '00008163', 'MD', '', 40, 'P'"), t("'100263', '00008163', 'RB', '', 999, NULL"),
                           t("'100264', '00008164', 'RB', '105', 50, 'P'")}
            << false;
        QTest::newRow("a consultation on the statement")
            << QStringList{t("'P004004', '00008018', 'LB', '', 900, 'D'"), t("'P004004', '00008018', 'MD', '113', 700, 'P'")}
            << true;
    }
    void workListSumsBothLedgers()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, consultation);
        if (consultation)
            m_session->exec(t("INSERT INTO Billing.tbOrvaInvoiceDetail (IDNum, AccountNum, InvoiceNumber, PatientType) "
                              "VALUES ('P004004', '2001', ?, 'O')"),
                            {t(kInvoice)});
        for (const QString& line : lines)
            m_session->exec(t("INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, Amount, DrCr, "
                              "AccountNum, TransDate) VALUES (") + line + t(", '2001', '2026-10-30 10:00:00')"));
        db::Connection c = ModORVA::LoginConnection();
        companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1001"));

        // The expected figures are worked out here from the raw ledgers, not through the view or
        // the functions under test. Credits are negative, as are 'P' lines whose revenue code is
        // not in group 'F'; all else is positive. Part tells the ledgers apart, 0 for
        // tbBillDailyBill and 1 for tbBillOPDailyOut.
        const QString signedLines = t(
            "WITH signed AS (SELECT l.*, CASE WHEN l.DrCr = 'C' OR (l.DrCr = 'P' AND ifnull(v.LGRP, '') <> 'F') "
            "THEN -ifnull(l.Amount, 0) ELSE ifnull(l.Amount, 0) END AS s FROM (SELECT 0 AS Part, TransNum, IDNum, "
            "RevenueID, ItemID, DrCr, Amount FROM Billing.tbBillDailyBill UNION ALL SELECT 1, TransNum, IDNum, "
            "RevenueID, ItemID, DrCr, Amount FROM Billing.tbBillOPDailyOut) l "
            "LEFT JOIN Build_File.tbCoRevenueCode v ON v.RevenueID = l.RevenueID) ");
        // A patient found in tbOutPatient is shown by his own number in the type's place and
        // others by 'I'; the query on the work table translates its PatientType the same way.
        // Amounts are printed with two decimals, so that tiny differences of floating-point sums
        // do not matter.
        const QString patients =
            signedLines
            + t("SELECT group_concat(r, ';') FROM (SELECT d.IDNum || ' ' || ifnull(o.IDNum, 'I') || ' ' || m.HospNum "
                "|| ' ' || m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName || ' ' "
                "|| printf('%.2f', (SELECT total(s) FROM signed WHERE IDNum = d.IDNum AND DrCr <> 'P')) || ' ' "
                "|| printf('%.2f', (SELECT total(s) FROM signed WHERE IDNum = d.IDNum AND DrCr = 'P')) AS r "
                "FROM Billing.tbOrvaInvoiceDetail d "
                "LEFT JOIN Patient_Data.tbPatient a ON a.IDNum = d.IDNum "
                "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = d.IDNum "
                "JOIN Patient_Data.tbMaster m ON m.HospNum = ifnull(a.HospNum, o.HospNum) "
                "WHERE d.InvoiceNumber = '00000035' ORDER BY d.IDNum)");
        const QString listed = t(
            "SELECT group_concat(r, ';') FROM (SELECT IDNum || ' ' || CASE PatientType WHEN 'O' THEN IDNum ELSE 'I' "
            "END || ' ' || HospNum || ' ' || PxName || ' ' || printf('%.2f', HospFee) || ' ' || printf('%.2f', MedFee) "
            "AS r FROM Billing.tbOrvaBatchPatientWork WHERE UserID = '1001' AND InvoiceNumber = '00000035' "
            "AND AccountNum = '2001' ORDER BY IDNum)");
        const QString expected = m_session->value(patients).toString();
        // Semicolons stand between rows, so 11 of them mean 12 patients. The count also rules out
        // that two empty results are compared and found equal.
        QCOMPARE(expected.count(u';'), consultation ? 12 : 11);
        QCOMPARE(m_session->value(listed).toString(), expected);

        const QString doctors =
            signedLines
            + t("SELECT group_concat(r, ';') FROM (SELECT l.IDNum || ' ' || l.ItemID || ' DR. ' || doc.LastName || ', ' "
                "|| doc.FirstName || ' ' || printf('%.2f', total(l.s)) || ' ' || min(l.Part * 1000000000 + l.TransNum) "
                "AS r FROM signed l JOIN Build_File.tbCoDoctor doc ON doc.DoctorID = l.ItemID "
                "WHERE l.DrCr = 'P' AND l.ItemID <> '' AND l.IDNum IN (SELECT IDNum FROM Billing.tbOrvaInvoiceDetail "
                "WHERE InvoiceNumber = '00000035') GROUP BY l.IDNum, l.ItemID ORDER BY l.IDNum, l.ItemID)");
        const QString listedDoctors = t(
            "SELECT group_concat(r, ';') FROM (SELECT IDNum || ' ' || ItemID || ' ' || DoctorName || ' ' "
            "|| printf('%.2f', MedFee) || ' ' || Posted || FP || FD || ProfTax AS r "
            "FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001' ORDER BY IDNum, ItemID)");
        const QStringList expectedDoctors = m_session->value(doctors).toString().split(u';');
        // The work table's query puts payment, discount and tax directly behind the Posted key,
        // and a new list has all three at 0. Hence the "000" added to each expected row.
        QStringList settledNothing;
        for (const QString& row : expectedDoctors)
            settledNothing << row + t("000");
        QCOMPARE(m_session->value(listedDoctors).toString().split(u';'), settledNothing);
    }

    // A clerk's new list replaces his earlier one whole (a statement of no bills leaves him none)
    // and leaves another clerk's as it is; made again, it has the same figures.
    void anEarlierListIsReplaced()
    {
        db::Connection c = ModORVA::LoginConnection();
        // Both placeholders take the same user. The user number is not part of the text, so the
        // lists of two clerks can be compared with each other.
        const QString figures = t(
            "SELECT (SELECT group_concat(IDNum || ' ' || HospFee || ' ' || MedFee, ';') FROM (SELECT * FROM "
            "Billing.tbOrvaBatchPatientWork WHERE UserID = ? ORDER BY IDNum)) || '/' || (SELECT "
            "group_concat(IDNum || ' ' || ItemID || ' ' || MedFee || ' ' || Posted, ';') FROM (SELECT * FROM "
            "Billing.tbOrvaBatchDoctorWork WHERE UserID = ? ORDER BY IDNum, ItemID))");
        const auto listOf = [&](const char* user) {
            return m_session->value(figures, {t(user), t(user)}).toString();
        };
        companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1001"));
        const QString first = listOf("1001");
        QCOMPARE(first.count(u';'), 11 + 15);  // 12 admissions, 16 doctors' fees
        companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1002"));
        // A statement that does not exist empties the clerk's list. Rows are counted for this
        // because the joined text turns NULL, read as empty, as soon as one of the two parts has
        // no rows.
        companybilling::DumpBatchInvoice(c, t("NO-SUCH"), t("2001"), t("1001"));
        QCOMPARE(scalar(t("SELECT (SELECT count(*) FROM Billing.tbOrvaBatchPatientWork WHERE UserID = '1001') + "
                          "(SELECT count(*) FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = '1001')")),
                 0.0);
        // The other clerk's list was made in between and must be untouched by the clearing.
        QCOMPARE(listOf("1002"), first);
        companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1001"));
        QCOMPARE(listOf("1001"), first);
    }

    // The books agree with a posting: the ledger card's total, the statement's lines and the
    // receivable's bill and fees each move by exactly the lines posted on the admission.
    void booksMoveByWhatWasPosted_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<double>("paid");   // what the doctors' fees drop by
        QTest::addColumn<double>("moved");  // what the balance moves by
        // The deposit is charged what the doctor is paid; the company pays 3,000.00 of the bill,
        // discounts 100.00 and pays the doctor.
        QTest::newRow("deposit to a doctor's fee") << "100008" << false << 1250.0 << 0.0;
        // The balance falls by 3,000.00 paid, 100.00 discounted and 2,000.00 paid to the doctor,
        // 5,100.00 in all, while the fees fall by the doctor's 2,000.00 alone. In the deposit row
        // the balance does not move, as the 1,250.00 taken off the fee is charged to the deposit.
        QTest::newRow("batch allocation") << "100261" << true << 2000.0 << -5100.0;
    }
    void booksMoveByWhatWasPosted()
    {
        QFETCH(QString, admission);
        QFETCH(bool, batch);
        QFETCH(double, paid);
        QFETCH(double, moved);
        db::Connection c = ModORVA::LoginConnection();
        // The same admission as seen by different readers: the bill totals with their fee part,
        // the statement's lines and the billing object. Each loads its figures in its own way, so
        // agreement between them is not a given.
        struct Books {
            db::Currency card, fees, statement, receivable;
        };
        // Everything is read again on each call. It has to be called once before and once after
        // the posting, since only the differences are compared and the demo data's own amounts
        // drop out.
        const auto books = [&] {
            Books b;
            const ledger::BillTotals bill = ledger::LoadBillTotals(c, admission);
            b.card = bill.total();
            b.fees = bill.profFee;
            for (db::Recordset rs = statement::LoadStatementViewing(c, admission, QString()); !rs.Eof(); rs.MoveNext())
                b.statement += rs.Fields(t("Balance")).toCurrency();
            b.receivable = ModORVA::gBilling->HospitalBill(admission) + ModORVA::gBilling->MedicalFee(admission);
            return b;
        };
        const Books before = books();
        if (batch) {
            companybilling::DumpBatchInvoice(c, t(kInvoice), t("2001"), t("1001"));
            companybilling::BatchDoctors doctors = companybilling::LoadBatchDoctors(c, t("1001"), admission);
            // The second doctor of 100261, whose fee of 2,000.00 is paid in full.
            doctors.rows[1].payment = db::Currency::fromDouble(paid).toDisplay();
            companybilling::SaveBatchDoctors(c, t("1001"), admission, doctors.rows, false);
            BatchRow row = patient(qPrintable(admission), "4,000.00", "3,500.00");
            row.hbPayment = t("3,000.00");
            row.hbDiscount = t("100.00");
            companybilling::PostBatch(c, {t("1001"), t("OR700051"), t("2001"), t("C007"), t("A"), {row}});
        } else {
            companybilling::DepositApplication a;
            a.admission = admission;
            a.hospNum = t("00008010");
            a.account = t("00008010");
            a.docNum = t("RV-BOOKS");
            a.user = t("1001");
            a.deposit = db::Currency::fromUnits(8000);
            a.doctors = {{t("108"), QString(), db::Currency::fromUnits(8500), db::Currency::fromDouble(paid)}};
            companybilling::ApplyDeposit(c, a);
        }
        // What was really posted is read back from the ledger by the two reference numbers. The
        // books are compared with this sum, and the sum with the table's figure, so a wrong
        // posting and a reader that overlooks a line fail at different checks.
        const db::Currency posted = db::Currency::fromDouble(
            m_session
                ->value(t("SELECT total(Signed) FROM Billing.vwBillLedgerLines WHERE IDNum = ? AND RefNum IN "
                          "('RV-BOOKS', 'OR700051')"),
                        {admission})
                .toDouble());
        const Books after = books();
        QCOMPARE(posted, db::Currency::fromDouble(moved));
        // The fees fall by what the doctor was paid in both cases, even where the deposit's charge
        // keeps the whole balance level.
        QCOMPARE(after.fees - before.fees, -db::Currency::fromDouble(paid));
        QCOMPARE(after.card - before.card, posted);
        QCOMPARE(after.statement - before.statement, posted);
        QCOMPARE(after.receivable - before.receivable, posted);
    }
};

// The .moc file is included after this because a Q_OBJECT class declared in a .cpp needs its
// generated code compiled in the same file.
ORVA_TEST_CLASS(tst_batchallocation)
#include "tst_batchallocation.moc"
