/*
 * Checks the discount arithmetic without a window or a database. Small builders make bill lines,
 * settings and grid rows, and the table-driven test feeds them to ComputeDiscount and compares one
 * flattened string, so an error in a cell, a total or a VAT part fails the same comparison. The
 * remaining tests look at what that string leaves out: the flag, rate and item columns, the
 * re-total of edited rows, the rate box and the splitting of the type text. Nothing is shared
 * between tests, so they can run in any order.
 */
#include <QTest>

#include "billsplit/moddiscount.h"
#include "testregistry.h"

using billsplit::DiscountItem;
using billsplit::DiscountRow;
using billsplit::DiscountSettings;
using billsplit::RateRow;

// QTest carries the values of a data row in QVariant, so these list types have to be known to the
// meta-type system before a column of them is added or fetched. The macro has to stand at global
// scope, which is why it comes before the unnamed namespace.
Q_DECLARE_METATYPE(QList<DiscountItem>)
Q_DECLARE_METATYPE(QList<RateRow>)
Q_DECLARE_METATYPE(QList<DiscountRow>)

namespace {

// An item line by default; passing "N" as reportItem makes a heading line. The description and
// item ID are derived from the revenue code, so "LB" gives "LINE LB" and "IT-LB", which
// lineColumns expects back.
DiscountItem item(const char* revenue, double charges, double phic = 0, const char* reportItem = "Y")
{
    DiscountItem line;
    line.revenueID = QString::fromLatin1(revenue);
    line.reportItem = QString::fromLatin1(reportItem);
    line.description = QStringLiteral("LINE ") + line.revenueID;
    line.charges = charges;
    line.phic = phic;
    line.itemID = QStringLiteral("IT-") + line.revenueID;
    return line;
}

// A line that brings its own discount amount and VAT, for the types that take the discount from
// the line and not from a rate.
DiscountItem senior(const char* revenue, double charges, double seniorDiscount, double vat = 0)
{
    DiscountItem line = item(revenue, charges);
    line.seniorDiscount = seniorDiscount;
    line.computedVat = vat;
    return line;
}

// Settings with the switches off unless asked for. The per-item switch has no parameter here;
// lineColumns sets it on the returned copy.
DiscountSettings at(const char* site, bool vat = false, bool pnf = false)
{
    DiscountSettings settings;
    settings.site = QString::fromLatin1(site);
    settings.includeVat = vat;
    settings.activatePHICPNF = pnf;
    return settings;
}

// The DISCOUNT cells joined by "|", then the totals and the VAT amounts.
QString shown(const billsplit::DiscountComputation& c)
{
    // One cell per row, blank ones included, so the position between the bars tells which line a
    // value belongs to. A blank first cell gives "|50.00", and no rows at all give an empty text
    // before " disc=".
    QStringList cells;
    for (const DiscountRow& row : c.rows)
        cells << row[billsplit::kColDiscount];
    // The arg calls bind to the literal before the plus joins the two texts, so nothing in the
    // cells can be taken for a place marker. The five VAT figures come out in the order total,
    // PNF, non-PNF, ARSP, PH supplies.
    return cells.join(QLatin1Char('|'))
           + QStringLiteral(" disc=%1 charges=%2 phic=%3 vat=%4/%5/%6/%7/%8")
                 .arg(c.totalDiscount, 0, 'f', 2)
                 .arg(c.totalCharges, 0, 'f', 2)
                 .arg(c.totalPHIC, 0, 'f', 2)
                 .arg(c.vat.total, 0, 'f', 2)
                 .arg(c.vat.pnf, 0, 'f', 2)
                 .arg(c.vat.nonPnf, 0, 'f', 2)
                 .arg(c.vat.arsp, 0, 'f', 2)
                 .arg(c.vat.phSupplies, 0, 'f', 2);
}

// A grid row with just the two cells the re-total tests need; applyRate fills in more cells
// itself.
DiscountRow row(const char* revenue, const char* discount)
{
    DiscountRow r;
    r[billsplit::kColRevenue] = QString::fromLatin1(revenue);
    r[billsplit::kColDiscount] = QString::fromLatin1(discount);
    return r;
}

}  // namespace

