/*
 * Runs the current ledger view, two procedures and a report's query, and compares their rows with
 * those of the older texts kept here as constants. Both sides read the same database: initTestCase
 * fills it with the built admissions and adds the old view under a name of its own, next to the
 * current one. Rows are flattened to text by rowsOf and compared as ordered lists, so values,
 * column order and row order all count. Since two empty lists are equal too, the tests also check
 * that rows were there to compare.
 */
#include <QTest>

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/layout.h"
#include "platform/reportengine/report.h"
#include "testdatabase.h"
#include "testregistry.h"

// The texts that sum the lines of many admissions read each ledger's own view and add the two;
// they read the union of both ledgers before. Old text against new, on the demo folder and on
// admissions built for the edges: the same rows.
namespace {

// The ledger's rule as it stood, over the union of both ledgers.
const char* const kUnionView = R"sql(
CREATE VIEW Billing.vwOldLedgerLines AS
SELECT l.Part, l.TransNum, l.IDNum, l.HospNum, l.TransDate, l.RefNum, l.RevenueID, l.ItemID, l.Quantity, l.UserID, l.DrCr,
       ifnull(l.Amount, 0) AS Amount,
       CASE WHEN l.DrCr = 'C' AND l.RevenueID = 'MC' THEN 'M'
            WHEN l.DrCr = 'C' THEN 'Y'
            WHEN l.DrCr = 'P' THEN 'F'
            ELSE 'H' END AS BillPart,
       l.DrCr = 'C' OR (l.DrCr = 'P' AND ifnull(v.LGRP, '') <> 'F') AS IsCredit,
       CASE WHEN l.DrCr = 'C' OR (l.DrCr = 'P' AND ifnull(v.LGRP, '') <> 'F') THEN -ifnull(l.Amount, 0)
            ELSE ifnull(l.Amount, 0) END AS Signed,
       l.AccountNum
  FROM (SELECT 0 AS Part, TransNum, IDNum, HospNum, TransDate, RefNum, RevenueID, ItemID, Quantity, UserID, DrCr,
               Amount, AccountNum
          FROM Billing.tbBillDailyBill
        UNION ALL
        SELECT 1, TransNum, IDNum, HospNum, TransDate, RefNum, RevenueID, ItemID, Quantity, UserID, DrCr, Amount,
               AccountNum
          FROM Billing.tbBillOPDailyOut) AS l
  LEFT JOIN Build_File.tbCoRevenueCode AS v ON v.RevenueID = l.RevenueID
)sql";

// Billing..sp_ORVA_ShowEmployeesUnpaidAccount_Ver2 as it read the union.
const char* const kOldPayrollList = R"sql(
DELETE FROM Billing.tbOrvaPayrollDeductionList WHERE UserID = ?3;

INSERT INTO Billing.tbOrvaPayrollDeductionList (UserID, Seq, IDNum, HospNum, PxName, Employee, HB, MD)
SELECT ?3, row_number() OVER (ORDER BY a.EmployeeName, a.IDNum), a.IDNum, a.HospNum, a.PxName, a.EmployeeName,
       a.HB, a.MD
  FROM (SELECT v.IDNum, v.HospNum, v.EmployeeName,
               trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) AS PxName,
               (SELECT total(l.Signed) FROM Billing.vwOldLedgerLines l WHERE l.IDNum = v.IDNum AND l.DrCr <> 'P') AS HB,
               (SELECT total(l.Signed) FROM Billing.vwOldLedgerLines l WHERE l.IDNum = v.IDNum AND l.DrCr = 'P') AS MD
          FROM (SELECT p.IDNum, p.HospNum, e.EmployeeName
                  FROM Billing.tbOrvaPayrollEmployee e
                  JOIN Patient_Data.tbPatient p ON p.HospNum = e.HospNum
                 WHERE e.ClassCode = trim(?2) AND date(p.AdmDate) <= date(?1)
                UNION ALL
                SELECT o.IDNum, o.HospNum, e.EmployeeName
                  FROM Billing.tbOrvaPayrollEmployee e
                  JOIN Patient_Data.tbOutPatient o ON o.HospNum = e.HospNum
                 WHERE e.ClassCode = trim(?2) AND date(o.AdmDate) <= date(?1)) v
          LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = v.HospNum) a
 WHERE a.HB > 0 OR a.MD > 0;)sql";

