/*
 * Checks which charge lines three discount searches offer for an admission, using a small ledger
 * inserted into a test database. One test collects the rows of all the searches through the
 * database's own view, swaps that view for the correlated definition under the same name, collects
 * them again and compares the two lists. The other test states the exact lines expected where
 * refunds and a fee discount are mixed with charges. Each test makes its own TestDatabase and
 * fills it before searching, so neither relies on the other having run.
 */
#include <QTest>

#include <algorithm>
#include <memory>

#include "platform/db/connection.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// The view of the discount lines as it was written first, one correlated sum per charge line: the
// grouped view must give the three discount searches the same rows.
const char* const kCorrelatedView = R"sql(
CREATE VIEW Billing.vwDiscountItemLines AS
SELECT DISTINCT b.IDNum, b.RevenueID, 'N' AS ReportItem, ifnull(r.ItemName, b.RevenueID) AS Description,
       0 AS Charges, 0 AS PHIC, b.RevenueID || '0' AS ReportOrder, 0 AS ComputedVat, '' AS ItemID, '' AS LocationID,
       0 AS SeniorBase, 0 AS GSISDiscount
  FROM Billing.tbBillDailyBill b LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = b.RevenueID
 WHERE (b.DrCr = 'D' OR (b.DrCr = 'P' AND ifnull(r.LGRP, '') = 'F'))
   AND NOT EXISTS (SELECT 1 FROM Billing.tbBillRefundVoucher v WHERE v.VoucherNum = b.RefNum AND v.IDNum = b.IDNum)
UNION ALL
SELECT c.IDNum, c.RevenueID, 'Y', CASE WHEN c.RevenueID = 'MD' THEN 'DR. ' || c.ItemID ELSE ifnull(r.ItemName, c.RevenueID) END,
       c.Charges, 0, c.RevenueID || '1' || c.ItemID, c.Vat, c.ItemID, ifnull(r.LocationID, ''),
       round((c.Charges - c.Vat) * 0.2, 2), CASE WHEN c.RevenueID = 'LB' THEN round(c.Charges * 0.1, 2) ELSE 0 END
  FROM (SELECT k.*, CASE WHEN k.RevenueID IN ('PH', 'CS') THEN round(k.Charges * 12.0 / 112, 2) ELSE 0 END AS Vat
          FROM (SELECT DISTINCT b.IDNum, b.RevenueID, CASE WHEN b.RevenueID = 'MD' THEN b.ItemID ELSE '' END AS ItemID,
                       (SELECT sum(x.Amount) FROM Billing.tbBillDailyBill x
                         WHERE x.IDNum = b.IDNum AND x.RevenueID = b.RevenueID
                           AND (x.DrCr = 'D' OR (x.DrCr = 'P' AND ifnull(g.LGRP, '') = 'F'))
                           AND NOT EXISTS (SELECT 1 FROM Billing.tbBillRefundVoucher v
                                            WHERE v.VoucherNum = x.RefNum AND v.IDNum = x.IDNum)
                           AND (b.RevenueID <> 'MD' OR x.ItemID IS b.ItemID)) AS Charges
                  FROM Billing.tbBillDailyBill b LEFT JOIN Build_File.tbCoRevenueCode g ON g.RevenueID = b.RevenueID
                 WHERE (b.DrCr = 'D' OR (b.DrCr = 'P' AND ifnull(g.LGRP, '') = 'F'))
                   AND NOT EXISTS (SELECT 1 FROM Billing.tbBillRefundVoucher v
                                    WHERE v.VoucherNum = b.RefNum AND v.IDNum = b.IDNum)) k) c
  LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = c.RevenueID
)sql";

// These serve both as the procedures to call and as the tags of the data rows, so a failure names
// the search it came from.
const char* const kSearches[] = {"Billing..spBilling_SearchItemsForDiscount",
                                 "Billing..spBilling_SearchItemsForDiscount_PHICPNF",
                                 "Billing..spBilling_SearchItemsForDiscount_PerItem"};

