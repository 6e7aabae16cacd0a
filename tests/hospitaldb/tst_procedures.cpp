/*
 * Checks the stored procedures of an embedded hospital database: the login audit log, the number
 * series, user rights, employee search, patient registration and charge posting. The fixture
 * builds a fresh database before each test or data row; tests seed rows through m_db, call
 * procedures through m_c, and read the tables back to see what was stored and what was left alone.
 * A worker function can also run in separate processes against the same data folder, so that
 * numbers drawn concurrently can be compared for duplicates.
 */
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>

#include "hospitaldb/datafolder.h"
#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "workers.h"

namespace {

// Contains a quote, a closing bracket and a second statement. The tests send it as a remark, name,
// sequence, search text and room, and expect it back unchanged or simply not found, which holds
// only if the procedures treat it as data and never as SQL.
const QString kInjection = QStringLiteral("x'); DROP TABLE tbMaster;--");

// The rights columns of the save statement, by argument position (1 is the user ID, 30 the form
// type).
const QHash<int, QString>& rightsColumns()
{
    // Position 30 is missing because it carries the form type, not a flag. The keys drive both the
    // generated data rows and the column checks, so a flag added here is tested without further
    // changes, provided userSettings also covers its position.
    static const QHash<int, QString> columns{
        {2, "Verify"},          {3, "Reports"},          {4, "BuildFile"},       {5, "Discharge"},
        {6, "Consolidate"},     {7, "PartitionAccount"}, {8, "UpdateAccount"},   {9, "SOA"},
        {10, "UpdateBill"},     {11, "AdjustBill"},      {12, "ClearanceSlip"},  {13, "ClearanceOverride"},
        {14, "HPBS"},           {15, "RevokeHBPS"},      {16, "PaymentRequest"}, {17, "ComputeDiscount"},
        {18, "ORCancellation"}, {19, "Refund"},          {20, "ComputerizedOR"}, {21, "ManualOR"},
        {22, "TemporaryOR"},    {23, "MasterFile"},      {24, "PatientLedger"},  {25, "Allocation"},
        {26, "Blocklist"},      {27, "ManualAR"},        {28, "CIFile"},         {29, "RecomputeBill"},
        {31, "Flag31"},         {32, "Flag32"},          {33, "Flag33"},         {34, "OpenLateCharge"}};
    return columns;
}

// The 34 values of the save statement: the user, the form type, and the flags at `granted` set.
db::Params userSettings(const QString& userId, const QString& formType, const QList<int>& granted)
{
    // Positions count from 1 to match the keys of rightsColumns. Granting {9} gives 1 as the ninth
    // value and 0 for the other flags; listing 1 or 30 in `granted` has no effect, because those
    // positions are handled first.
    db::Params args;
    for (int position = 1; position <= 34; ++position) {
        if (position == 1)
            args << userId;
        else if (position == 30)
            args << formType;
        else
            args << (granted.contains(position) ? 1 : 0);
    }
    return args;
}

// QHash returns its keys in no defined order, so they are sorted to keep the generated data rows
// and their names in the same order from run to run.
QList<int> rightsPositions()
{
    QList<int> all = rightsColumns().keys();
    std::sort(all.begin(), all.end());
    return all;
}

// The proposed sequence as start-up reads it: the largest present plus 1, empty on an empty table.
QVariant proposedLogSequence(db::Connection& c)
{
    // On an empty table Max still yields one row, holding NULL, and NULL + 1 stays NULL, so
    // callers must test the returned value with isNull. With sequences 1, 2 and 5 present the
    // result is 6.
    db::Recordset rs = c.Execute("Select Max(logsequence) + 1  as LogSequence from Billing..tbBilling_UserLogin");
    return rs.Eof() ? QVariant() : rs.Fields("LogSequence").Value();
}

// A second workstation: logs in `count` times with the sequence it proposes itself, and takes as
// many share-statement and hospital numbers. Prints one line per number: a letter, a blank, the
// number.
int workstationWorker(const QStringList& args)
{
    // Needs the data folder and the loop count, in that order. The exit code is 2 when arguments
    // are missing, 1 on a database error and 0 on success.
    if (args.size() < 2)
        return 2;
    try {
        db::Connection c(db::EmbeddedBackend::open(args[0]));
        QTextStream out(stdout);
        const int count = args[1].toInt();
        for (int i = 0; i < count; ++i) {
            // Reading the proposal and logging in are two separate statements, so the other
            // process can take the same number in between. That is the collision this worker is
            // meant to provoke.
            const QVariant proposed = proposedLogSequence(c);
            // A null proposal, seen when the table is still empty, is sent as empty text and
            // leaves the choice of number to the procedure.
            db::Recordset login = c.Call("Billing..SP_Billing_UserLogin",
                                         {proposed.isNull() ? QString() : proposed.toString(), "1001",
                                          "LogIn (ORVA):", "12/21/2026 08:00:00", ""});
            // Print the sequence the procedure returned, not the proposal, since the two differ
            // when the proposal was already taken. The test that reads these lines takes the first
            // character as the series and everything from index 2 as the number, so the layout
            // must stay the same.
            out << "L " << login.Fields("logsequence").toLongLong() << '\n';
            out << "S " << c.Call("Billing..sp_ORVA_GetNewOBShareNum").Fields("OBShareNum").toLongLong() << '\n';
            // This number comes back through an output parameter instead of a recordset, and stays
            // text so that its leading zeros survive.
            out << "H " << c.CallOutput("Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8).toString() << '\n';
        }
        return 0;
    } catch (const db::Error& e) {
        // Errors go to stderr so that stdout holds nothing but number lines.
        QTextStream(stderr) << e.Description() << '\n';
        return 1;
    }
}

}  // namespace

// The name must match the one workstationsNeverShareANumber passes to runWorkers, or the processes
// cannot find their function.
ORVA_TEST_WORKER(hospitaldb_workstation, workstationWorker)

class HospitalDbProceduresTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;
    // Refers to the database owned by m_db, so it has to be let go before that database is
    // destroyed. Declaring it after m_db gives the same order when the class itself is destroyed.
    db::Connection m_c;