// Billing..sp_Orva_LoadApplyToPF as it read the union.
const char* const kOldApplyToPF = R"sql(
WITH want AS (
    SELECT ifnull(?1, '') AS last
), hit AS MATERIALIZED (
    SELECT s.PatientType, s.IDNum, s.HospNum, s.LastName, s.FirstName, s.MiddleName, s.DcrDate, s.AccountNum
      FROM want w CROSS JOIN Patient_Data.tbPatientNameSearch s
     WHERE w.last <> '' AND s.LastName >= w.last AND s.LastName < w.last || char(1114111)
       AND EXISTS (SELECT 1 FROM Billing.tbOrvaPatientDeposit d WHERE d.IDNum = s.IDNum)
    UNION
    SELECT s.PatientType, s.IDNum, s.HospNum, s.LastName, s.FirstName, s.MiddleName, s.DcrDate, s.AccountNum
      FROM want w JOIN Patient_Data.tbPatientNameSearch s ON s.PatientType IN ('IN', 'OUT') AND s.IDNum = w.last
     WHERE w.last <> '' AND EXISTS (SELECT 1 FROM Billing.tbOrvaPatientDeposit d WHERE d.IDNum = s.IDNum)
    UNION
    SELECT s.PatientType, s.IDNum, s.HospNum, s.LastName, s.FirstName, s.MiddleName, s.DcrDate, s.AccountNum
      FROM want w CROSS JOIN (SELECT DISTINCT IDNum FROM Billing.tbOrvaPatientDeposit) d
      JOIN Patient_Data.tbPatientNameSearch s ON s.PatientType IN ('IN', 'OUT') AND s.IDNum = d.IDNum
     WHERE w.last = ''
)
SELECT h.IDNum, h.HospNum,
       ifnull(h.LastName, '') || ', ' || ifnull(h.FirstName, '') || ' ' || ifnull(h.MiddleName, '') AS PatientName,
       tsql_convert('varchar(10)', h.DcrDate, 101) AS dcrDate,
       (SELECT total(l.Signed) FROM Billing.vwOldLedgerLines l WHERE l.IDNum = h.IDNum AND l.DrCr = 'P') AS Medical,
       (SELECT total(d.Amount) FROM Billing.tbOrvaPatientDeposit d WHERE d.IDNum = h.IDNum)
       - (SELECT total(l.Amount) FROM Billing.vwOldLedgerLines l
           WHERE l.IDNum = h.IDNum AND l.RevenueID = 'AF' AND l.DrCr = 'D') AS DepositBalance,
       (SELECT total(l.Signed) FROM Billing.vwOldLedgerLines l WHERE l.IDNum = h.IDNum AND l.DrCr <> 'P') AS HospBill,
       ifnull(h.AccountNum, '') AS AccountNum
  FROM hit h
 ORDER BY h.LastName, h.FirstName, h.IDNum;)sql";

// CollectorsAssignedArea.rpt's query as it read the union.
const char* const kOldCollectorsArea =
    "select Z.IDNum, IsNull(M.LastName, '') + ', ' + IsNull(M.FirstName, '') as PatientName, "
    "B.Barangay, C.CollectorName, IsNull(L.Balance, 0) as Balance from {table:Zoning} Z join "
    "{table:Receivables} R on R.IDNum = Z.IDNum left join (select G.IDNum, sum(G.Signed) as Balance "
    "from Billing..vwOldLedgerLines G where G.IDNum in (select D.IDNum from {table:Receivables} D "
    "where D.DischargeDate >= {?FirstDate} and D.DischargeDate < DateAdd(day, 1, {?LastDate})) group "
    "by G.IDNum) L on L.IDNum = Z.IDNum left join {table:Zones} B on B.Zone = Z.Zone left join "
    "{table:Collectors} C on C.CollectorID = B.CollectorID left join {table:Patients} M on M.HospNum "
    "= R.HospNum where ({?Barangay} = '' or Z.Zone = {?Barangay}) and R.DischargeDate >= "
    "{?FirstDate} and R.DischargeDate < DateAdd(day, 1, {?LastDate}) and IsNull(L.Balance, 0) > "
    "{?BalanceLimit} order by B.Barangay, PatientName";