// Every row of every search for every admission and discount code, one text per row, in order.
QStringList everySearch(db::Connection& c, const QStringList& admissions)
{
    QStringList out;
    // Six admissions make 3 x 6 x 2 = 36 calls. The nesting order is fixed, so the same position
    // in two results stands for the same call as long as the row counts agree.
    for (const char* search : kSearches)
        for (const QString& admission : admissions)
            for (const QString& code : {QStringLiteral("CF"), QStringLiteral("GS")}) {
                db::Recordset rs = c.Call(QString::fromLatin1(search), {admission, QString(), code});
                QStringList rows;
                for (; !rs.Eof(); rs.MoveNext()) {
                    // The search, admission and code lead each text, so a mismatch shows which
                    // call gave the row. Values are compared as text: a difference of type that
                    // prints the same does not count.
                    QStringList fields{QString::fromLatin1(search), admission, code};
                    for (int f = 0; f < rs.FieldCount(); ++f)
                        fields << rs.Fields(f).toString();
                    rows << fields.join(QLatin1Char('|'));
                }
                // Sorted within one call only, so the order in which a view delivers its rows is
                // not compared. Duplicates stay, so a row given twice still makes the lists
                // differ.
                std::sort(rows.begin(), rows.end());
                out << rows;
            }
    return out;
}

// Lines of several admissions: none, credits only, one line, several doctors (one without a code),
// the VAT-bearing codes, a revenue code the hospital has no name for, an amount left empty, the
// lines of the admissions interleaved; on 100006 a fee discount and two refunds (a doctor's fee
// refunded with its tax, and a payment for a special procedure), and on 100005 a line whose
// reference is another admission's voucher.
void fillLines(testsupport::TestDatabase& db)
{
    // LGRP decides whether a ledger line with DrCr 'P' is a charge: MD has 'F', so its 'P' lines
    // count, while FD ('D') and WD ('W') do not. XX and XR are left out of this table on purpose
    // of the fallback, where the description becomes the code itself.
    db.exec("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, LocationID, DrCr, LGRP) VALUES "
            "('PH', 'PHARMACY', 'L1', 'D', 'H'), ('LB', 'LABORATORY', 'L2', 'D', 'H'), "
            "('CS', 'CENTRAL SUPPLY', '', 'D', 'H'), ('MD', 'DOCTORS FEES', NULL, 'P', 'F'), "
            "('RB', 'ROOM AND BOARD', 'L3', 'D', NULL), ('FD', 'DISCOUNT ON PROFESSIONAL FEE', 'BILL', 'P', 'D'), "
            "('RV', 'REFUND', 'CASH', 'D', 'H'), ('FP', 'FUND DISBURSEMENT', 'CASH', 'D', 'H'), "
            "('WD', 'WITHHOLDING TAX ON PROFESSIONAL FEE', 'CASH', 'P', 'W'), ('SP', 'SPECIAL PROCEDURES', 'SP', 'D', "
            "'H')");
    // A voucher takes a line out only when both its number and its admission match the line.
    // R00000003 belongs to 100007, so the line of 100005 that bears this number is still a charge.
    db.exec(
        "INSERT INTO Billing.tbBillRefundVoucher (VoucherNum, IDNum, RefundAmount, RefundType) VALUES "
        "('R00000001', '100006', 2000, 'D'), ('R00000002', '100006', 1500, 'H'), ('R00000003', '100007', 700, 'A')");
    // The default refNum "R" equals no voucher number, so a line is tied to a refund only where
    // its reference is written out.
    struct Line {
        const char *idNum, *revenue, *item, *drCr;
        QVariant amount;
        const char* refNum = "R";
    };
    // Worked through the correlated view, PH of 100004 is 1234.50 + 87.25 = 1321.75, the credit of
    // 300 not counted; its VAT is 1321.75 * 12 / 112 = 141.62 and its SeniorBase (1321.75 -
    // 141.62) * 0.2 = 236.03. MD is summed per doctor: 101 gets 5000 + 1250 = 6250, and the line
    // without a doctor stays a group of its own at 700.
    const Line lines[] = {{"100002", "PY", "", "C", 500.0},
                          {"100003", "PH", "P1", "D", 112.0},
                          {"100004", "PH", "P1", "D", 1234.5},
                          {"100005", "MD", "101", "P", 3000.0},
                          {"100004", "PH", "P2", "D", 87.25},
                          {"100004", "CS", "S1", "D", 56.0},
                          {"100004", "LB", "L1", "D", 455.55},
                          {"100004", "LB", "L2", "D", 10.0},
                          {"100004", "MD", "101", "P", 5000.0},
                          {"100004", "MD", "102", "P", 2500.0},
                          {"100004", "MD", nullptr, "P", 700.0},
                          {"100004", "MD", "101", "P", 1250.0},
                          {"100004", "XX", "X1", "D", 99.99},
                          {"100004", "RB", "", "D", QVariant()},
                          {"100004", "RB", "", "D", 1800.0},
                          {"100004", "PY", "", "C", 9000.0},
                          {"100004", "PH", "P3", "C", 300.0},
                          {"100005", "LB", "L1", "D", 300.0},
                          {"100005", "MD", "103", "P", QVariant()},
                          {"100005", "XR", "", "D", 700.0, "R00000003"},
                          {"100006", "LB", "L1", "D", 1000.0, "CS-1"},
                          {"100006", "MD", "101", "P", 5000.0, "CS-2"},
                          {"100006", "FD", "101", "P", 500.0, "D0001"},
                          {"100006", "RV", "", "D", 2000.0, "R00000001"},
                          {"100006", "FP", "101", "P", 300.0, "R00000001"},
                          {"100006", "WD", "101", "P", 30.0, "R00000001"},
                          {"100006", "RV", "", "D", 1500.0, "R00000002"},
                          {"100006", "SP", "", "D", -1500.0, "R00000002"},
                          {"100006", "SP", "", "D", 4000.0, "CS-3"},
                          {"100006", "PY", "", "C", 9000.0, "OR-1"}};
    // A null item is bound as NULL, not as an empty text, which keeps the doctor's line without a
    // code apart from lines whose item is ''.
    for (const Line& l : lines)
        db.exec("INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                "DrCr, TransDate) VALUES (?, '00000001', ?, ?, ?, 1, ?, ?, '2025-09-01')",
                {QString::fromLatin1(l.idNum), QString::fromLatin1(l.refNum), QString::fromLatin1(l.revenue),
                 l.item ? QVariant(QString::fromLatin1(l.item)) : QVariant(), l.amount, QString::fromLatin1(l.drCr)});
}

}  // namespace