// The discount of each line by type, site and revenue code, its rounding, the VAT parts and the
// re-total before posting.
class TstDiscountRules : public QObject {
    Q_OBJECT

private slots:
    void computeDiscount_data()
    {
        // The values streamed into a row below must follow this order and match these types.
        // String literals are the exception, as QTest turns them into QString.
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QList<RateRow>>("rates");
        QTest::addColumn<QList<DiscountItem>>("items");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("pnf");
        QTest::addColumn<QString>("expected");

        // An empty rate table, for the cases where the typed rate or the line's own discount
        // decides.
        const QList<RateRow> none;
        // 10.25 x 0.5 = 5.125 exactly: Round gives the even 5.12 where a format would give 5.13.
        QTest::newRow("typed rate, tie to even")
            << "CT" << 0.5 << none << QList<DiscountItem>{item("LB", 10.25)} << "DEFAULT" << false << false
            << "5.12 disc=5.12 charges=10.25 phic=0.00 vat=0.00/0.00/0.00/0.00/0.00";
        // The rate is taken on the gross amount: 200 x 0.1 = 20.00. Taken after PhilHealth it
        // would be 150 x 0.1 = 15.00.
        QTest::newRow("typed rate on gross, not net")
            << "CT" << 0.1 << none << QList<DiscountItem>{item("XR", 200, 50)} << "DEFAULT" << false << false
            << "20.00 disc=20.00 charges=200.00 phic=50.00 vat=0.00/0.00/0.00/0.00/0.00";
        // The heading's 500 stays out of the charges, which come to 500.00 from the item line
        // alone, while its PhilHealth of 30 is still added. Its blank cell is what puts the bar
        // first.
        QTest::newRow("heading line: no discount, PhilHealth counted")
            << "CT" << 0.1 << none << QList<DiscountItem>{item("RB", 500, 30, "N"), item("RB", 500, 0)} << "DEFAULT"
            << false << false << "|50.00 disc=50.00 charges=500.00 phic=30.00 vat=0.00/0.00/0.00/0.00/0.00";
        // The MD line shows 1000 x 0.1 = 100.00 in its cell, but the discount total holds just the
        // 10.00 of the LB line. The charges total does include it: 1000 + 100.
        QTest::newRow("doctor's line shown, out of the total")
            << "CT" << 0.1 << none << QList<DiscountItem>{item("MD", 1000), item("LB", 100)} << "DEFAULT" << false
            << false << "100.00|10.00 disc=10.00 charges=1100.00 phic=0.00 vat=0.00/0.00/0.00/0.00/0.00";
        // Rates here are percentages, unlike the typed rate, which is a fraction. "Y" takes the
        // rate on charges less PhilHealth, "N" on the full charges.
        const QList<RateRow> table{{QStringLiteral("LB"), 20, QStringLiteral("Y")},
                                   {QStringLiteral("RB"), 10, QStringLiteral("N")}};
        // LB is (300 - 100) x 20% = 40.00 and RB is 1000 x 10% = 100.00. XR is not in the table
        // and gets 0.00; the typed 0.5, which would have made it 200.00, is not used for this
        // type.
        QTest::newRow("rate table: net flag, missing code gets 0")
            << "EM" << 0.5 << table << QList<DiscountItem>{item("LB", 300, 100), item("RB", 1000, 100), item("XR", 400)}
            << "DEFAULT" << false << false
            << "40.00|100.00|0.00 disc=140.00 charges=1700.00 phic=200.00 vat=0.00/0.00/0.00/0.00/0.00";
        // By the rate alone this line would get 25.00; with PhilHealth paying all 250 there is
        // nothing left to discount.
        QTest::newRow("QELT: fully covered line gets 0")
            << "CT" << 0.1 << none << QList<DiscountItem>{item("LB", 250, 250)} << "QELT" << false << false
            << "0.00 disc=0.00 charges=250.00 phic=250.00 vat=0.00/0.00/0.00/0.00/0.00";
        // The rate gives 100 x 0.1 = 10.00, but just 100 - 95 = 5.00 is left to pay, so the cap
        // decides.
        QTest::newRow("QELT: capped at charges less PhilHealth")
            << "CT" << 0.1 << none << QList<DiscountItem>{item("LB", 100, 95)} << "QELT" << false << false
            << "5.00 disc=5.00 charges=100.00 phic=95.00 vat=0.00/0.00/0.00/0.00/0.00";
        // 10.00 is under the 50.00 left to pay and stands. A rate taken on the net amount would
        // have given 5.00, so this row tells the cap apart from a net computation.
        QTest::newRow("QELT: rate on gross below the cap")
            << "CT" << 0.1 << none << QList<DiscountItem>{item("LB", 100, 50)} << "QELT" << false << false
            << "10.00 disc=10.00 charges=100.00 phic=50.00 vat=0.00/0.00/0.00/0.00/0.00";
        // 2.125 is a tie in binary: Round keeps 2.12.
        QTest::newRow("senior: the hospital's discount rounded to even")
            << "CF" << 0.2 << none << QList<DiscountItem>{senior("LB", 50, 2.125)} << "DEFAULT" << false << false
            << "2.12 disc=2.12 charges=50.00 phic=0.00 vat=0.00/0.00/0.00/0.00/0.00";
        // With a rate of 0 the 3.456 can come from nowhere but the line's GSIS amount. The cell
        // and the total both show it as 3.46.
        QTest::newRow("RUQ GSIS laboratory discount as it comes, shown two decimals")
            << "GD" << 0.0 << none << QList<DiscountItem>{[] {
                   DiscountItem i = item("LB", 100);
                   i.gsisDiscount = 3.456;
                   return i;
               }()}
            << "RUQ" << false << false << "3.46 disc=3.46 charges=100.00 phic=0.00 vat=0.00/0.00/0.00/0.00/0.00";
        // A VAT tie (1.125) goes away from zero through its format: 1.13.
        QTest::newRow("PW VAT without the PNF switch: CS and PH only")
            << "PW" << 0.2 << none
            << QList<DiscountItem>{senior("PH", 112, 20, 1.125), senior("CS", 56, 10, 6), senior("LB", 100, 20, 9)}
            << "DEFAULT" << true << false
            << "20.00|10.00|20.00 disc=50.00 charges=268.00 phic=0.00 vat=7.13/0.00/0.00/0.00/0.00";
        // Each code feeds its own part: PH 1.125 to PNF, 93 and CS 2 + 0.5 = 2.50 to non-PNF, 92
        // to ARSP and 94 to PH supplies. The total is 10.625, shown as 10.63, so it is summed
        // before rounding. The 9 on the LB line enters neither the parts nor the total.
        QTest::newRow("CF VAT parts with the PNF switch")
            << "CF" << 0.2 << none
            << QList<DiscountItem>{senior("PH", 10, 1, 1.125), senior("93", 10, 1, 2), senior("CS", 10, 1, 0.5),
                                   senior("92", 10, 1, 3),     senior("94", 10, 1, 4), senior("LB", 10, 1, 9)}
            << "DEFAULT" << true << true
            << "1.00|1.00|1.00|1.00|1.00|1.00 disc=6.00 charges=60.00 phic=0.00 vat=10.63/1.13/2.50/3.00/4.00";
        // The PNF switch is on here, which shows that it has no effect by itself while the VAT box
        // is off.
        QTest::newRow("VAT unchecked gathers nothing")
            << "CF" << 0.2 << none << QList<DiscountItem>{senior("PH", 112, 20, 12)} << "DEFAULT" << false << true
            << "20.00 disc=20.00 charges=112.00 phic=0.00 vat=0.00/0.00/0.00/0.00/0.00";
        QTest::newRow("VAT of another type gathers nothing")
            << "CT" << 0.1 << none << QList<DiscountItem>{senior("PH", 100, 0, 12)} << "DEFAULT" << true << false
            << "10.00 disc=10.00 charges=100.00 phic=0.00 vat=0.00/0.00/0.00/0.00/0.00";
        // An empty list must still give a result with zero totals, so the expected text begins
        // with the space before "disc=".
        QTest::newRow("empty search") << "CT" << 0.1 << none << QList<DiscountItem>{} << "DEFAULT" << false << false
                                      << " disc=0.00 charges=0.00 phic=0.00 vat=0.00/0.00/0.00/0.00/0.00";
    }
    void computeDiscount()
    {
        QFETCH(QString, code);
        QFETCH(double, rate);
        QFETCH(QList<RateRow>, rates);
        QFETCH(QList<DiscountItem>, items);
        QFETCH(QString, site);
        QFETCH(bool, vat);
        QFETCH(bool, pnf);
        QFETCH(QString, expected);
        // The Latin-1 copy of the site is a temporary that lives to the end of this expression.
        // That is long enough, because the settings helper makes its own QString from it.
        QCOMPARE(shown(billsplit::ComputeDiscount(code, rate, rates, items, at(site.toLatin1().constData(), vat, pnf))),
                 expected);
    }