// Admissions built for the edges, on top of the demo folder: an in-patient's lines of every kind
// (charges, an empty amount, a payment, the insurer's share, a doctor's fee, a fee discount, the
// deposit applied), a consultation's, an admission number with lines in both ledgers, one with no
// line at all, amounts whose sum is not exact in binary, and discharges on a month's last day at
// midnight (with and without a time) and later, and on the next day's midnight.
void addEdgeCases(testsupport::TestDatabase& db)
{
    // OR IGNORE leaves a code the demo already has as it is. The group decides the sign of a 'P'
    // line: MD in group F adds to the fees, while FD in group D counts as a credit, so a fee
    // discount of 300.3 enters the sum as -300.3.
    db.exec("INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, DrCr, LGRP) VALUES "
            "('MD', 'DOCTORS FEES', 'P', 'F'), ('FD', 'DISCOUNT ON PROFESSIONAL FEE', 'P', 'D'), "
            "('AF', 'DEPOSIT APPLIED', 'D', 'H'), ('MC', 'MEDICARE', 'C', 'C'), ('PY', 'PAYMENT', 'C', 'C'), "
            "('LB', 'LABORATORY', 'D', 'H')");
    // The out flag chooses the patient table, tbOutPatient or tbPatient. It says nothing about the
    // ledger, which each line below chooses for itself.
    struct Admission {
        const char *id, *hosp, *last, *discharge;
        bool out;
    };
    // ARMAS and ARMADA share a beginning, so a search for ARM finds an in-patient and a
    // consultation. The two BRAZO rows also share their first name, which leaves the order between
    // them to IDNum. T10004 gets no line further down: it is the admission whose sums run over
    // nothing.
    const Admission admissions[] = {{"T10001", "00099001", "ARMAS", "2025-01-31 00:00:00", false},
                                    {"TP10002", "00099002", "ARMADA", "2025-01-31", true},
                                    {"T10003", "00099003", "BRAZO", "2025-01-31 10:30:00", false},
                                    {"T10004", "00099004", "BRAZO", "2025-02-01 00:00:00.000", false}};
    for (const Admission& a : admissions) {
        const QString id = QString::fromLatin1(a.id), hosp = QString::fromLatin1(a.hosp);
        db.exec("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'LINA')",
                {hosp, QString::fromLatin1(a.last)});
        // Every admission starts on 2025-01-31, the day the payroll cases take as their limit. The
        // hospital number serves as account number too.
        db.exec(QStringLiteral("INSERT INTO Patient_Data.%1 (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
                               "VALUES (?, ?, '2025-01-31 00:00:00', ?, ?)")
                    .arg(a.out ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient")),
                {id, hosp, QString::fromLatin1(a.discharge), hosp});
        db.exec("INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, DischargeDate) VALUES (?, ?, ?, ?)",
                {id, hosp, hosp, QString::fromLatin1(a.discharge)});
        // The consultation goes to Z03 and the in-patients to Z01, so a report for one zone must
        // leave out the others.
        db.exec("INSERT INTO Billing.tbOrvaZoning (IDNum, Zone, DischargeDate) VALUES (?, ?, ?)",
                {id, a.out ? QStringLiteral("Z03") : QStringLiteral("Z01"), QString::fromLatin1(a.discharge)});
        // All four share one employee name, so their sequence in the payroll list falls to IDNum.
        // Class T is the one the payroll cases ask for to get these rows.
        db.exec("INSERT INTO Billing.tbOrvaPayrollEmployee (HospNum, EmployeeNo, EmployeeName, ClassCode) "
                "VALUES (?, 'E-9900', 'ARMAS, LINA', 'T')",
                {hosp});
        // A deposit is what brings an admission into the apply-to-PF list at all, so each one gets
        // 1000.1. With the AF lines below, T10001 keeps 1000.1 - 600.05 = 400.05, and T10004, with
        // none, keeps the whole amount.
        db.exec(
            "INSERT INTO Billing.tbOrvaPatientDeposit (DepositNum, IDNum, HospNum, Amount) VALUES (?, ?, ?, 1000.1)",
            {QStringLiteral("DT") + id, id, hosp});
    }
    // The amount is a QVariant so that a line can have none, and out is kept per line so that one
    // admission can have lines in both ledgers.
    struct Line {
        const char *id, *revenue, *item, *drCr;
        QVariant amount;
        bool out;
    };
    // With the codes as given above, T10001 has a hospital part of 1500.10 + 0 + 0.2 - 500 - 0.7 +
    // 600.05 = 1599.65 and fees of 3000 - 300.3 = 2699.7. TP10002 has 250 - 1250 + 200 = -800 and
    // fees of 800, so only its fees bring it into the payroll list. T10003 is split over both
    // ledgers: 0.1 from one and 0.2 + 10 from the other, with fees of 1000 + 500 - 50 = 1450. A
    // text that read one ledger only would get it wrong.
    const Line lines[] = {{"T10001", "LB", "L1", "D", 1500.10, false}, {"T10001", "LB", "L2", "D", QVariant(), false},
                          {"T10001", "LB", "L3", "D", 0.2, false},     {"T10001", "PY", "", "C", 500.0, false},
                          {"T10001", "MC", "", "C", 0.7, false},       {"T10001", "MD", "101", "P", 3000.0, false},
                          {"T10001", "FD", "101", "P", 300.3, false},  {"T10001", "AF", "", "D", 600.05, false},
                          {"TP10002", "LB", "L1", "D", 250.0, true},   {"TP10002", "MD", "102", "P", 800.0, true},
                          {"TP10002", "PY", "", "C", 1250.0, true},    {"TP10002", "AF", "", "D", 200.0, true},
                          {"T10003", "LB", "L1", "D", 0.1, false},     {"T10003", "LB", "L1", "D", 0.2, true},
                          {"T10003", "MD", "101", "P", 1000.0, false}, {"T10003", "MD", "103", "P", 500.0, true},
                          {"T10003", "FD", "103", "P", 50.0, true},    {"T10003", "AF", "", "D", 10.0, true}};
    for (const Line& l : lines)
        db.exec(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RevenueID, ItemID, DrCr, Amount, Quantity, TransDate) "
                               "VALUES (?, ?, ?, ?, ?, 1, '2025-01-30')")
                    .arg(l.out ? QStringLiteral("tbBillOPDailyOut") : QStringLiteral("tbBillDailyBill")),
                {QString::fromLatin1(l.id), QString::fromLatin1(l.revenue), QString::fromLatin1(l.item),
                 QString::fromLatin1(l.drCr), l.amount});
}