    // One row per counter table. Tests expect the seed plus 1: 122 gives 123, 57 gives 58, 41
    // gives 42, 1200 gives 1201 and 3400 gives 3401. Statements through m_db->exec write database
    // and table with one dot, while those through m_c use the two-dot form.
    void seedCounters()
    {
        m_db->exec("INSERT INTO Billing.tbOrvaLastNumber (OBShareNum, ERShareNum, ControlNum) VALUES (122, 57, 300)");
        m_db->exec("INSERT INTO Billing.tbOrvaBSNum (BSNum, BSIPDNum, BSOPDNum) VALUES (41, 1200, 3400)");
    }
    // The rows are picked for the search test: CABRERA and CABANTOG share a prefix in department
    // 7, CABIGAS has the same prefix in department 47, DE LA PAZ contains blanks, and two
    // employees have no middle name. searchFinancialUsers also expects exactly six rows, so adding
    // one means changing that count.
    void seedEmployees()
    {
        const QList<QStringList> employees{
            {"1001", "ALVARADO", "MIRASOL", "TOLENTINO", "7"}, {"1003", "CABRERA", "DIOSDADA", "MENDIOLA", "7"},
            {"1004", "CABANTOG", "ERNESTO", "", "7"},          {"1005", "DE LA PAZ", "LORNA", "", "7"},
            {"2001", "CABIGAS", "FELICIDAD", "SALONGA", "47"}, {"3001", "ESGUERRA", "GREGORIO", "PANGANIBAN", "2"}};
        for (const QStringList& e : employees)
            m_db->exec(
                "INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID) "
                "VALUES (?, ?, ?, ?, ?)",
                {e[0], e[1], e[2], e[3], e[4]});
    }
    // The marker text keeps "no open row" apart from an open row whose remarks are empty; both
    // would otherwise read as an empty string. If several rows are open, the first one the query
    // returns is used.
    QString openRemarks(const QString& employee)
    {
        db::Recordset rs = m_c.Execute(
            "select Remarks from Billing..tbBilling_UserLogin where EmployeeID = ? and LogOutDate is null", {employee});
        return rs.Eof() ? QStringLiteral("<no open row>") : rs.Fields("Remarks").toString();
    }
    // What the audit module does to append a remark: read the open row, join, send the whole text.
    void appendRemark(const QString& employee, const QString& remark)
    {
        db::Recordset rs = m_c.Execute(
            "select Remarks from Billing..tbBilling_UserLogin where EmployeeID = ? and LogOutDate is null", {employee});
        // Without an open row the new remark is discarded and empty text is sent, so the update
        // call is still made and has to leave closed rows alone.
        const QString text = rs.Eof() ? QString() : rs.Fields("Remarks").toString() + remark;
        m_c.Call("Billing..sp_Billing_UpdateLogRemarks", {employee, text});
    }
    // Reads the first column of the first row, so the query has to return a row, as a plain
    // count(*) does.
    int count(const QString& sql, const db::Params& params = {}) { return m_c.Execute(sql, params).Fields(0).toInt(); }

private slots:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so counters
    // and sequences start over every time and no row depends on an earlier one.
    void init()
    {
        // False leaves out the demo data: the tables start empty, and the tests rely on that when
        // they expect sequence 1 or a row count of 0.
        m_db = std::make_unique<testsupport::TestDatabase>(false);
        m_c = m_db->connection();
    }
    void cleanup()
    {
        // The connection is replaced by an empty one first, so the fixture no longer holds it when
        // the database behind it goes away.
        m_c = db::Connection();
        m_db.reset();
    }

    // ---- the demo hospital ----------------------------------------------------------------

    void demoHospitalStartsUp()
    {
        // Uses a demo database of its own, because the one built by init has no demo data.
        testsupport::TestDatabase demo(true);
        db::Connection c = demo.connection();
        db::Recordset rs = c.Execute("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo");
        QVERIFY(!rs.Eof());
        for (const char* column : {"Company", "Address1", "MTSServerName", "ReceivablePassword"})
            QVERIFY2(!rs.Fields(column).requireString().isEmpty(), column);
        for (const char* column : {"isChargeUnusedPackageItems", "isHMOItemized", "isHMOTabular", "isLoyaltyCard",
                                   "isSOAColumnar", "ActivatePHICPNF", "isAllowManual"})
            QVERIFY2(rs.Fields(column).requireBool(), column);
        QCOMPARE(rs.Fields("ClientName").toString(), QStringLiteral("DEFAULT"));
        QVERIFY(rs.Fields("MIRTOLimit").toDouble() > 0);
        QCOMPARE(c.Execute("Select isnull(isAllowManual,0) as isAllowManual from Patient_Data..tbHospitalInfo")
                     .Fields("isAllowManual")
                     .toInt(),
                 1);

        // The rights the demo users are documented with.
        auto rights = [&](const QString& user, const QString& formType) {
            // A recordset at its end means the user has no settings row for that form type, which
            // is different from a row with all flags off.
            return c.Execute("select * from BILLING..tbFinancialUserSettings where UserID = ? and FormType = ?",
                             {user, formType});
        };
        db::Recordset head = rights("1001", "3");
        for (const char* column : {"Verify", "Reports", "BuildFile", "PartitionAccount", "UpdateAccount", "SOA",
                                   "UpdateBill", "AdjustBill", "MasterFile", "PatientLedger", "Allocation", "Blocklist",
                                   "ManualAR", "CIFile", "RecomputeBill", "OpenLateCharge"})
            QVERIFY2(head.Fields(column).toBool(), column);
        db::Recordset clerk = rights("1002", "3");
        QVERIFY(clerk.Fields("PatientLedger").toBool());
        QVERIFY(!clerk.Fields("PartitionAccount").toBool());
        // This user has no rights row, yet the search below finds the same ID, so being an
        // employee and having rights are independent of each other.
        QVERIFY(rights("1003", "3").Eof());
        QVERIFY(!rights("1004", "3").Eof());
        QVERIFY(rights("2001", "1").Fields("ORCancellation").toBool());
        QVERIFY(rights("3001", "2").Fields("HPBS").toBool());
        // The display name is joined as last name, comma, first name, middle name.
        QCOMPARE(c.Call("BILLING..spBilling_SearchFinancialUsers", {"7", "1003"}).Fields("employeename").toString(),
                 QStringLiteral("CABRERA, DIOSDADA MENDIOLA"));
        QCOMPARE(c.Call("BILLING..spBilling_SearchFinancialUsers", {"47", "2001"}).RecordCount(), 1);
        QCOMPARE(c.Call("BILLING..spBilling_SearchFinancialUsers", {"2", "3001"}).RecordCount(), 1);

        // The first numbers of the demo series.
        QCOMPARE(c.Call("Billing..sp_ORVA_GetNewOBShareNum").Fields("OBShareNum").toLongLong(), 123);
        // Here the last number used is only read, not advanced, unlike the procedure calls before
        // and after it.
        QCOMPARE(c.Execute("select * from BILLING..tbBillChargeSlip").Fields("LastChargeSlipNumber").toLongLong(),
                 1522);
        // The result is padded to six digits, even though the output parameter allows ten
        // characters.
        QCOMPARE(c.CallOutput("Patient_Data..sp_aopd_GetNewOPDID", "@IdNum", 10).toString(), QStringLiteral("005001"));
    }

    // ---- login audit log ------------------------------------------------------------------

