/*
 * Checks the bill partition's arithmetic and the loyalty point rules on rows built in memory, with
 * no session or connection. The tests take their column positions from partition::layout, so the
 * same figures can be run through the hospital and fee grids of several kinds. row() builds a grid
 * line as text; lineExcess, computeGroupTotals and computeTotals then turn such lines into the
 * figures compared here. Most figures are compared as formatted text, so a change of grouping or
 * decimals fails a test as surely as a wrong sum.
 */
#include <QTest>

#include "billsplit/modloyalty.h"
#include "billsplit/modpartition.h"
#include "testregistry.h"

namespace partition = billsplit::partition;
namespace loyalty = billsplit::loyalty;
using partition::Kind;
using partition::Row;
using partition::Rows;

// QTest::addColumn and QFETCH carry Kind through the meta-type system, and the macro has to stand
// at global scope, outside the namespaces.
Q_DECLARE_METATYPE(billsplit::partition::Kind)

namespace {

// Hands back a reference into the layout, so partition::layout must return one that outlives this
// call.
const partition::Columns& columns(Kind kind, bool fee)
{
    const partition::Layout& l = partition::layout(kind);
    return fee ? l.fee : l.hospital;
}

// A row of the grid with the named cells filled.
Row row(const partition::Columns& c, const QString& revenue, const QString& amount, const QString& payment,
        const QString& discount, const QString& phic, const QString& hmo, const QString& hmo2 = {})
{
    // The row gets its full width at once because the cells below are written by index.
    Row r(c.count);
    r[c.revenue] = revenue;
    r[c.amount] = amount;
    // These columns may be missing from a layout, which then holds a negative index for them, and
    // the text meant for them is dropped. Revenue and amount are written above without that test,
    // so a layout used here must have both.
    const std::pair<int, QString> cells[] = {
        {c.payment, payment}, {c.discount, discount}, {c.phic, phic}, {c.hmo, hmo}, {c.hmo2, hmo2}};
    for (const auto& [col, text] : cells)
        if (col >= 0)
            r[col] = text;
    return r;
}

}  // namespace

