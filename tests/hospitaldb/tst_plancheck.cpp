/*
 * Gives benchplans::explain short SQL texts against an in-memory SQLite database and checks how it
 * sorts the reads in their query plans. A whole read of a table can land in scans, be counted in
 * everyRow when the report is listed for it, or be named in partialReads when only a partial index
 * was read. The database is built once in initTestCase and shared by the tests, so the statements
 * only read. The last test checks which entries of the list are reported as unused.
 */
#include <QTest>

#include <sqlite3.h>

#include "plancheck.h"
#include "testregistry.h"

// The benches' plan check on a small folder of its own: what it takes for a full scan of a table
// that grows, what it counts apart, and what it refuses to pass.
class PlanCheckTest : public QObject {
    Q_OBJECT

    sqlite3* m_db = nullptr;

    // This has to return void, because QCOMPARE leaves the enclosing function with a plain return
    // when the values differ.
    void exec(const char* sql) { QCOMPARE(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

private slots:
    void initTestCase()
    {
        QCOMPARE(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        // The tables carry just enough indexes to steer SQLite's planner. IDNum can be looked up,
        // TransDate has both a full and a partial index, and Amount has none in either table, so a
        // condition on it forces a whole read or an automatic index.
        exec("CREATE TABLE tbBillDailyBill (TransNum INTEGER PRIMARY KEY, IDNum TEXT, RevenueID TEXT, DrCr TEXT, "
             "Amount REAL, TransDate TEXT)");
        exec("CREATE INDEX ix_IDNum ON tbBillDailyBill(IDNum)");
        exec("CREATE INDEX ix_Exams ON tbBillDailyBill(TransDate) WHERE RevenueID IN ('XR', 'US') AND DrCr = 'D'");
        exec("CREATE INDEX ix_Date ON tbBillDailyBill(TransDate)");
        exec("CREATE TABLE tbOrvaPromisory (IDNum TEXT PRIMARY KEY, Amount REAL)");
        exec("CREATE TABLE tbCoRevenueCode (RevenueID TEXT, ItemName TEXT)");
    }
    void cleanupTestCase() { sqlite3_close(m_db); }

    void explain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<int>("everyRow");
        QTest::addColumn<QStringList>("partial");
        QTest::addColumn<bool>("fails");
        const QString dummy = QStringLiteral("Some.rpt");
        // The plan speaks of L, but the result must give the table's own name.
        QTest::newRow("growing table read whole, under its alias")
            << dummy << "SELECT * FROM tbBillDailyBill AS L WHERE L.Amount > 0" << QStringList{"tbBillDailyBill"} << 0
            << QStringList() << false;
        // SQLite prepares one statement at a time, so a check that stopped after SELECT 1 would
        // miss the scan behind it.
        QTest::newRow("the second statement's scan")
            << dummy << "SELECT 1; SELECT * FROM tbBillDailyBill WHERE Amount > 0" << QStringList{"tbBillDailyBill"}
            << 0 << QStringList() << false;
        QTest::newRow("read through an index")
            << dummy << "SELECT * FROM tbBillDailyBill WHERE IDNum = ?" << QStringList() << 0 << QStringList() << false;
        QTest::newRow("an index read whole is still the whole table")
            << dummy << "SELECT TransDate FROM tbBillDailyBill ORDER BY TransDate" << QStringList{"tbBillDailyBill"}
            << 0 << QStringList() << false;
        // The WHERE repeats the condition of ix_Exams, which is what lets SQLite use that index.
        // Its rows are only a part of the table, so it is named apart and not counted as a scan.
        QTest::newRow("a partial index read whole")
            << dummy
            << "SELECT TransDate FROM tbBillDailyBill WHERE RevenueID IN ('XR', 'US') AND DrCr = 'D' ORDER BY TransDate"
            << QStringList() << 0 << QStringList{"ix_Exams"} << false;
        // The plan shows a search of N, yet the index it searches is built for that one run by
        // reading all of tbOrvaPromisory. The whole read of tbCoRevenueCode is not reported, as in
        // the next case.
        QTest::newRow("an automatic index is built from the whole table")
            << dummy
            << "SELECT * FROM tbCoRevenueCode V JOIN tbOrvaPromisory N ON N.Amount = V.ItemName WHERE V.RevenueID = ?"
            << QStringList{"tbOrvaPromisory"} << 0 << QStringList() << false;
        QTest::newRow("a table that does not grow")
            << dummy << "SELECT * FROM tbCoRevenueCode" << QStringList() << 0 << QStringList() << false;
        QTest::newRow("a report of every row, by its file")
            << "ListOfPromisory.rpt"
            << "SELECT * FROM tbOrvaPromisory" << QStringList() << 1 << QStringList() << false;
        QTest::newRow("a report of every row, by a bench's label")
            << "every promissory note (ListOfPromisory.rpt)"
            << "SELECT * FROM tbOrvaPromisory" << QStringList() << 1 << QStringList() << false;
        // Being listed excuses a report for its own table only; a whole read of another growing
        // table still counts as a scan.
        QTest::newRow("a report of every row reading another table whole")
            << "ListOfPromisory.rpt"
            << "SELECT * FROM tbBillDailyBill WHERE Amount > 0" << QStringList{"tbBillDailyBill"} << 0 << QStringList()
            << false;
        // ListOfPromisoryDue.rpt begins like a listed report but is not one, so a match on the
        // beginning of the name would excuse it wrongly.
        QTest::newRow("another report reading that table whole")
            << "ListOfPromisoryDue.rpt"
            << "SELECT * FROM tbOrvaPromisory" << QStringList{"tbOrvaPromisory"} << 0 << QStringList() << false;
        QTest::newRow("a text the folder cannot run")
            << dummy << "SELECT NoSuchColumn FROM tbBillDailyBill" << QStringList() << 0 << QStringList() << true;
    }
    void explain()
    {
        QFETCH(QString, name);
        QFETCH(QString, sql);
        QFETCH(QStringList, scans);
        QFETCH(int, everyRow);
        QFETCH(QStringList, partial);
        QFETCH(bool, fails);
        // The placeholders have no values bound, since planning a statement does not need them.
        // Only the presence of a failure is compared, not its wording.
        const benchplans::PlanResult r = benchplans::explain(m_db, name, sql);
        QCOMPARE(r.scans, scans);
        QCOMPARE(r.everyRow.size(), everyRow);
        QCOMPARE(r.partialReads, partial);
        QCOMPARE(!r.failure.isEmpty(), fails);
    }

    // The list of reports of every row names only those that still read their table whole.
    void unusedEntriesAreNamed()
    {
        // Both reports read the same table whole, but it is the listed table of the first one
        // only. The entry for ReportRefund.rpt therefore stays unused although that report is
        // among the results.
        const std::vector<benchplans::PlanResult> results{
            benchplans::explain(m_db, QStringLiteral("ListOfPromisory.rpt"),
                                QStringLiteral("SELECT * FROM tbOrvaPromisory")),
            benchplans::explain(m_db, QStringLiteral("ReportRefund.rpt"),
                                QStringLiteral("SELECT * FROM tbOrvaPromisory"))};
        QStringList unused;
        for (const benchplans::EveryRowReport& r : benchplans::unusedEveryRow(results))
            unused << QLatin1String(r.name);
        QVERIFY(!unused.contains(QStringLiteral("ListOfPromisory.rpt")));
        QVERIFY(unused.contains(QStringLiteral("ReportRefund.rpt")));
        // With no results at all, the whole list comes back as unused.
        QCOMPARE(int(benchplans::unusedEveryRow({}).size()), int(benchplans::kEveryRowReports.size()));
    }
};

ORVA_TEST_CLASS(PlanCheckTest)
#include "tst_plancheck.moc"