    void loginRunOpensCollectsRemarksAndCloses()
    {
        // With no rows there is nothing to propose. The login then sends empty text as its
        // sequence and is given 1; the second login proposes 2 from the table.
        QVERIFY(proposedLogSequence(m_c).isNull());
        db::Recordset login = m_c.Call("Billing..SP_Billing_UserLogin",
                                       {"", "1001", "LogIn (ORVA):", "01/05/2024 08:30:00", ""});
        QCOMPARE(login.Fields("logsequence").toLongLong(), 1);
        m_c.Call("Billing..SP_Billing_UserLogin",
                 {proposedLogSequence(m_c).toString(), "1002", "LogIn (ORVA):", "01/05/2024 08:31:00", ""});

        db::Recordset row = m_c.Execute("select * from Billing..tbBilling_UserLogin where logsequence = 1");
        QCOMPARE(row.Fields("EmployeeID").toString(), QStringLiteral("1001"));
        QCOMPARE(row.Fields("LogText").toString(), QStringLiteral("LogIn (ORVA):"));
        QCOMPARE(row.Fields("LoginDate").toDateTime(),
                 QDateTime(QDate(2024, 1, 5), QTime(8, 30)));  // the workstation's time
        QVERIFY(row.Fields("LogOutDate").IsNull());
        QCOMPARE(openRemarks("1001"), QString());

        // Each call reads the text so far and sends it back with the new remark at the end. The
        // three remarks therefore end up joined in call order with nothing between them; the
        // semicolons belong to the remarks themselves.
        appendRemark("1001", "Open Patient Info 123456;");
        appendRemark("1001", "Click Save; Sign Doctor Code : D'ANGELO;");
        appendRemark("1001", kInjection);
        QCOMPARE(openRemarks("1001"), "Open Patient Info 123456;Click Save; Sign Doctor Code : D'ANGELO;" + kInjection);
        QCOMPARE(openRemarks("1002"), QString());  // another user's run is not touched

        // Closing needs only the employee ID and sets LogOutDate. After that openRemarks finds no
        // open row for 1001, while the run of 1002 stays open and unchanged.
        m_c.Call("Billing..SP_Billing_UserLogin_Update", {"1001"});
        QCOMPARE(openRemarks("1001"), QStringLiteral("<no open row>"));
        QVERIFY(m_c.Execute("select LogOutDate from Billing..tbBilling_UserLogin where logsequence = 1")
                    .Fields("LogOutDate")
                    .toDateTime()
                    .isValid());
        QCOMPARE(openRemarks("1002"), QString());

        // A remark after the run was closed elsewhere is dropped; the closed row keeps its remarks.
        appendRemark("1001", "Exit program;");
        // The stored text still ends with the last remark added before the logout, so "Exit
        // program;" did not reach the closed row.
        QVERIFY(m_c.Execute("select Remarks from Billing..tbBilling_UserLogin where logsequence = 1")
                    .Fields("Remarks")
                    .toString()
                    .endsWith(kInjection));
    }

    // With two open rows for one user, the query that reads the remarks and the procedure that
    // writes them must pick the same row. Here that is sequence 1: "old;" is read, the remark is
    // added, and the joined text returns to row 1 while row 2 stays empty. If the procedure chose
    // row 2, the old remarks would be copied into the wrong run.
    void remarksGoToTheOpenRowTheReaderSees()
    {
        // A run that was killed left its row open; the next run of the same user opens another.
        m_c.Call("Billing..SP_Billing_UserLogin", {"", "1001", "LogIn (ORVA):", "01/05/2024 08:00:00", "old;"});
        m_c.Call("Billing..SP_Billing_UserLogin", {"", "1001", "LogIn (ORVA):", "01/06/2024 08:00:00", ""});
        appendRemark("1001", "Open Patient Info 1;");
        QCOMPARE(openRemarks("1001"), QStringLiteral("old;Open Patient Info 1;"));
        QCOMPARE(m_c.Execute("select Remarks from Billing..tbBilling_UserLogin where logsequence = 2")
                     .Fields("Remarks")
                     .toString(),
                 QString());

        // One logout closes every open row of the user, including the one left behind by the
        // killed run.
        m_c.Call("Billing..SP_Billing_UserLogin_Update", {"1001"});
        QCOMPARE(count("select count(*) from Billing..tbBilling_UserLogin where LogOutDate is null"), 0);
    }

    void loginSequenceIsUnique_data()
    {
        // A proposal is kept if it is a positive number not yet in use, even when it fills a gap:
        // 3 stays 3 although 5 exists. Anything else falls back to the largest sequence plus 1, so
        // a taken 2, a zero, a negative, an empty value or plain text all give 6.
        QTest::addColumn<QVariant>("proposed");
        QTest::addColumn<qint64>("expected");
        // Rows 1, 2 and 5 exist.
        QTest::newRow("free proposal taken") << QVariant("3") << qint64(3);
        QTest::newRow("proposal already taken") << QVariant("2") << qint64(6);
        QTest::newRow("largest plus one") << QVariant("6") << qint64(6);
        // The sequence may arrive as a number as well as text; 4 is free and is kept.
        QTest::newRow("number value") << QVariant(4) << qint64(4);
        QTest::newRow("empty") << QVariant("") << qint64(6);
        QTest::newRow("null") << QVariant() << qint64(6);
        QTest::newRow("zero") << QVariant("0") << qint64(6);
        QTest::newRow("negative") << QVariant("-3") << qint64(6);
        QTest::newRow("not a number") << QVariant(kInjection) << qint64(6);
    }
    void loginSequenceIsUnique()
    {
        QFETCH(QVariant, proposed);
        QFETCH(qint64, expected);
        // The seeded rows belong to employee OLD and are already closed, so the check for employee
        // 1001 below can match only the row written by the login.
        for (int seq : {1, 2, 5})
            m_db->exec("INSERT INTO Billing.tbBilling_UserLogin (logsequence, EmployeeID, LogOutDate) VALUES (?, "
                       "'OLD', '2024-01-01')",
                       {seq});
        db::Recordset login = m_c.Call("Billing..SP_Billing_UserLogin",
                                       {proposed, "1001", "LogIn (ORVA):", "01/05/2024 08:30:00", ""});
        QCOMPARE(login.Fields("logsequence").toLongLong(), expected);
        QCOMPARE(
            count("select count(*) from Billing..tbBilling_UserLogin where logsequence = ? and EmployeeID = '1001'",
                  {expected}),
            1);
        // Three seeded rows plus one new one: the login added a single row and replaced none.
        QCOMPARE(count("select count(*) from Billing..tbBilling_UserLogin"), 4);
    }

    void sameProposalFromTwoWorkstations()
    {
        // A second connection to the same folder plays the other workstation inside this process.
        db::Connection other = hospitaldb::openDataFolder(m_db->folder(), {.demo = false});
        // Both proposals are read before either login is made, which is what makes them equal. The
        // table is still empty, so both are null here.
        const QVariant mine = proposedLogSequence(m_c);
        const QVariant theirs = proposedLogSequence(other);
        QCOMPARE(mine, theirs);
        // Column 0 of the login result is the sequence actually assigned, and this is the value
        // the caller has to use from then on. The first login gets 1 and the second 2, although
        // both proposed the same.
        const qint64 a =
            m_c.Call("Billing..SP_Billing_UserLogin", {mine, "1001", "LogIn (ORVA):", "", ""}).Fields(0).toLongLong();
        const qint64 b = other.Call("Billing..SP_Billing_UserLogin", {theirs, "1002", "LogIn (ORVA):", "", ""})
                             .Fields(0)
                             .toLongLong();
        QCOMPARE(a, 1);
        QCOMPARE(b, 2);
        QCOMPARE(count("select count(*) from Billing..tbBilling_UserLogin where LogOutDate is null"), 2);
    }

    // ---- number series --------------------------------------------------------------------