    // The flag and rate columns, and the item column by site.
    void lineColumns()
    {
        // The table marks LB as "Y", so the "N" expected for CF below shows that this type does
        // not take its flag from the table, while EM does.
        const QList<RateRow> table{{QStringLiteral("LB"), 20, QStringLiteral("Y")}};
        const auto cf = billsplit::ComputeDiscount(QStringLiteral("CF"), 0.2, table, {item("LB", 100), item("XR", 100)},
                                                   at("DEFAULT"));
        QCOMPARE(cf.rows[0][billsplit::kColNetFlag], QStringLiteral("N"));
        // The rate column shows the table's percentage with four decimals, not the typed 0.2. XR
        // has no table row and shows zero.
        QCOMPARE(cf.rows[0][billsplit::kColRate], QStringLiteral("20.0000"));
        QCOMPARE(cf.rows[1][billsplit::kColRate], QStringLiteral("0.0000"));
        QCOMPARE(cf.rows[0][billsplit::kColDescription], QStringLiteral("    LINE LB"));
        // At the default site the item ID stays blank although the line has one. It is filled at
        // QELT and, further down, when the per-item switch is on.
        QCOMPARE(cf.rows[0][billsplit::kColItemID], QString());
        const auto em = billsplit::ComputeDiscount(QStringLiteral("EM"), 0, table, {item("LB", 100)}, at("QELT"));
        QCOMPARE(em.rows[0][billsplit::kColNetFlag], QStringLiteral("Y"));
        QCOMPARE(em.rows[0][billsplit::kColItemID], QStringLiteral("IT-LB"));
        DiscountSettings perItem = at("DEFAULT");
        perItem.perItem = true;
        DiscountItem located = item("PH", 10);
        located.locationID = QStringLiteral("PHARM");
        const auto pi = billsplit::ComputeDiscount(QStringLiteral("CT"), 0.1, {}, {located}, perItem);
        QCOMPARE(pi.rows[0][billsplit::kColItemID], QStringLiteral("IT-PH"));
        QCOMPARE(pi.rows[0][billsplit::kColLocationID], QStringLiteral("PHARM"));
    }