// Makes one string of each row, its fields joined by a bar in the order of the columns. Column
// names are not part of it, so two queries that name a column differently still compare equal.
QStringList rowsOf(db::Recordset rs)
{
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (int f = 0; f < rs.FieldCount(); ++f)
            fields << rs.Fields(f).toString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// The rows of the collectors' report's query for these values, with the layout's query text or
// `sql` in its place.
QStringList collectorsRows(db::Connection& connection, const QVariantList& values, const QString& sql = QString())
{
    // The layout is loaded afresh for each call, so a query text put in its place never carries
    // over to the next.
    report::Layout layout = report::loadLayout(
        QStringLiteral(ORVA_LAYOUTS_DIR "/REPORTS_DEFAULT/CollectorsAssignedArea.rpt"));
    // Only the text is exchanged. The parameters and everything else stay the layout's, so the
    // {table:...} and {?...} marks of both texts are resolved in the same way. It has to happen
    // before the layout is moved into the report.
    if (!sql.isEmpty())
        layout.query.text = sql;
    auto r = std::make_shared<report::Report>(std::move(layout));
    // This source stands between the report and the database: it keeps the requests the report
    // makes, and the query is taken from there and run on the real connection.
    auto source = std::make_shared<report::MemoryDataSource>();
    r->setDataSource(source);
    r->setEnableParameterPrompting(false);
    auto fields = r->ParameterFields();
    // Values go to the parameters by position, so the caller's list must follow the order in which
    // the layout declares them and must not be longer.
    for (int i = 0; i < values.size(); ++i)
        fields[i].AddCurrentValue(values[i]);
    try {
        r->refresh();
        r->PageCount();
    } catch (...) {  // the memory source has no rows for the layout's fields: only its query is wanted
    }
    if (source->requests().isEmpty())
        return {QStringLiteral("no query")};
    // Takes the first request, with the marks already replaced by SQL text and bound values.
    const report::Query q = source->requests().constFirst();
    return rowsOf(connection.Execute(q.text, q.params));
}

}  // namespace