    void documentCounterAdvancesAndReturnsItsNumber_data()
    {
        // Each row names the procedure, the counter it moves, the number expected from the seeds
        // and the query that reads the counter back. The patient type argument chooses the column:
        // none moves BSNum, "IPD" moves BSIPDNum and "OPD" moves BSOPDNum.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("OB share")
            << "Billing..sp_ORVA_GetNewOBShareNum" << QVariantList{} << "Billing..tbOrvaLastNumber"
            << "OBShareNum" << qint64(123)
            << "Select top 1 cast(isnull(OBShareNum,0) as varchar) as OBShare from Billing..tbOrvaLastNumber";
        QTest::newRow("ER share")
            << "Billing..sp_ORVA_GetNewERShareNum" << QVariantList{} << "Billing..tbOrvaLastNumber"
            << "ERShareNum" << qint64(58)
            << "Select top 1 cast(isnull(ERShareNum,0) as varchar) as ERShare from Billing..tbOrvaLastNumber";
        QTest::newRow("billing statement")
            << "Billing..sp_ORVA_GetNewBSNum" << QVariantList{} << "Billing..tbOrvaBSNum"
            << "BSNum" << qint64(42)
            << "Select top 1 cast(isnull(BSNum,0) as varchar) as BSNum from Billing..tbOrvaBSNum";
        // This query returns both typed counters in one row, so the check has to pick its column
        // by name rather than by position.
        const QString byType =
            "Select top 1 cast(isnull(BSIPDNum,0) as varchar) as BSIPDNum, cast(isnull(BSOPDNum,0) as varchar) "
            "as BSOPDNum from Billing..tbOrvaBSNum";
        QTest::newRow("in-patient statement")
            << "Billing..sp_ORVA_GetNewBSNum" << QVariantList{"IPD"} << "Billing..tbOrvaBSNum"
            << "BSIPDNum" << qint64(1201) << byType;
        QTest::newRow("out-patient statement")
            << "Billing..sp_ORVA_GetNewBSNum" << QVariantList{"OPD"} << "Billing..tbOrvaBSNum"
            << "BSOPDNum" << qint64(3401) << byType;
        // The type is compared with regard to case: "ipd" is not "IPD", so the other counter
        // moves, from 3400 to 3401.
        QTest::newRow("lower-case ipd is out-patient")
            << "Billing..sp_ORVA_GetNewBSNum" << QVariantList{"ipd"} << "Billing..tbOrvaBSNum"
            << "BSOPDNum" << qint64(3401) << byType;
    }
    void documentCounterAdvancesAndReturnsItsNumber()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(qint64, expected);
        QFETCH(QString, readBack);
        seedCounters();
        // The row is copied before the call so that the untouched columns can be compared with it
        // afterwards.
        const db::Row before = m_c.Execute("select * from " + table).row(0);

