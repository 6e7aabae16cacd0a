/*
 * Checks the rules that turn a clerk's allocation entry into tax, refusals and booking lines, by
 * calling the functions directly with no window open. Amounts and percents go in as typed text and
 * mostly come back as text, so the expected values fix rounding, decimals and the absence of
 * grouping commas as well as the sums. Most of the entry tests start from one shared fixture and
 * alter a field or two, which means that a change to its numbers moves the expected results of
 * several tests. The fee lines are built before the hospital lines because one running balance
 * goes through both.
 */
#include <QTest>

#include "companybilling/modallocation.h"
#include "testregistry.h"

using companybilling::AllocationEntry;
using companybilling::AllocationLine;
using companybilling::FeeRow;

namespace {

// A column of the current data row.
template <class T> T fetched(const char* name)
{
    // T has to be the very type given to addColumn for that column, because the stored pointer is
    // cast without conversion. Unlike QFETCH this declares no local variable, so a column can be
    // read inside a comparison.
    return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
}

// The loaded fee is the sum the tax is worked out from. Leaving it empty makes the row a typed
// one, which the recomputation passes over. The description is built from the code, so refusal
// texts that name a row can be predicted: code 105 gives "DR. 105".
FeeRow fee(const char* code, const char* amount, const char* loaded, const char* tax = "", const char* discount = "")
{
    FeeRow row;
    row.code = QString::fromLatin1(code);
    row.description = QStringLiteral("DR. ") + row.code;
    row.amount = QString::fromLatin1(amount);
    row.loadedFee = QString::fromLatin1(loaded);
    row.tax = QString::fromLatin1(tax);
    row.discount = QString::fromLatin1(discount);
    return row;
}

// Two fee rows of 1000 and 500 on a balance of 3000, the first with its tax and a discount, and a
// hospital bill with discount and tax.
AllocationEntry threeThousand(const QString& formType)
{
    AllocationEntry e;
    e.formType = formType;
    e.site = QStringLiteral("DEFAULT");
    e.user = QStringLiteral("1002");
    e.admission = QStringLiteral("100008");
    e.hospNum = QStringLiteral("00008010");
    e.companyID = QStringLiteral("C004");
    e.account = QStringLiteral("1003");
    e.docNum = QStringLiteral("OR700101");
    // Grouping commas are kept in these texts on purpose for the rules to read: the net of
    // 1,200.00 has to come out as 1200.00 in the payment lines.
    e.remittance = QStringLiteral("50,000.00");
    e.percent = QStringLiteral("10");
    e.postingDate = QStringLiteral("05/26/2024");
    e.accountBalance = 3000;
    // In the first row amount and tax add up to the loaded fee, 900 + 100 = 1000, and the discount
    // of 50 stands outside that sum. The second row has neither tax nor discount, so it gives just
    // its two basic lines.
    e.fees = {fee("108", "900.00", "1000.00", "100.00", "50.00"), fee("105", "500.00", "500.00")};
    e.netAmount = QStringLiteral("1,200.00");
    e.discount = QStringLiteral("30.00");
    e.withholdingTax = QStringLiteral("12.00");
    return e;
}

// Writes one text row per line in booking order, so a single comparison covers codes, signs, item
// codes, balances and order. The last field is values[1], which holds the admission number or
// nothing; a line without it therefore ends in a space, and the expected texts keep that space.
QString table(const QList<AllocationLine>& lines)
{
    QStringList out;
    for (const AllocationLine& l : lines)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(l.code(), l.amount(), l.itemCode(), l.balance(), l.values.value(1).toString());
    return out.join(QLatin1Char('\n'));
}

}  // namespace