// Compares old and new texts over one database that initTestCase prepares. The procedures are
// called through the connection, by their Billing..name; the old texts and the plain selects go to
// backend(), which takes them in the embedded database's own SQL. The cast there is to a
// reference, so a connection over another kind of backend throws std::bad_cast instead of giving a
// null.
class LedgerArmsTest : public QObject {
    Q_OBJECT

    db::EmbeddedBackend& backend() { return dynamic_cast<db::EmbeddedBackend&>(m_db->connection().backend()); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::TestDatabase>(true);
        addEdgeCases(*m_db);
        // Every old text but the view itself selects from this view, so it must exist before the
        // first test.
        m_db->exec(QString::fromLatin1(kUnionView));
    }

    // Every line of both ledgers, as the union of the two ledgers' views gives it.
    void everyLine()
    {
        // Part is 0 for a line of tbBillDailyBill and 1 for one of tbBillOPDailyOut. Sorting by it
        // and TransNum gives both views the same order, which SQL does not promise otherwise.
        // SELECT * also makes the test fail if the columns differ in number or order.
        const QString all = QStringLiteral("SELECT * FROM Billing.%1 ORDER BY Part, TransNum");
        const QStringList arms = rowsOf(backend().executeNative(all.arg(QStringLiteral("vwBillLedgerLines"))));
        // The built admissions bring only 18 lines, so passing 100 shows that the demo's own lines
        // are compared as well.
        QVERIFY(arms.size() > 100);
        QCOMPARE(arms, rowsOf(backend().executeNative(all.arg(QStringLiteral("vwOldLedgerLines")))));
    }

    // The period is the last admission day to be listed, that day included. The built admissions
    // begin on 01/31/2025, so class T has rows for that date and none for 01/30/2025.
    void payrollList_data()
    {
        QTest::addColumn<QString>("classCode");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("some");  // whether the list has rows
        QTest::newRow("the demo's employees") << "E"
                                              << "12/31/2025" << true;
        QTest::newRow("the demo's other class") << "C"
                                                << "12/31/2025" << true;
        QTest::newRow("before the demo's admissions") << "E"
                                                      << "01/01/2025" << false;
        QTest::newRow("the built admissions, on their day") << "T"
                                                            << "01/31/2025" << true;
        QTest::newRow("the built admissions, the day before") << "T"
                                                              << "01/30/2025" << false;
        QTest::newRow("a class without employees") << "Q"
                                                   << "12/31/2025" << false;
    }
    void payrollList()
    {
        QFETCH(QString, classCode);
        QFETCH(QString, period);
        // UserID is left out of the columns because it is the one value in which the two lists are
        // meant to differ.
        const QString list = QStringLiteral("SELECT Seq, IDNum, HospNum, PxName, Employee, HB, MD FROM "
                                            "Billing.tbOrvaPayrollDeductionList WHERE UserID = ? ORDER BY Seq");
        // The procedure leaves its result in a work table under the user it is given, so the rows
        // are read back from there rather than from the call.
        m_db->connection().Call(QStringLiteral("Billing..sp_ORVA_ShowEmployeesUnpaidAccount_Ver2"),
                                {period, classCode, QStringLiteral("ARMS")});
        const QStringList arms = rowsOf(backend().executeNative(list, {QStringLiteral("ARMS")}));
        // The old text gets the same period and class but another user, so both lists can stand in
        // the table together. It first deletes that user's rows, and so each case starts without
        // those of the case before.
        backend().executeNative(QString::fromLatin1(kOldPayrollList), {period, classCode, QStringLiteral("UNION")});
        QCOMPARE(arms, rowsOf(backend().executeNative(list, {QStringLiteral("UNION")})));
        // Compares with the row's "some" column. Without it, a case that should list people would
        // also pass when both texts found no one.
        QTEST(!arms.isEmpty(), "some");
    }