        db::Recordset rs = m_c.Call(procedure, args);
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(field).toLongLong(), expected);
        db::Recordset back = m_c.Execute(readBack);
        // Some read-back queries rename the column, such as OBShare for OBShareNum. If the
        // counter's own name is absent, the first column is used; for the two typed counters the
        // name is present and selects the right one.
        QCOMPARE(back.Fields(back.HasField(field) ? field : back.FieldName(0)).toString(), QString::number(expected));

        // Only this series moved.
        db::Recordset after = m_c.Execute("select * from " + table);
        // Every column except the one under test must keep its old value, which catches a
        // procedure that advances a neighbouring counter in the same row.
        for (int i = 0; i < after.FieldCount(); ++i)
            if (after.FieldName(i).compare(field, Qt::CaseInsensitive) != 0)
                QCOMPARE(after.row(0).value(i), before.value(i));

        // A second call continues from the stored value, for example 123 and then 124, so the
        // first advance was really saved.
        QCOMPARE(m_c.Call(procedure, args).Fields(field).toLongLong(), expected + 1);
    }

    void emptyCounterTableGivesNoNumber_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("OB share") << "Billing..sp_ORVA_GetNewOBShareNum" << QVariantList{};
        QTest::newRow("ER share") << "Billing..sp_ORVA_GetNewERShareNum" << QVariantList{};
        QTest::newRow("billing statement") << "Billing..sp_ORVA_GetNewBSNum" << QVariantList{};
        QTest::newRow("by patient type") << "Billing..sp_ORVA_GetNewBSNum" << QVariantList{"IPD"};
    }
    void emptyCounterTableGivesNoNumber()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        // Without a counter row the procedure returns an empty recordset and creates no row, so a
        // caller must check for a row before reading the number. The patient number series behaves
        // differently and starts by itself.
        QCOMPARE(m_c.Call(procedure, args).RecordCount(), 0);
        QCOMPARE(count("select count(*) from Billing..tbOrvaLastNumber"), 0);
        QCOMPARE(count("select count(*) from Billing..tbOrvaBSNum"), 0);
    }

    void nullCounterStartsAtOneAndOnlyTheFirstRowMoves()
    {
        // A NULL counter counts as 0, so the first number is 1. The second row holds 500 to show
        // that the update is limited to the first row.
        m_db->exec("INSERT INTO Billing.tbOrvaLastNumber (OBShareNum) VALUES (NULL), (500)");
        QCOMPARE(m_c.Call("Billing..sp_ORVA_GetNewOBShareNum").Fields("OBShareNum").toLongLong(), 1);
        QCOMPARE(
            m_c.Execute("Select top 1 cast(isnull(OBShareNum,0) as varchar) as OBShare from Billing..tbOrvaLastNumber")
                .Fields("OBShare")
                .toString(),
            QStringLiteral("1"));
        QCOMPARE(count("select count(*) from Billing..tbOrvaLastNumber where OBShareNum = 500"), 1);
        // The procedure takes no arguments, and a surplus one is an error rather than being
        // ignored.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Call("Billing..sp_ORVA_GetNewOBShareNum", {"extra"}));
    }

    void patientNumberSeries_data()
    {
        // Hospital numbers are padded to 8 digits, visit numbers to 6, and temporary numbers are a
        // T followed by 6 digits, so a last value of 100 gives T000101. The rows marked as a new
        // folder have no counter row, and their series start at 1.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("seeded");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString hosp = "Patient_Data..sp_adm_GetNewHospNum";
        const QString opd = "Patient_Data..sp_aopd_GetNewOPDID";
        const QString temp = "Patient_Data..sp_adm_GetTempIDNum";
        QTest::newRow("hospital number") << hosp << "@HospNum" << 8 << "LastHospNum" << true << "00010001"
                                         << "00010002";
        QTest::newRow("out-patient visit") << opd << "@IdNum" << 10 << "LastOPDNum" << true << "005001"
                                           << "005002";
        QTest::newRow("temporary admission") << temp << "@IdNum" << 10 << "LastTempIDNum" << true << "T000101"
                                             << "T000102";
        QTest::newRow("hospital number, new folder") << hosp << "@HospNum" << 8 << "LastHospNum" << false << "00000001"
                                                     << "00000002";
        QTest::newRow("out-patient visit, new folder") << opd << "@IdNum" << 10 << "LastOPDNum" << false << "000001"
                                                       << "000002";
        QTest::newRow("temporary admission, new folder")
            << temp << "@IdNum" << 10 << "LastTempIDNum" << false << "T000001"
            << "T000002";
    }
    void patientNumberSeries()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, parameter);
        QFETCH(int, size);
        QFETCH(QString, column);
        QFETCH(bool, seeded);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // These are the last numbers already used, so the first result is one higher: 10000 gives
        // 00010001. The same table later supplies the values that the other two series must still
        // have.
        const QHash<QString, int> seed{{"LastHospNum", 10000}, {"LastOPDNum", 5000}, {"LastTempIDNum", 100}};
        if (seeded)
            m_db->exec("INSERT INTO Patient_Data.tbAdmLastNumber (ID, LastHospNum, LastOPDNum, LastTempIDNum) VALUES "
                       "(1, ?, ?, ?)",
                       {seed["LastHospNum"], seed["LastOPDNum"], seed["LastTempIDNum"]});
        // In the unseeded case this first call also has to create the counter row; the second call
        // must reuse it, as the row count of 1 below confirms.
        QCOMPARE(m_c.CallOutput(procedure, parameter, size).toString(), first);
        QCOMPARE(m_c.CallOutput(procedure, parameter, size).toString(), second);
        QVERIFY(first.size() <= size);

        // One counter row, and only this series moved.
        db::Recordset row = m_c.Execute("select * from Patient_Data..tbAdmLastNumber");
        QCOMPARE(row.RecordCount(), 1);
        // With a seeded row the other two series keep their numbers. In a new folder they must
        // still be NULL, because creating the row for one series must not start the others.
        for (auto it = seed.begin(); it != seed.end(); ++it) {
            if (it.key() == column)
                continue;
            if (seeded)
                QCOMPARE(row.Fields(it.key()).toLongLong(), qint64(it.value()));
            else
                QVERIFY(row.Fields(it.key()).IsNull());
        }
    }

    void hospitalNumberStaysAboveThePatientMaster()
    {
        // The next number must lie above the highest number in the patient master that consists of
        // digits only. X9999999 and 99999999A contain letters and are passed over, which leaves
        // 00020000 and gives 00020001.
        m_db->exec("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('00020000', 'A'), ('X9999999', 'B'), "
                   "('99999999A', 'C')");
        QCOMPARE(m_c.CallOutput("Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8).toString(),
                 QStringLiteral("00020001"));
        QCOMPARE(m_c.CallOutput("Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8).toString(),
                 QStringLiteral("00020002"));
        // A patient registered past the series by another application.
        m_db->exec("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('00030000', 'D')");
        // The master is consulted on every call, not just the first: the counter stood at 20002,
        // but the new patient at 30000 pushes the result to 30001.
        QCOMPARE(m_c.CallOutput("Patient_Data..sp_adm_GetNewHospNum", "@HospNum", 8).toString(),
                 QStringLiteral("00030001"));
    }

    void workstationsNeverShareANumber()
    {
        // This series gives no number without a counter row, so one is seeded at 0. The login and
        // hospital number series begin on their own.
        m_db->exec("INSERT INTO Billing.tbOrvaLastNumber (OBShareNum) VALUES (0)");
        const int perWorker = 100;
        // Two processes run the worker on the same folder, 100 rounds each, so every series should
        // produce 200 lines.
        const testsupport::WorkerRun run = testsupport::runWorkers(
            QStringLiteral("hospitaldb_workstation"), {m_db->folder(), QString::number(perWorker)}, 2, 120000);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        // A set keeps one copy of each number while `lines` counts every line printed. If two
        // workers drew the same number, the set would hold fewer than 200 entries although 200
        // lines arrived.
        QHash<QChar, QSet<QString>> numbers;
        QHash<QChar, int> lines;
        for (const QString& text : run.lines) {
            ++lines[text[0]];
            // Skips the letter and the blank in front of the number.
            numbers[text[0]].insert(text.mid(2));
        }
        for (QChar kind : {QChar('L'), QChar('S'), QChar('H')}) {
            QCOMPARE(lines.value(kind), 2 * perWorker);
            QCOMPARE(numbers.value(kind).size(), 2 * perWorker);
        }
        // The table must agree with the printed lines: 200 different sequences were stored.
        QCOMPARE(count("select count(distinct logsequence) from Billing..tbBilling_UserLogin"), 2 * perWorker);
    }

    // ---- user rights ----------------------------------------------------------------------

    void saveUserSettingsInsertsThenUpdates()
    {
        // No row exists yet for this user and form type, so the call inserts one with four flags
        // set.
        m_c.Call("BILLING..spBilling_SaveUserSettings", userSettings("1002", "3", {2, 3, 24, 34}));
        db::Recordset first = m_c.Execute(
            "select * from Billing..tbFinancialUserSettings where UserID = ? and FormType = ?", {"1002", "3"});
        QCOMPARE(first.RecordCount(), 1);
        QVERIFY(first.Fields("Verify").toBool());
        QVERIFY(first.Fields("OpenLateCharge").toBool());
        QVERIFY(!first.Fields("SOA").toBool());

        // The second save sends flag 9 alone. It replaces the whole set instead of adding to it,
        // so SOA is switched on and the earlier flags go off. The unchanged ID shows that the row
        // was updated in place rather than deleted and inserted again.
        m_c.Call("BILLING..spBilling_SaveUserSettings", userSettings("1002", "3", {9}));
        db::Recordset second = m_c.Execute(
            "select * from Billing..tbFinancialUserSettings where UserID = ? and FormType = ?", {"1002", "3"});
        QCOMPARE(second.RecordCount(), 1);
        QCOMPARE(second.Fields("ID").toLongLong(), first.Fields("ID").toLongLong());
        QVERIFY(second.Fields("SOA").toBool());
        QVERIFY(!second.Fields("Verify").toBool());
        QVERIFY(!second.Fields("OpenLateCharge").toBool());

        // Another form type of the same user is a row of its own.
        m_c.Call("BILLING..spBilling_SaveUserSettings", userSettings("1002", "1", {18}));
        QCOMPARE(count("select count(*) from Billing..tbFinancialUserSettings where UserID = '1002'"), 2);
        // The row for form type 3 keeps SOA after the save for form type 1, so user and form type
        // together identify a row.
        QVERIFY(m_c.Execute("select * from Billing..tbFinancialUserSettings where UserID = '1002' and FormType = '3'")
                    .Fields("SOA")
                    .toBool());

        // One value more than the 34 the procedure accepts must raise an error.
        db::Params tooMany = userSettings("1002", "3", {});
        tooMany << 0;
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Call("BILLING..spBilling_SaveUserSettings", tooMany));
    }

    void saveUserSettingsArgumentPositions_data()
    {
        QTest::addColumn<int>("position");
        // Makes one data row per flag, named by position and column, such as "9 SOA", so a failure
        // shows which argument went to the wrong place.
        for (int position : rightsPositions())
            QTest::newRow(qPrintable(QString("%1 %2").arg(position).arg(rightsColumns().value(position)))) << position;
    }
    void saveUserSettingsArgumentPositions()
    {
        QFETCH(int, position);
        // One flag is set at a time and every rights column is then checked. If positions 14 and
        // 15 were swapped, the row for 14 would find HPBS off and RevokeHBPS on. The user ID
        // contains a quote to show that it is stored and found as sent.
        m_c.Call("BILLING..spBilling_SaveUserSettings", userSettings("O'HARA", "2", {position}));
        db::Recordset rs = m_c.Execute("select * from Billing..tbFinancialUserSettings where UserID = ?", {"O'HARA"});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields("FormType").toString(), QStringLiteral("2"));
        for (int p : rightsPositions())
            QVERIFY2(rs.Fields(rightsColumns().value(p)).toBool() == (p == position),
                     qPrintable(rightsColumns().value(p)));
    }

    void searchFinancialUsers_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The text matches either a whole employee ID or the beginning of a last name, without
        // regard to case, and only within the given department.
        QTest::newRow("employee ID") << "7"
                                     << "1003" << QStringList{"1003"};
        // Results are sorted by name, not by ID: CABANTOG (1004) comes before CABRERA (1003).
        QTest::newRow("last-name prefix, by name") << "7"
                                                   << "cab" << QStringList{"1004", "1003"};
        QTest::newRow("blanks around the text") << "7"
                                                << " CABR " << QStringList{"1003"};
        QTest::newRow("name with a blank") << "7"
                                           << "DE LA" << QStringList{"1005"};
        QTest::newRow("other department not found") << "7"
                                                    << "2001" << QStringList{};
        QTest::newRow("cashier department") << "47"
                                            << "CAB" << QStringList{"2001"};
        QTest::newRow("billing department") << "2"
                                            << "ESG" << QStringList{"3001"};
        // The text is trimmed before the search, and the empty text left over must not count as a
        // prefix, since it would match everybody in the department.
        QTest::newRow("blank text finds nobody") << "7"
                                                 << "   " << QStringList{};
        // A percent sign is looked up as an ordinary character. Taken as a wildcard it would list
        // the whole department.
        QTest::newRow("wildcard is a letter") << "7"
                                              << "%" << QStringList{};
        QTest::newRow("ID prefix is not an ID") << "7"
                                                << "100" << QStringList{};
        QTest::newRow("injection") << "7" << kInjection << QStringList{};
    }
    void searchFinancialUsers()
    {
        QFETCH(QString, department);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        seedEmployees();
        db::Recordset rs = m_c.Call("BILLING..spBilling_SearchFinancialUsers", {department, text});
        QStringList ids;
        // The IDs are collected in the order returned, so the comparison below checks the sorting
        // as well as the matches.
        for (; !rs.Eof(); rs.MoveNext())
            ids << rs.Fields("EmployeeID").toString();
        QCOMPARE(ids, found);
        // The loop has moved the recordset to its end, so the search is repeated to read the first
        // name. This employee has no middle name, and the joined name must not end in a blank.
        if (!found.isEmpty() && found.first() == "1004")
            QCOMPARE(m_c.Call("BILLING..spBilling_SearchFinancialUsers", {department, text})
                         .Fields("employeename")
                         .toString(),
                     QStringLiteral("CABANTOG, ERNESTO"));
        // All six employees must still be there after each search text, including the one that
        // carries an SQL statement.
        QCOMPARE(count("select count(*) from Password..tbPasswordMain"), 6);
    }

    void clerkName()
    {
        seedEmployees();
        // The lookup takes only an employee ID and needs no department. An unknown ID gives an
        // empty recordset, not an error.
        QCOMPARE(m_c.Call("Patient_Data..sp_Adm_GetClerkName", {"3001"}).Fields("employeename").toString(),
                 QStringLiteral("ESGUERRA, GREGORIO PANGANIBAN"));
        QVERIFY(m_c.Call("Patient_Data..sp_Adm_GetClerkName", {"9999"}).Eof());
    }

    // ---- registration and posting ---------------------------------------------------------

    void manualRegistrationWritesItsRowsVerbatim()
    {
        // Patient, receivable and both charge lines are written in one transaction, so they are
        // kept or dropped together; refusedLineRollsTheRegistrationBack covers the other outcome.
        m_c.BeginTrans();
        m_c.Call("Billing..sp_ORVA_UpdateMasterFile",
                 {"00010001", "O'NEIL", kInjection, "DELA CRUZ", "12 Rizal St.", "San Roque", "9999", "F", "03/14/1980",
                  "43", "2", "33-1234567-8"});
        m_c.Call("Billing..sp_Orva_ManualPosting", {"00010001", "123456", "01/15/2024", "01/15/2024", "00010001",
                                                    "02/15/2024", "", "", "", "", "", "1001", "01/10/2024", "43"});
        // The first value selects the table: "I" goes to tbBillDailyBill and "O" to
        // tbBillOPDailyOut. The amount is text with a thousands separator, and "1,500.00" is
        // stored as 1500.00.
        m_c.Call("BILLING..sp_ORVA_SaveCharges",
                 {"I", "123456", "00010001", "", "BF", "", "1", "1,500.00", "1001", "OPD", "D", ""});
        m_c.Call("BILLING..sp_ORVA_SaveCharges",
                 {"I", "123456", "00010001", "", "MD", "DR'01", "1", "2,000.50", "1001", "OPD", "P", ""});
        m_c.CommitTrans();

        db::Recordset patient = m_c.Execute("select * from PATIENT_DATA..tbMaster where HospNum = ?", {"00010001"});
        QCOMPARE(patient.Fields("LastName").toString(), QStringLiteral("O'NEIL"));
        QCOMPARE(patient.Fields("FirstName").toString(), kInjection);
        QCOMPARE(patient.Fields("MiddleName").toString(), QStringLiteral("DELA CRUZ"));
        QCOMPARE(patient.Fields("Housestreet").toString(), QStringLiteral("12 Rizal St."));
        QCOMPARE(patient.Fields("Barangay").toString(), QStringLiteral("San Roque"));
        QCOMPARE(patient.Fields("ZipCode").toString(), QStringLiteral("9999"));
        QCOMPARE(patient.Fields("Sex").toString(), QStringLiteral("F"));
        // Date text is read as month, day, year: "03/14/1980" becomes 14 March 1980.
        QCOMPARE(patient.Fields("BirthDate").toDate(), QDate(1980, 3, 14));
        QCOMPARE(patient.Fields("Age").toInt(), 43);
        QCOMPARE(patient.Fields("CivilStatus").toString(), QStringLiteral("2"));
        QCOMPARE(patient.Fields("SSSGSISNum").toString(), QStringLiteral("33-1234567-8"));

        db::Recordset receivable = m_c.Execute("select * from Billing..tbOrvaMaster where IDNum = ?", {"123456"});
        QCOMPARE(receivable.RecordCount(), 1);
        QCOMPARE(receivable.Fields("HospNum").toString(), QStringLiteral("00010001"));
        QCOMPARE(receivable.Fields("AccountNum").toString(), QStringLiteral("00010001"));
        QCOMPARE(receivable.Fields("DischargeDate").toDate(), QDate(2024, 1, 15));
        QCOMPARE(receivable.Fields("DueDate").toDate(), QDate(2024, 2, 15));
        QCOMPARE(receivable.Fields("AdmissionDate").toDate(), QDate(2024, 1, 10));
        QCOMPARE(receivable.Fields("UserID").toString(), QStringLiteral("1001"));
        // Status, manual flag and credit line are not among the 14 values sent, yet a new
        // receivable must have them filled: 0, true and 0.00.
        QCOMPARE(receivable.Fields("AccountStatus").toInt(), 0);
        QVERIFY(receivable.Fields("isManual").toBool());
        QCOMPARE(receivable.Fields("CreditLine").toCurrency().toPlain(), QStringLiteral("0.00"));

        // Sorting by TransNum returns the lines in the order they were posted, which the checks
        // below depend on: first BF, then MD.
        db::Recordset lines = m_c.Execute("select * from Billing..tbBillDailyBill where IDNum = ? order by TransNum",
                                          {"123456"});
        QCOMPARE(lines.RecordCount(), 2);
        QCOMPARE(lines.Fields("RevenueID").toString(), QStringLiteral("BF"));
        QCOMPARE(lines.Fields("Amount").toCurrency().toPlain(), QStringLiteral("1500.00"));
        QCOMPARE(lines.Fields("DrCr").toString(), QStringLiteral("D"));
        QCOMPARE(lines.Fields("RoomID").toString(), QStringLiteral("OPD"));
        QCOMPARE(lines.Fields("UserID").toString(), QStringLiteral("1001"));
        QVERIFY(lines.Fields("TransDate").toDateTime().isValid());
        lines.MoveNext();
        QCOMPARE(lines.Fields("ItemID").toString(), QStringLiteral("DR'01"));
        QCOMPARE(lines.Fields("Amount").toCurrency().toPlain(), QStringLiteral("2000.50"));
        QCOMPARE(lines.Fields("DrCr").toString(), QStringLiteral("P"));
        // Both lines were sent with "I", so nothing may appear in the other table.
        QCOMPARE(count("select count(*) from Billing..tbBillOPDailyOut"), 0);
    }

    void refusedLineRollsTheRegistrationBack()
    {
        m_c.BeginTrans();
        m_c.Call("Billing..sp_ORVA_UpdateMasterFile",
                 {"00010002", "REYNA", "LUZ", "", "", "", "", "F", "", "30", "1", ""});
        m_c.Call("Billing..sp_Orva_ManualPosting", {"00010002", "T000101", "", "", "00010002", "02/15/2024", "", "", "",
                                                    "", "", "1001", "01/10/2024", "30"});
        try {
            // The amount contains two letters O where zeros belong, so it is not a number and has
            // to be refused rather than stored as 15.
            m_c.Call("BILLING..sp_ORVA_SaveCharges",
                     {"O", "T000101", "00010002", "", "BF", "", "1", "15OO.00", "1001", "OPD", "D", ""});
            // Reached only if no error was raised; QFAIL then ends the test.
            QFAIL("an amount that is not a number was posted");
        } catch (const db::Error& e) {
            // The message must name the value at fault, so that the user can tell which entry to
            // correct.
            QVERIFY2(e.Description().contains("Amount"), qPrintable(e.Description()));
        }
        // The patient and the receivable were written before the refused line, and after the
        // rollback neither may remain.
        m_c.RollbackTrans();
        QCOMPARE(count("select count(*) from Patient_Data..tbMaster"), 0);
        QCOMPARE(count("select count(*) from Billing..tbOrvaMaster"), 0);
        QCOMPARE(count("select count(*) from Billing..tbBillOPDailyOut"), 0);
    }

    void updateMasterFileKeepsThePatientsOtherData()
    {
        // BirthDate is among the values the update sends, while PatientStatus, SeqNum and Spouse
        // are not. The first must change and the other three must survive.
        m_db->exec("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, BirthDate, PatientStatus, SeqNum, Spouse) "
                   "VALUES ('00010003', 'OLD', '1970-01-01', 'B', '00000077', 'PEDRO')");
        m_c.Call("Billing..sp_ORVA_UpdateMasterFile",
                 {"00010003", "NEW'NAME", "ANA", "", "", "", "", "", "", "", "0", ""});
        db::Recordset rs = m_c.Execute("select * from Patient_Data..tbMaster where HospNum = '00010003'");
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields("LastName").toString(), QStringLiteral("NEW'NAME"));
        // An empty date or age is stored as NULL, so sending it empty erases the old value.
        QVERIFY(rs.Fields("BirthDate").IsNull());  // sent empty
        QVERIFY(rs.Fields("Age").IsNull());
        QCOMPARE(rs.Fields("PatientStatus").toString(), QStringLiteral("B"));
        QCOMPARE(rs.Fields("SeqNum").toString(), QStringLiteral("00000077"));
        QCOMPARE(rs.Fields("Spouse").toString(), QStringLiteral("PEDRO"));
        // A hospital number made of blanks must raise an error.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Call("Billing..sp_ORVA_UpdateMasterFile", {" ", "NO NUMBER"}));
    }

    void manualPostingCompletesAnExistingReceivable()
    {
        // The posting window sends 18 values: guarantor texts and the credit line with its parts.
        m_c.Call("Billing..sp_Orva_ManualPosting",
                 {"00010001", "P005001", "", "", "HMO01", "02/15/2024", kInjection, "ADDR", "EMPLOYER", "555-0101",
                  "EMP ADDR", "1001", "01/10/2024", "", 300.0, QVariant::fromValue(db::Currency::fromRaw(0)), "100.00",
                  "200.00"});
        db::Recordset first = m_c.Execute("select * from Billing..tbOrvaMaster where IDNum = 'P005001'");
        QCOMPARE(first.Fields("GuarantorName").toString(), kInjection);
        QCOMPARE(first.Fields("GuarantorEmployer").toString(), QStringLiteral("EMPLOYER"));
        QCOMPARE(first.Fields("GuarantorTelNum").toString(), QStringLiteral("555-0101"));
        QCOMPARE(first.Fields("CreditLine").toCurrency().toPlain(), QStringLiteral("300.00"));
        QCOMPARE(first.Fields("CheckAmount").toCurrency().toPlain(), QStringLiteral("100.00"));
        QCOMPARE(first.Fields("LOAAmount").toCurrency().toPlain(), QStringLiteral("200.00"));
        QVERIFY(first.Fields("Age").IsNull());
        QVERIFY(first.Fields("DischargeDate").IsNull());

        // Changes the ledger columns between the two postings. None of them is a posting value, so
        // the second posting must leave them as they are.
        m_c.Execute("update Billing..tbOrvaMaster set AccountStatus = 2, Remarks = ?, lateCharges = 1 where IDNum = ?",
                    {"follow up", "P005001"});
        // Again with the 14 values of manual registration: the header changes, the ledger's state,
        // the credit line and the guarantor (sent empty) stay.
        m_c.Call("Billing..sp_Orva_ManualPosting", {"00010001", "P005001", "01/20/2024", "01/20/2024", "HMO02",
                                                    "02/20/2024", "", "", "", "", "", "1002", "01/10/2024", "41"});
        db::Recordset rs = m_c.Execute("select * from Billing..tbOrvaMaster where IDNum = 'P005001'");
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields("AccountNum").toString(), QStringLiteral("HMO02"));
        QCOMPARE(rs.Fields("DischargeDate").toDate(), QDate(2024, 1, 20));
        // An empty guarantor keeps the stored text, unlike the birth date in
        // sp_ORVA_UpdateMasterFile, which is cleared when sent empty.
        QCOMPARE(rs.Fields("GuarantorName").toString(), kInjection);
        QCOMPARE(rs.Fields("AccountStatus").toInt(), 2);
        QCOMPARE(rs.Fields("Remarks").toString(), QStringLiteral("follow up"));
        QVERIFY(rs.Fields("lateCharges").toBool());
        QCOMPARE(rs.Fields("CreditLine").toCurrency().toPlain(), QStringLiteral("300.00"));
        // The user of the first posting stays the owner of the row, and the second user is
        // recorded in LastUpdateUser only.
        QCOMPARE(rs.Fields("UserID").toString(), QStringLiteral("1001"));
        QCOMPARE(rs.Fields("LastUpdateUser").toString(), QStringLiteral("1002"));

        // The 15th value, the credit line, is text that is not a number and must be refused.
        QVERIFY_THROWS_EXCEPTION(
            db::Error, m_c.Call("Billing..sp_Orva_ManualPosting", {"00010001", "P005001", "", "", "", "", "", "", "",
                                                                   "", "", "1001", "", "", "three hundred"}));
    }

    // The procedure accepts lists of different lengths, and the length affects what a position
    // means. The 12th value is the account in the 12-value form but the AR code in the longer
    // ones, where the account is the 14th. The package code is the 16th value, the disbursement
    // type the 17th and the OR date the 19th.
    void saveChargesForms_data()
    {
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QVariant>("arCode");
        QTest::addColumn<QString>("packageCode");
        QTest::addColumn<QString>("disbursement");
        QTest::addColumn<QDate>("orDate");
        const QString in = "Billing..tbBillDailyBill";
        const QString out = "Billing..tbBillOPDailyOut";
        // The short form has no place for an AR code, so the column stays NULL. The longer forms
        // that send it empty store empty text instead.
        QTest::newRow("12 values: account last")
            << QVariantList{"O", "P005001", "00010001", "", "SD", "", "1", "250.00", "1001", "", "C", "ACCT12"} << out
            << "ACCT12" << QVariant() << ""
            << "" << QDate();
        QTest::newRow("13 values: loyalty credit")
            << QVariantList{"I", "123456", "00010001", "", "DL", "CARD77", "1", "0.00", "1001", "R101", "C", "", ""}
            << in << "" << QVariant("") << ""
            << "" << QDate();
        QTest::newRow("14 values: voucher")
            << QVariantList{"I",   "123456", "00010001", "RV0001", "FP", "DR01", "1",
                            "500", "1001",   "",         "P",      "",   "",     "HMO01"}
            << in << "HMO01" << QVariant("") << ""
            << "" << QDate();
        // The package code has a quote and a trailing blank, and both must be stored; the blank
        // must not be trimmed.
        QTest::newRow("16 values: package line")
            << QVariantList{"I",    "123456", "00010001", "C1523AR", "PK", "",      "1",  "1000.00",
                            "1001", "R101",   "D",        "",        "",   "HMO01", "PK", "PKG'01 "}
            << in << "HMO01" << QVariant("") << "PKG'01 "
            << "" << QDate();
        // The last two values are different dates, so the check can tell that ORDate comes from
        // the 19th value (21 January) and not from the 18th.
        QTest::newRow("19 values: transaction entry")
            << QVariantList{"O",    "P005001", "00010001", "C1524AR",    "LB",        "CBC", "2",
                            "-150", "1001",    kInjection, "D",          "ARLB",      "",    "HMO01",
                            "",     "",        "AR",       "01/20/2024", "01/21/2024"}
            << out << "HMO01" << QVariant("ARLB") << ""
            << "AR" << QDate(2024, 1, 21);
    }
    void saveChargesForms()
    {
        QFETCH(QVariantList, args);
        QFETCH(QString, table);
        QFETCH(QString, account);
        QFETCH(QVariant, arCode);
        QFETCH(QString, packageCode);
        QFETCH(QString, disbursement);
        QFETCH(QDate, orDate);
        m_c.Call("BILLING..sp_ORVA_SaveCharges", args);
        // The two tables together hold one line, so it was not written to both; the query below
        // then shows that it went to the expected one.
        QCOMPARE(count("select count(*) from Billing..tbBillDailyBill")
                     + count("select count(*) from Billing..tbBillOPDailyOut"),
                 1);
        db::Recordset rs = m_c.Execute("select * from " + table);
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields("IDNum").toString(), args[1].toString());
        QCOMPARE(rs.Fields("HospNum").toString(), args[2].toString());
        QCOMPARE(rs.Fields("RefNum").toString(), args[3].toString());
        QCOMPARE(rs.Fields("RevenueID").toString(), args[4].toString());
        QCOMPARE(rs.Fields("ItemID").toString(), args[5].toString());
        QCOMPARE(rs.Fields("Quantity").toInt(), args[6].toInt());
        // The expected text is parsed from the argument so that both sides have the same format:
        // "500" is compared as 500.00.
        QCOMPARE(rs.Fields("Amount").toCurrency().toPlain(), db::Currency::parse(args[7].toString()).value().toPlain());
        QCOMPARE(rs.Fields("RoomID").toString(), args[9].toString());
        QCOMPARE(rs.Fields("DrCr").toString(), args[10].toString());
        QCOMPARE(rs.Fields("AccountNum").toString(), account);
        // NULL and empty text look alike once converted to a string, so NULL is compared
        // separately first.
        QCOMPARE(rs.Fields("ARCode").Value().isNull(), arCode.isNull());
        QCOMPARE(rs.Fields("ARCode").toString(), arCode.toString());
        QCOMPARE(rs.Fields("PackageCode").toString(), packageCode);
        QCOMPARE(rs.Fields("DisbursementType").toString(), disbursement);
        // In the forms without an OR date the expected value is an invalid QDate, which matches a
        // column that was never filled.
        QCOMPARE(rs.Fields("ORDate").toDate(), orDate);
    }

    void saveChargesAmounts_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("grouped") << QVariant("12,500.75") << "12500.75";
        QTest::newRow("negative plain decimal") << QVariant("-12.5") << "-12.50";
        QTest::newRow("no leading zero") << QVariant("-.5") << "-0.50";
        // Empty text counts as zero, whereas text with letters is refused, even when it starts
        // with digits as "12abc" does.
        QTest::newRow("empty is zero") << QVariant("") << "0.00";
        QTest::newRow("number value") << QVariant(99.25) << "99.25";
        QTest::newRow("letters refused") << QVariant("abc") << "";
        QTest::newRow("trailing letters refused") << QVariant("12abc") << "";
    }
    void saveChargesAmounts()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, stored);
        const db::Params line{"I", "123456", "00010001", "", "BF", "", "1", amount, "1001", "OPD", "D", ""};
        // A refused amount must raise an error and also leave no line behind. The return keeps the
        // test from posting the same line again below.
        if (stored.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Call("BILLING..sp_ORVA_SaveCharges", line));
            QCOMPARE(count("select count(*) from Billing..tbBillDailyBill"), 0);
            return;
        }
        m_c.Call("BILLING..sp_ORVA_SaveCharges", line);
        QCOMPARE(m_c.Execute("select Amount from Billing..tbBillDailyBill").Fields("Amount").toCurrency().toPlain(),
                 stored);
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file
// rather than in a header.
ORVA_TEST_CLASS(HospitalDbProceduresTest)
#include "tst_procedures.moc"