// The allocation's pure rules: tax and VAT, the remittance checks, and the lines of each form type.
class tst_allocationrules : public QObject {
    Q_OBJECT

private slots:
    void hospitalTax_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("net");
        // With VAT the tax is taken on the amount without it, but subtracted from the full amount:
        // 112.00 / 1.12 = 100.00, 5% of that is 5.00, and 112.00 - 5.00 = 107.00.
        QTest::newRow("VAT") << "112.00"
                             << "5" << true << "5.00"
                             << "107.00";
        QTest::newRow("no VAT") << "112.00"
                                << "5" << false << "5.60"
                                << "106.40";
        // The comma is accepted on input and dropped on output, so the net is 1470.00 and not
        // 1,470.00.
        QTest::newRow("grouped") << "1,500.00"
                                 << "2" << false << "30.00"
                                 << "1470.00";
        // 2.005 has no exact binary form and lies slightly below the half as a double, so plain
        // double rounding could give 2.00. The net is taken from the rounded tax: 100.25 - 2.01 =
        // 98.24.
        QTest::newRow("half up") << "100.25"
                                 << "2" << false << "2.01"
                                 << "98.24";  // 2.005
        QTest::newRow("VAT rounding") << "1000"
                                      << "1" << true << "8.93"
                                      << "991.07";  // 8.9286
        // Without a percent the tax stays blank instead of becoming 0.00, and the net is the whole
        // amount. Without an amount, as in the next row, both results are blank.
        QTest::newRow("empty percent") << "112.00"
                                       << "" << true << ""
                                       << "112.00";
        QTest::newRow("empty amount") << ""
                                      << "5" << true << ""
                                      << "";
    }
    void hospitalTax()
    {
        QFETCH(QString, amount);
        QFETCH(QString, percent);
        QFETCH(bool, vat);
        const companybilling::TaxedAmount t = companybilling::hospitalBillTax(amount, percent, vat);
        QCOMPARE(t.tax, fetched<QString>("tax"));
        QCOMPARE(t.net, fetched<QString>("net"));
    }

    void netAmountTaxHasNoVatDivision()
    {
        // 2% of 200.00 is 4.00; divided by 1.12 first it would be 3.57. An empty percent again
        // gives an empty tax.
        QCOMPARE(companybilling::netAmountTax(QStringLiteral("200.00"), QStringLiteral("2")), QStringLiteral("4.00"));
        QCOMPARE(companybilling::netAmountTax(QStringLiteral("200.00"), QString()), QString());
    }

    void feeRowsRecompute()
    {
        // The first row has a loaded fee and is recomputed; the second has an empty one and must
        // come through untouched. With VAT the first gives 448 / 1.12 = 400, 10% of which is
        // 40.00, leaving 448 - 40 = 408.00.
        QList<FeeRow> rows{fee("108", "448.00", "448.00"), fee("105", "70.00", "", "3.00")};
        companybilling::recomputeFeeRows(rows, QStringLiteral("10"), true);
        QCOMPARE(rows[0].tax, QStringLiteral("40.00"));
        QCOMPARE(rows[0].amount, QStringLiteral("408.00"));
        QCOMPARE(rows[0].divisor, QStringLiteral("1.12"));
        // A typed row (no loaded fee) keeps what the clerk entered.
        QCOMPARE(rows[1].tax, QStringLiteral("3.00"));
        QCOMPARE(rows[1].amount, QStringLiteral("70.00"));
        // The same rows go in again, now holding 408.00. The result has to start from the loaded
        // 448.00, giving 44.80 and 403.20; starting from the current amount would take tax off an
        // already reduced fee. A divisor of "0" marks a row worked out without VAT.
        companybilling::recomputeFeeRows(rows, QStringLiteral("10"), false);
        QCOMPARE(rows[0].tax, QStringLiteral("44.80"));
        QCOMPARE(rows[0].amount, QStringLiteral("403.20"));
        QCOMPARE(rows[0].divisor, QStringLiteral("0"));
        // An empty percent puts the loaded fee back in full. Here the tax is written as 0.00,
        // whereas the hospital bill's tax is left blank in the same case.
        companybilling::recomputeFeeRows(rows, QString(), false);
        QCOMPARE(rows[0].tax, QStringLiteral("0.00"));
        QCOMPARE(rows[0].amount, QStringLiteral("448.00"));
    }

    void percentAndAmountsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("percentOk");
        QTest::addColumn<bool>("amountOk");
        // Blank text counts as readable for both, since an empty box is allowed. The two readers
        // part on range: 1,500.00 and -1 are good amounts but lie outside the percent's 0 to 100,
        // whose upper end is included.
        QTest::newRow("blank") << "  " << true << true;
        QTest::newRow("grouped") << "1,500.00" << false << true;
        QTest::newRow("100") << "100" << true << true;
        QTest::newRow("over 100") << "100.01" << false << true;
        QTest::newRow("negative") << "-1" << false << true;
        QTest::newRow("letters") << "12A" << false << false;
    }
    void percentAndAmountsRead()
    {
        QFETCH(QString, text);
        std::optional<db::Currency> amount;
        QCOMPARE(companybilling::readPercent(text).has_value(), fetched<bool>("percentOk"));
        QCOMPARE(companybilling::readTypedAmount(text, amount), fetched<bool>("amountOk"));
    }

    // Fee total and net hospital amount together against what is left of the remittance.
    void remittanceCheck_data()
    {
        // The sum compared is the fee amounts plus the net. The fixture's taxes and discounts stay
        // out of it: 1400 + 600.00 meets 2,000.00 exactly and passes, and one cent more is
        // refused.
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("remittance");
        QTest::addColumn<bool>("refused");
        // fees 900 + 500 = 1400
        QTest::newRow("equal") << "P"
                               << "600.00"
                               << "2,000.00" << false;
        QTest::newRow("one cent over") << "P"
                                       << "600.01"
                                       << "2,000.00" << true;
        QTest::newRow("fees alone equal") << "P"
                                          << ""
                                          << "1400" << false;
        QTest::newRow("fees alone over") << "P"
                                         << ""
                                         << "1399.99" << true;
        // An adjustment passes even with a remittance of 0, because form type A is not held
        // against what is left of the payment.
        QTest::newRow("adjustment not compared") << "A"
                                                 << "600.01"
                                                 << "0" << false;
        // The net is typed with two capital letters O in place of zeros. It has to be refused as
        // unreadable and not counted as 6 or as nothing, either of which would fit within 2000.
        QTest::newRow("bad net") << "P"
                                 << "6OO"
                                 << "2000" << true;
    }
    void remittanceCheck()
    {
        QFETCH(QString, formType);
        AllocationEntry e = threeThousand(formType);
        e.netAmount = fetched<QString>("net");
        e.remittance = fetched<QString>("remittance");
        QCOMPARE(companybilling::checkAllocation(e).has_value(), fetched<bool>("refused"));
    }

    void negativeFeeRefused()
    {
        // Both form types refuse a negative fee, so the sign change of an adjustment cannot be
        // typed in by hand. The row reported is the index in the fees list, counted from 0.
        for (const QString& formType : {QStringLiteral("P"), QStringLiteral("A")}) {
            AllocationEntry e = threeThousand(formType);
            e.fees[1].amount = QStringLiteral("-1.00");
            const auto refusal = companybilling::checkAllocation(e);
            QVERIFY(refusal);
            QCOMPARE(refusal->feeRow, 1);
            QCOMPARE(refusal->text,
                     QStringLiteral("You are not allowed to enter a negative amount for the exam.DR. 105."));
        }
        AllocationEntry e = threeThousand(QStringLiteral("P"));
        e.percent = QStringLiteral("101");
        QVERIFY(companybilling::checkAllocation(e));
    }

    // A fee cell is read whole: a text that is no amount, or one no amount can hold, is refused
    // naming its column and row, never taken as its leading number ("12X" as 12).
    void feeCellThatIsNoAmountRefused_data()
    {
        QTest::addColumn<int>("column");  // 0 W/ Tax, 1 Discount, 2 Amount
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const char* names[] = {"W/ Tax", "Discount", "Amount"};
        for (int column = 0; column < 3; ++column)
            for (const char* bad : {"12X", "1.2.3", "NaN", "%", "'"})
                QTest::addRow("%s %s", names[column], bad)
                    << column << QString::fromLatin1(bad)
                    << QStringLiteral("The %1 \"%2\" is no amount.").arg(QString::fromLatin1(names[column]),
                                                                          QString::fromLatin1(bad));
        QTest::newRow("Amount 1e309") << 2 << "1e309"
                                      << "The Amount 1e309 is more than an amount can be (at most "
                                         "922,337,203,685,477.58).";
        // This is the first whole number above the limit of 922,337,203,685,477.58, so it tests
        // the range itself, while 1e309 is already too large for a double.
        QTest::newRow("W/ Tax past the range") << 0 << "922337203685478"
                                               << "The W/ Tax 922337203685478 is more than an amount can be (at "
                                                  "most 922,337,203,685,477.58).";
        QTest::newRow("an amount") << 2 << "1,250.00" << "";
    }
    void feeCellThatIsNoAmountRefused()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        AllocationEntry e = threeThousand(QStringLiteral("A"));
        // The order of these pointers must match the column numbers in the data table and the
        // headings in names. The bad text goes into the second row, so the expected row index is 1
        // and a fixed 0 would be noticed.
        QString* cells[] = {&e.fees[1].tax, &e.fees[1].discount, &e.fees[1].amount};
        *cells[column] = typed;
        const auto refused = companybilling::checkFeeCells(e);
        QCOMPARE(refused ? refused->text : QString(), refusal);
        if (refused)
            QCOMPARE(refused->feeRow, 1);
        // The full check must give the same text as the cell check alone, and nothing for the good
        // amount. Form type A keeps the remittance comparison out of the result.
        const auto checked = companybilling::checkAllocation(e);
        QCOMPARE(checked ? checked->text : QString(), refusal);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("expected");
        // Each payment line is followed by an AI line without an admission number. The first AI is
        // 900 + 100 tax = 1000, and that sum lowers the balance from 3000 to 2000, which the tax
        // and discount lines already show. The second fee lowers it to 1500, where the hospital
        // lines stand.
        QTest::newRow("P") << "P"
                           << "FP 900.00 MM506 3000 100008\n"
                              "AI 1000.00 HA801 3000 \n"
                              "66 100.00 MM504 2000 100008\n"
                              "FD 50.00 MM500 2000 100008\n"
                              "FP 500.00 MM506 2000 100008\n"
                              "AI 500.00 HA801 2000 \n"
                              "CP 1200.00 HM801 1500 100008\n"
                              "AI 1200.00 HA801 1500 \n"
                              "CD 30.00  1500 100008\n"
                              "AI 30.00  1500 \n"
                              "WT 12.00  1500 100008\n"
                              "AI 12.00  1500 ";
        // An adjustment books the same lines with the signs turned and other item codes, and the
        // balance climbs: 3000 + 1000 = 4000, then + 500 = 4500. Its amounts print without
        // decimals, as -900 beside 900.00.
        QTest::newRow("A") << "A"
                           << "FP -900 MA506 3000 100008\n"
                              "AI -1000 HM801 3000 \n"
                              "66 -100 MA500 4000 100008\n"
                              "FD -50 MA500 4000 100008\n"
                              "FP -500 MA506 4000 100008\n"
                              "AI -500 HM801 4000 \n"
                              "CP -1200 HA801 4500 100008\n"
                              "AI -1200 HM801 4500 \n"
                              "CD -30  4500 100008\n"
                              "AI -30  4500 \n"
                              "WT -12  4500 100008\n"
                              "AI -12  4500 ";
    }
    void lines()
    {
        QFETCH(QString, formType);
        const AllocationEntry e = threeThousand(formType);
        // The same variable goes through both calls, so the hospital lines begin at the balance
        // the fees have left.
        double balance = e.accountBalance;
        QList<AllocationLine> all = companybilling::feeLines(e, balance);
        all += companybilling::hospitalLines(e, balance);
        QCOMPARE(table(all), fetched<QString>("expected"));
        for (const AllocationLine& l : all)
            QCOMPARE(l.values.size(), 20);
        // The first fee line carries the disbursement, its tax, percent, divisor and posting date.
        const AllocationLine& fp = all.first();
        QCOMPARE(fp.values[15].toString(), QStringLiteral("AR"));
        QCOMPARE(fp.values[16].toDouble(), formType == QLatin1String("P") ? 100.0 : -100.0);
        QCOMPARE(fp.values[17].toDouble(), 10.0);
        QCOMPARE(fp.values[19].toString(), QStringLiteral("05/26/2024"));
        QCOMPARE(all[4].values[17].toDouble(), 0.0);  // no tax on the second row: no percent
    }

    void linesPassOverAndSite()
    {
        AllocationEntry e = threeThousand(QStringLiteral("P"));
        e.site = QStringLiteral("NUVRA");
        e.fees[1].amount = QStringLiteral("0.00");  // passed over, however its tax stands
        e.fees[1].tax = QStringLiteral("5.00");
        e.fees << fee("", "100.00", "100.00");  // no code
        e.disbursementAR = false;
        double balance = e.accountBalance;
        const QList<AllocationLine> fees = companybilling::feeLines(e, balance);
        // Just the first row counts: FP, AI, tax and discount make four lines. A zero amount or a
        // missing code drops the whole row, including the tax of 5.00.
        QCOMPARE(fees.size(), 4);
        QCOMPARE(fees[0].values[15].toString(), QString());
        QCOMPARE(fees[0].values[19].toString(), QString());
        const QList<AllocationLine> hospital = companybilling::hospitalLines(e, balance);
        // Index 2 is the discount line, after the CP and AI pair. At this site its code is CO,
        // where the fixture's DEFAULT site gives CD.
        QCOMPARE(hospital[2].code(), QStringLiteral("CO"));
        // A blank net books no hospital lines at all, although discount and withholding tax are
        // still filled in.
        e.netAmount = QStringLiteral(" ");
        QVERIFY(companybilling::hospitalLines(e, balance).isEmpty());
        // A net typed as zero is not the same as a blank one: its pair of lines is still booked,
        // while the zero discount and the empty tax add none.
        e.netAmount = QStringLiteral("0.00");
        e.discount = QStringLiteral("0");
        e.withholdingTax = QString();
        QCOMPARE(companybilling::hospitalLines(e, balance).size(), 2);
    }
};

ORVA_TEST_CLASS(tst_allocationrules)
#include "tst_allocationrules.moc"