    void computeTotalDiscount_data()
    {
        QTest::addColumn<QList<DiscountRow>>("rows");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        // " MD " with spaces around it counts as a doctor's line too, so neither 500.00 nor 5.00
        // is added. The box held 515.00, differs from 10.00 and is rewritten.
        QTest::newRow("doctor's lines left out")
            << QList<DiscountRow>{row("LB", "10.00"), row("MD", "500.00"), row(" MD ", "5.00")} << "515.00"
            << "10.00";
        // The thousands comma in "1,234.50" has to be read as part of the number; the result is
        // formatted with it again.
        QTest::newRow("empty and letters count 0")
            << QList<DiscountRow>{row("LB", ""), row("XR", "abc"), row("RB", "1,234.50")} << "0.00"
            << "1,234.50";
        // "10.0" equals the new total of 10.00 as a number, so the text is returned untouched and
        // not reformatted.
        QTest::newRow("unchanged box kept as it stands") << QList<DiscountRow>{row("LB", "10.00")} << "10.0"
                                                         << "10.0";
        // Without rows the total is 0, which differs from the 3.00 in the box, so the old amount
        // does not survive.
        QTest::newRow("no rows") << QList<DiscountRow>{} << "3.00"
                                 << "0.00";
    }
    void computeTotalDiscount()
    {
        QFETCH(QList<DiscountRow>, rows);
        QFETCH(QString, box);
        // This local hides the helper function of the same name inside this method.
        QFETCH(QString, shown);
        QCOMPARE(billsplit::retotalledDiscountText(rows, box), shown);
    }

    // The rate box recomputes the item rows on gross less PhilHealth and empties the others.
    void applyRate()
    {
        // The heading has no item flag, and that alone makes applyRate blank its discount instead
        // of computing one.
        DiscountRow heading = row("RB", "1.00");
        DiscountRow line = row("LB", "10.00");
        line[billsplit::kColItemFlag] = QStringLiteral("Y");
        line[billsplit::kColGross] = QStringLiteral("100.25");
        line[billsplit::kColPHIC] = QStringLiteral("90.00");
        QList<DiscountRow> rows{heading, line};
        // (100.25 - 90) x 0.5 = 5.125: the even 5.12.
        QCOMPARE(billsplit::applyRate(rows, 0.5, 10.0), 5.12);
        QCOMPARE(rows[0][billsplit::kColDiscount], QString());
        QCOMPARE(rows[1][billsplit::kColDiscount], QStringLiteral("5.12"));
    }

    void typeText()
    {
        // The code is given in capitals whatever the case typed; the name loses the code and the
        // spaces after it. With nothing but a dash behind the code, the name is empty.
        QCOMPARE(billsplit::discountTypeCode(QStringLiteral("cf  Senior citizen")), QStringLiteral("CF"));
        QCOMPARE(billsplit::discountTypeName(QStringLiteral("cf  Senior citizen")), QStringLiteral("SENIOR CITIZEN"));
        QCOMPARE(billsplit::discountTypeName(QStringLiteral("CF -")), QString());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
ORVA_TEST_CLASS(TstDiscountRules)
#include "tst_discountrules.moc"