// The partition's figures without a database: each line's excess, the group rows and the payers'
// totals by the examples of the bill partition, the grouped amounts and the row without a
// revenue code; and the loyalty points' proposal and limits.
class TstPartitionFigures : public QObject {
    Q_OBJECT

private slots:
    // Excess is the amount less payment, discount, PHIC and the shares: 800.00 - 100.00 - 200.00 -
    // 300.00 = 200.00. An empty cell or a text such as ABC counts as nothing, and a grouped 1,500
    // counts whole: 6000.00 - 500.00 - 1500.00 = 4000.00. With two HMOs both shares come off:
    // 1,000.00 - 100.00 - 200.00 - 300.00 - 150.00 = 250.00.
    void lineExcess_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QStringList>("cells");  // amount, payment, discount, PHIC, share, second share
        QTest::addColumn<QString>("excess");
        QTest::newRow("hospital line") << Kind::Departmental << false
                                       << QStringList{"800.00", "", "100.00", "200.00", "300.00", ""} << "200.00";
        QTest::newRow("PHIC cell empty") << Kind::Departmental << false
                                         << QStringList{"800.00", "", "0.00", "", "300.00", ""} << "500.00";
        QTest::newRow("fee share grouped")
            << Kind::Departmental << true << QStringList{"6000.00", "500.00", "0.00", "0.00", "1,500", ""} << "4000.00";
        QTest::newRow("itemized, no number")
            << Kind::PerItem << false << QStringList{"250.00", "", "0.00", "0.00", "ABC", ""} << "250.00";
        QTest::newRow("two HMOs, hospital")
            << Kind::TwoHmo << false << QStringList{"1,000.00", "", "100.00", "200.00", "300.00", "150.00"} << "250.00";
        QTest::newRow("two HMOs, fee") << Kind::TwoHmo << true
                                       << QStringList{"2000.00", "100.00", "0.00", "0.00", "500.00", "1,000"}
                                       << "400.00";
    }
    void lineExcess()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, fee);
        QFETCH(QStringList, cells);
        QFETCH(QString, excess);
        const partition::Columns& c = columns(kind, fee);
        // The excess comes back without thousands separators even where the cells had them.
        QCOMPARE(partition::lineExcess(row(c, "MD", cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]), c),
                 excess);
    }

    // A group of one line with the insurer's 200.00 on its group row: the group's amount, the
    // primary's share and the excess; the second HMO's share comes off the group's excess too.
    void groupRows_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("group");  // amount, share, excess
        // 1,000.00 less the discount of 100.00, the insurer's 200.00 and the share of 300.00
        // leaves 400.00. The 150.00 given as second share has no effect in the departmental
        // layout; with two HMOs it brings the excess to 250.00.
        QTest::newRow("departmental") << Kind::Departmental << QStringList{"1,000.00", "300.00", "400.00"};
        QTest::newRow("two HMOs") << Kind::TwoHmo << QStringList{"1,000.00", "300.00", "250.00"};
    }
    void groupRows()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, group);
        const partition::Columns& c = columns(kind, false);
        Row head(c.count);
        head[c.description] = partition::groupCaption(QStringLiteral("1"));
        // The medicare cell ties a line to its group row: head and line both carry 1, while the
        // 500.00 line carries 2 and must stay out of this group's amount.
        head[c.medicare] = QStringLiteral("1");
        head[c.phic] = QStringLiteral("200.00");
        Row line = row(c, "RB", "1000.00", "", "100.00", "", "300.00", "150.00");
        line[c.medicare] = QStringLiteral("1");
        Row other = row(c, "PH", "500.00", "", "0.00", "", "0.00");
        other[c.medicare] = QStringLiteral("2");
        // The blank last row stands for the grid's empty entry row, and the totals must leave it
        // blank.
        Rows rows{head, line, other, Row(c.count)};
        partition::computeGroupTotals(rows, c);
        QCOMPARE((QStringList{rows[0][c.amount], rows[0][c.hmo], rows[0][c.excess]}), group);
        QCOMPARE(rows[0][c.description], QStringLiteral("ROOM AND BOARD"));
        QVERIFY(rows[3][c.amount].isEmpty());
        QCOMPARE(partition::groupCaption(QString()), QStringLiteral("REVENUE CHARGES"));
    }

    // Bill 5,000.00 and fees 2,000.00, the primary's 3,000.00 on the hospital lines and 500.00 on
    // the fees: 3,500.00 each. An amount on the empty row or on a fee row without a revenue code
    // counts in no total; a grouped share counts whole.
    void totals_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("departmental") << Kind::Departmental;
        QTest::newRow("itemized") << Kind::PerItem;
    }
    void totals()
    {
        QFETCH(Kind, kind);
        const partition::Layout& l = partition::layout(kind);
        // The shares with a revenue code make 2,000.00 + 1000 = 3,000.00; the 999.00 below them
        // has no code and is passed over, as is the 700.00 among the fees.
        const Rows hospital{row(l.hospital, "RB", "4000.00", "", "0.00", "", "2,000.00"),
                            row(l.hospital, "LB", "1000.00", "", "0.00", "", "1000"),
                            row(l.hospital, "", "", "", "", "", "999.00")};
        const Rows fee{row(l.fee, "MD", "2000.00", "0.00", "0.00", "0.00", "500"),
                       row(l.fee, "", "", "", "", "", "700.00")};
        const db::Currency bill = db::Currency::fromUnits(5000), fees = db::Currency::fromUnits(2000);
        // The secondary gets what the primary leaves of each bill: 5,000.00 - 3,000.00 = 2,000.00
        // and 2,000.00 - 500.00 = 1,500.00.
        const partition::Totals t = partition::computeTotals(l, hospital, fee, bill, fees);
        QCOMPARE((QStringList{t.primaryHB.toDisplay(), t.primaryPF.toDisplay(), t.primary.toDisplay(),
                              t.secondaryHB.toDisplay(), t.secondaryPF.toDisplay(), t.secondary.toDisplay()}),
                 (QStringList{"3,000.00", "500.00", "3,500.00", "2,000.00", "1,500.00", "3,500.00"}));
        // The personal variant gives a secondary hospital figure of 3,000.00, equal to the sum of
        // the shares, where computeTotals gives the remaining 2,000.00. Both grand totals are
        // 3,500.00 with these numbers, so the hospital figure is what tells the two functions
        // apart.
        const partition::Totals p = partition::computeTotalsPersonal(l, hospital, fee, bill, fees);
        QCOMPARE((QStringList{p.primary.toDisplay(), p.secondaryHB.toDisplay(), p.secondary.toDisplay()}),
                 (QStringList{"3,500.00", "3,000.00", "3,500.00"}));
    }

    void twoHmoTotals()
    {
        const partition::Layout& l = partition::layout(Kind::TwoHmo);
        Row line = row(l.hospital, "RB", "1000.00", "", "100.00", "200.00", "300.00", "150.00");
        // The excess cells are filled before the totals are taken: 250.00 on the hospital line and
        // 1,500.00 on the doctor's.
        line[l.hospital.excess] = partition::lineExcess(line, l.hospital);
        Row doctor = row(l.fee, "MD", "2000.00", "0.00", "0.00", "0.00", "500.00", "0.00");
        doctor[l.fee.excess] = partition::lineExcess(doctor, l.fee);
        // A cost is read up to its first character that is no number, so 50ABC counts as 50, while
        // ABC or a null text counts as zero.
        QCOMPARE(partition::totalIncremental(QStringLiteral("100"), QStringLiteral("50ABC")), QStringLiteral("150.00"));
        QCOMPARE(partition::totalIncremental(QStringLiteral("ABC"), QString()), QStringLiteral("0.00"));
        // Bill and fees are left empty, so these totals have to come from the rows: primary 300.00
        // + 500.00, secondary 150.00. The incremental cost is added to the total excess: 250.00 +
        // 1,500.00 + 150.00 = 1,900.00.
        const partition::Totals t = partition::computeTotals(l, {line}, {doctor}, {}, {}, db::Currency::fromUnits(150));
        QCOMPARE((QStringList{t.primary.toDisplay(), t.secondary.toDisplay(), t.hbExcess.toDisplay(),
                              t.pfExcess.toDisplay(), t.totalExcess.toDisplay()}),
                 (QStringList{"800.00", "150.00", "250.00", "1,500.00", "1,900.00"}));
    }

    // The loyalty points' limits, all checked at Accept.
    void loyaltyLimits_data()
    {
        QTest::addColumn<double>("bill");
        QTest::addColumn<double>("redeemable");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("within both") << 3000.0 << 2000.0 << 2000.0 << "";
        QTest::newRow("above the points held") << 3000.0 << 2000.0 << 2001.0 << "redeemable points";
        // The points are whole and within those held, but 1235 exceeds the bill of 1234.56 by
        // 0.44.
        QTest::newRow("above the bill") << 1234.56 << 2000.0 << 1235.0 << "amount of charge slip";
        // With both bounds broken the message about the points held comes first.
        QTest::newRow("above both, equal bounds") << 2000.0 << 2000.0 << 2500.0 << "redeemable points";
        QTest::newRow("the cap itself") << 60000.0 << 60000.0 << 50000.0 << "";
        QTest::newRow("past the cap") << 60000.0 << 60000.0 << 50001.0 << "50,000 points";
        QTest::newRow("none") << 3000.0 << 2000.0 << 0.0 << "more than 0";
        QTest::newRow("negative") << 3000.0 << 2000.0 << -5.0 << "more than 0";
        QTest::newRow("a fraction") << 3000.0 << 2000.0 << 10.5 << "whole points";
    }
    void loyaltyLimits()
    {
        QFETCH(double, bill);
        QFETCH(double, redeemable);
        QFETCH(double, points);
        QFETCH(QString, refusal);
        const auto c = [](double v) { return db::Currency::fromDouble(v); };
        const QString refused = loyalty::pointsRefusal(c(bill), c(redeemable), c(points), true);
        // An empty expectation demands an empty refusal; otherwise a fragment of the message is
        // enough, and the full text is printed on failure.
        QVERIFY2(refusal.isEmpty() ? refused.isEmpty() : refused.contains(refusal), qPrintable(refused));
    }

    // The proposal is the smaller of the bill and the points held. When the bill is the smaller
    // one its cents are dropped, 1234.56 giving 1234, so that the proposal passes the whole-points
    // rule.
    void loyaltyProposal()
    {
        QCOMPARE(loyalty::proposedPoints(db::Currency::fromDouble(1234.56), db::Currency::fromUnits(2000)).toString(),
                 QStringLiteral("1234"));
        QCOMPARE(loyalty::proposedPoints(db::Currency::fromUnits(3000), db::Currency::fromUnits(2000)).toString(),
                 QStringLiteral("2000"));
        // A bill just the size of the points takes them all, cents included.
        QCOMPARE(loyalty::proposedPoints(db::Currency::fromDouble(1500.5), db::Currency::fromDouble(1500.5)).toString(),
                 QStringLiteral("1500.5"));
    }
};

// The class with Q_OBJECT lives in a source file, so its moc output has to be included after it.
ORVA_TEST_CLASS(TstPartitionFigures)
#include "tst_partitionfigures.moc"