// The comparison alone would pass if both views shared a mistake; the fixed expectations of the
// second test cover that for the refund cases.
class DiscountLinesTest : public QObject {
    Q_OBJECT

private slots:
    void groupedViewGivesTheCorrelatedRows()
    {
        testsupport::TestDatabase db;
        fillLines(db);
        const QStringList admissions{"100001", "100002", "100003", "100004", "100005", "100006"};

        const QStringList grouped = everySearch(db.connection(), admissions);
        // The grouped rows must be collected before this point, since from here on the searches
        // find the correlated definition over the same ledger.
        db.exec("DROP VIEW Billing.vwDiscountItemLines");
        db.exec(QString::fromLatin1(kCorrelatedView));
        const QStringList correlated = everySearch(db.connection(), admissions);

        // Two empty lists would compare equal, so this makes sure that the comparison has
        // something to work on.
        QVERIFY2(grouped.size() > 30, "the admissions have discount lines to compare");
        QCOMPARE(grouped, correlated);
    }

    // Only what the bill counts as charges is offered for a discount: not the fee discount, nor a
    // refund's own lines (the refund, the fee paid back and its tax, the special procedure's share
    // paid out), while a line that only bears another admission's voucher number stays.
    void onlyChargesAreOffered_data()
    {
        QTest::addColumn<QString>("search");
        for (const char* search : kSearches)
            QTest::newRow(search) << QString::fromLatin1(search);
    }
    void onlyChargesAreOffered()
    {
        QFETCH(QString, search);
        testsupport::TestDatabase db;
        fillLines(db);
        // The rows are not sorted here, so the order in which the search lists them is part of
        // what is checked.
        auto offered = [&](const QString& admission) {
            QStringList rows;
            for (db::Recordset rs = db.connection().Call(search, {admission, QString(), QStringLiteral("GS")});
                 !rs.Eof(); rs.MoveNext())
                rows << QStringLiteral("%1 %2 %3 %4")
                            .arg(rs.Fields("RevenueID").toString(), rs.Fields("ReportItem").toString(),
                                 rs.Fields("Description").toString(),
                                 QString::number(rs.Fields("Charges").toDouble(), 'f', 2));
            return rows;
        };
        // SP stays at 4000.00 rather than 2500.00 because the -1500 line bears this admission's
        // own voucher R00000002. Each revenue code gives an N line with zero charges, followed by
        // its Y line with the sum.
        QCOMPARE(
            offered(QStringLiteral("100006")),
            (QStringList{"LB N LABORATORY 0.00", "LB Y LABORATORY 1000.00", "MD N DOCTORS FEES 0.00",
                         "MD Y DR. 101 5000.00", "SP N SPECIAL PROCEDURES 0.00", "SP Y SPECIAL PROCEDURES 4000.00"}));
        // XR appears twice in the text because the code stands in for the missing name. Only this
        // line is looked for, as the admission has other charges too.
        QVERIFY(offered(QStringLiteral("100005")).contains(QStringLiteral("XR Y XR 700.00")));
    }
};

ORVA_TEST_CLASS(DiscountLinesTest)
#include "tst_discountlines.moc"
