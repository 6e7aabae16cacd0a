#include <QTest>

#include <algorithm>
#include <memory>

#include "platform/db/connection.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// The view of the discount lines as it was written first, one correlated sum per debit line: the
// grouped view must give the three discount searches the same rows.
const char* const kCorrelatedView = R"sql(
CREATE VIEW Billing.vwDiscountItemLines AS
SELECT DISTINCT b.IDNum, b.RevenueID, 'N' AS ReportItem, ifnull(r.ItemName, b.RevenueID) AS Description,
       0 AS Charges, 0 AS PHIC, b.RevenueID || '0' AS ReportOrder, 0 AS ComputedVat, '' AS ItemID, '' AS LocationID,
       0 AS SeniorBase, 0 AS GSISDiscount
  FROM Billing.tbBillDailyBill b LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = b.RevenueID
 WHERE b.DrCr IN ('D', 'P')
UNION ALL
SELECT c.IDNum, c.RevenueID, 'Y', CASE WHEN c.RevenueID = 'MD' THEN 'DR. ' || c.ItemID ELSE ifnull(r.ItemName, c.RevenueID) END,
       c.Charges, 0, c.RevenueID || '1' || c.ItemID, c.Vat, c.ItemID, ifnull(r.LocationID, ''),
       round((c.Charges - c.Vat) * 0.2, 2), CASE WHEN c.RevenueID = 'LB' THEN round(c.Charges * 0.1, 2) ELSE 0 END
  FROM (SELECT k.*, CASE WHEN k.RevenueID IN ('PH', 'CS') THEN round(k.Charges * 12.0 / 112, 2) ELSE 0 END AS Vat
          FROM (SELECT DISTINCT b.IDNum, b.RevenueID, CASE WHEN b.RevenueID = 'MD' THEN b.ItemID ELSE '' END AS ItemID,
                       (SELECT sum(x.Amount) FROM Billing.tbBillDailyBill x
                         WHERE x.IDNum = b.IDNum AND x.RevenueID = b.RevenueID AND x.DrCr IN ('D', 'P')
                           AND (b.RevenueID <> 'MD' OR x.ItemID IS b.ItemID)) AS Charges
                  FROM Billing.tbBillDailyBill b
                 WHERE b.DrCr IN ('D', 'P')) k) c
  LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = c.RevenueID
)sql";

const char* const kSearches[] = {"Billing..spBilling_SearchItemsForDiscount",
                                 "Billing..spBilling_SearchItemsForDiscount_PHICPNF",
                                 "Billing..spBilling_SearchItemsForDiscount_PerItem"};

// Every row of every search for every admission and discount code, one text per row, in order.
QStringList everySearch(db::Connection& c, const QStringList& admissions)
{
    QStringList out;
    for (const char* search : kSearches)
        for (const QString& admission : admissions)
            for (const QString code : {QStringLiteral("CF"), QStringLiteral("GS")}) {
                db::Recordset rs = c.Call(QString::fromLatin1(search), {admission, QString(), code});
                QStringList rows;
                for (; !rs.Eof(); rs.MoveNext()) {
                    QStringList fields{QString::fromLatin1(search), admission, code};
                    for (int f = 0; f < rs.FieldCount(); ++f)
                        fields << rs.Fields(f).toString();
                    rows << fields.join(QLatin1Char('|'));
                }
                std::sort(rows.begin(), rows.end());
                out << rows;
            }
    return out;
}

}  // namespace

class DiscountLinesTest : public QObject {
    Q_OBJECT

private slots:
    // A table of admissions: none, credits only, one line, several doctors (one without a code),
    // the VAT-bearing codes, a revenue code the hospital has no name for, an amount left empty,
    // and the lines of the admissions interleaved.
    void groupedViewGivesTheCorrelatedRows()
    {
        testsupport::TestDatabase db;
        db.exec("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, LocationID) VALUES "
                "('PH', 'PHARMACY', 'L1'), ('LB', 'LABORATORY', 'L2'), ('CS', 'CENTRAL SUPPLY', ''), "
                "('MD', 'DOCTORS FEES', NULL), ('RB', 'ROOM AND BOARD', 'L3')");
        struct Line {
            const char *idNum, *revenue, *item, *drCr;
            QVariant amount;
        };
        const Line lines[] = {{"100002", "PY", "", "C", 500.0},        {"100003", "PH", "P1", "D", 112.0},
                              {"100004", "PH", "P1", "D", 1234.5},     {"100005", "MD", "101", "P", 3000.0},
                              {"100004", "PH", "P2", "D", 87.25},      {"100004", "CS", "S1", "D", 56.0},
                              {"100004", "LB", "L1", "D", 455.55},     {"100004", "LB", "L2", "D", 10.0},
                              {"100004", "MD", "101", "P", 5000.0},    {"100004", "MD", "102", "P", 2500.0},
                              {"100004", "MD", nullptr, "P", 700.0},   {"100004", "MD", "101", "P", 1250.0},
                              {"100004", "XX", "X1", "D", 99.99},      {"100004", "RB", "", "D", QVariant()},
                              {"100004", "RB", "", "D", 1800.0},       {"100004", "PY", "", "C", 9000.0},
                              {"100004", "PH", "P3", "C", 300.0},      {"100005", "LB", "L1", "D", 300.0},
                              {"100005", "MD", "103", "P", QVariant()}};
        for (const Line& l : lines)
            db.exec("INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                    "DrCr, TransDate) VALUES (?, '00000001', 'R', ?, ?, 1, ?, ?, '2025-09-01')",
                    {QString::fromLatin1(l.idNum), QString::fromLatin1(l.revenue),
                     l.item ? QVariant(QString::fromLatin1(l.item)) : QVariant(), l.amount,
                     QString::fromLatin1(l.drCr)});
        const QStringList admissions{"100001", "100002", "100003", "100004", "100005"};

        const QStringList grouped = everySearch(db.connection(), admissions);
        db.exec("DROP VIEW Billing.vwDiscountItemLines");
        db.exec(QString::fromLatin1(kCorrelatedView));
        const QStringList correlated = everySearch(db.connection(), admissions);

        QVERIFY2(grouped.size() > 30, "the admissions have discount lines to compare");
        QCOMPARE(grouped, correlated);
    }
};

ORVA_TEST_CLASS(DiscountLinesTest)
#include "tst_discountlines.moc"