    // The old text reads the search in three ways: empty lists every admission with a deposit,
    // otherwise it is the beginning of a last name or a whole admission number. For ARM the names
    // run from ARM up to ARM followed by the highest code point, which takes in both ARMAS and
    // ARMADA.
    void applyToPF_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("some");
        QTest::newRow("every deposit") << "" << true;
        QTest::newRow("a last name's beginning, both ledgers") << "ARM" << true;
        // Finds T10003, with lines in both ledgers, and T10004, with none. For the latter total()
        // gives 0 rather than null, so its deposit balance is a number and not empty.
        QTest::newRow("a last name, in both ledgers and none") << "BRAZO" << true;
        QTest::newRow("a built admission's number") << "T10003" << true;
        QTest::newRow("a built consultation's number") << "TP10002" << true;
        QTest::newRow("a demo admission's number") << "100008" << true;
        QTest::newRow("a demo consultation's number") << "P004002" << true;
        QTest::newRow("no one") << "ZZZ" << false;
    }
    void applyToPF()
    {
        QFETCH(QString, search);
        const QStringList arms = rowsOf(
            m_db->connection().Call(QStringLiteral("Billing..sp_Orva_LoadApplyToPF"), {search}));
        // Both texts must also agree on the order of the rows, which the old one takes from last
        // name, first name and IDNum.
        QCOMPARE(arms, rowsOf(backend().executeNative(QString::fromLatin1(kOldApplyToPF), {search})));
        QTEST(!arms.isEmpty(), "some");
    }

    // Periods around the built discharges and over the demo's, every zone or one, balances over a
    // limit that keeps them all, over one that keeps some, and over one that keeps none.
    void collectorsArea_data()
    {
        QTest::addColumn<QVariantList>("values");
        // The query takes discharges from the first date up to, but not including, the day after
        // the last. For 01/31/2025 that covers midnight and 10:30 of that day, but not T10004 at
        // midnight on 02/01, which belongs to the second period.
        const struct {
            const char *name, *first, *last;
        } periods[] = {{"the month's last day", "01/31/2025", "01/31/2025"},
                       {"the next day", "02/01/2025", "02/01/2025"},
                       {"the demo's first months", "01/01/2024", "03/31/2024"},
                       {"every year", "01/01/2000", "12/31/2030"},
                       {"no discharge", "01/01/1990", "12/31/1990"}};
        // Makes 5 x 3 x 3 = 45 cases; an empty zone stands for all zones. A balance must be above
        // the limit, not equal to it: TP10002 comes to 250 + 800 - 1250 + 200 = 0 and T10004 has
        // no lines, so both show with -1e9 and drop out with 0. The last value, DEMO, fills a
        // fifth parameter that the old text does not use.
        for (const auto& p : periods)
            for (const char* zone : {"", "Z01", "Z03"})
                for (double limit : {-1e9, 0.0, 1000.0})
                    QTest::addRow("%s, zone '%s', over %.0f", p.name, zone, limit)
                        << QVariantList{QString::fromLatin1(p.first), QString::fromLatin1(p.last),
                                        QString::fromLatin1(zone), limit, QStringLiteral("DEMO")};
    }
    void collectorsArea()
    {
        QFETCH(QVariantList, values);
        // Called without a text, this runs the layout's own query; the next call runs the old one
        // with the same values.
        const QStringList arms = collectorsRows(m_db->connection(), values);
        QCOMPARE(arms, collectorsRows(m_db->connection(), values, QString::fromLatin1(kOldCollectorsArea)));
        // Gathers over all the cases, since a single one may rightly be empty, such as the period
        // without discharges.
        m_someCollectorRows |= !arms.isEmpty();
    }

    // Qt Test calls this once after the last test. It relies on collectorsArea having run, because
    // nothing else sets the flag.
    void cleanupTestCase() { QVERIFY2(m_someCollectorRows, "some period lists admissions to compare"); }

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;  // the demo folder with the built admissions
    bool m_someCollectorRows = false;
};

ORVA_TEST_CLASS(LedgerArmsTest)
#include "tst_ledgerarms.moc"
