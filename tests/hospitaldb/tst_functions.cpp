/*
 * Checks the hospital's scalar functions, the blocklist procedure, the amount reader and the
 * guards on the money columns by running SQL and comparing what comes back. The tests share one
 * TestDatabase, made before the first of them, and reach it through the two connections c() and
 * tool(). Nothing is rolled back between tests, so an age set or an amount written by one stays
 * for those that run after it. The last test writes to a row of each filled table with a money
 * column, so a test that needs the demo's own amounts belongs before it.
 */
#include <QTest>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "testdatabase.h"
#include "testregistry.h"

// The hospital's scalar functions and the blocklist toggle, over the demo hospital.
class HospitalFunctionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    // Valid only once initTestCase has run: m_db is null until then.
    db::Connection& c() { return m_db->connection(); }
    db::Connection& tool() { return m_db->tool(); }

private slots:
    void initTestCase() { m_db = std::make_unique<testsupport::TestDatabase>(true); }

    void isHmoFollowsThePayerAccount()
    {
        db::Recordset hmo = c().Execute(
            "select o.IDNum from Patient_Data..tbOutPatient o join Build_File..tbCoCompany c "
            "on c.AccountNum = o.AccountNum where c.isHMO = 1");
        // The left join with ifnull keeps consultations whose account matches no company, or whose
        // flag is null. An inner join would lose the first, and a bare c.isHMO = 0 would lose
        // both.
        db::Recordset other = tool().Execute(
            "select o.IDNum from Patient_Data..tbOutPatient o left join Build_File..tbCoCompany c "
            "on c.AccountNum = o.AccountNum where ifnull(c.isHMO, 0) = 0");
        QVERIFY2(!hmo.Eof() && !other.Eof(), "the demo hospital has HMO and other consultations");
        QCOMPARE(c().Execute("Select Billing.dbo.fn_IsHMO(?) as IsHMO", {hmo.Fields("IDNum").toString()})
                     .Fields("IsHMO")
                     .toString(),
                 QStringLiteral("Y"));
        QCOMPARE(c().Execute("Select Billing.dbo.fn_IsHMO(?) as IsHMO", {other.Fields("IDNum").toString()})
                     .Fields("IsHMO")
                     .toString(),
                 QStringLiteral("N"));
        // A number that belongs to no consultation answers N, not null, so a caller can compare
        // the letter directly.
        QCOMPARE(c().Execute("Select Billing.dbo.fn_IsHMO(?) as IsHMO", {"NO-SUCH"}).Fields("IsHMO").toString(),
                 QStringLiteral("N"));
    }

    void userNameOfACode()
    {
        // The blanks around 1001 are part of the test: the function has to find the user in spite
        // of them.
        QCOMPARE(
            c().Execute("Select Billing.dbo.fncGetUserName(?) as UserName", {" 1001 "}).Fields("UserName").toString(),
            QStringLiteral("MIRASOL ALVARADO"));
        // An unknown code gives null rather than an empty name.
        QVERIFY(c().Execute("Select Billing.dbo.fncGetUserName(?) as UserName", {"9999"}).Fields("UserName").IsNull());
    }

    void invoiceNumberAndSeniorCitizen()
    {
        QVERIFY(c().Execute("Select Billing.dbo.fnGetInvoiceNum(?, ?) as InvoiceNum", {"100001", "X"})
                    .Fields("InvoiceNum")
                    .IsNull());
        // The age is written first, so the answer of 1 rests on a known value, 72, and not on what
        // the demo holds.
        c().Execute("update Patient_Data..tbPatient set Age = 72 where IDNum = '100001'");
        QCOMPARE(c().Execute("Select billing.dbo.fn_CheckIfSeniorCitizen(?) as SeniorCitizen", {"100001"})
                     .Fields("SeniorCitizen")
                     .toInt(),
                 1);
        QCOMPARE(c().Execute("Select billing.dbo.fn_CheckIfSeniorCitizen(?) as SeniorCitizen", {"NO-SUCH"})
                     .Fields("SeniorCitizen")
                     .toInt(),
                 0);
    }

    void blocklistTogglesBothWays()
    {
        // The patient must start out not blocked, or the two calls below would answer in the
        // opposite order. The ifnull matters because null <> 'B' is null in SQL, which would drop
        // patients with no status.
        const QString hospNum =
            tool().Execute("select min(HospNum) as h from Patient_Data..tbMaster where ifnull(PatientStatus, '') <> 'B'")
                .Fields("h")
                .toString();
        QCOMPARE(
            c().Call("Billing..sp_Orva_BlockListOrRevokeBlocklisting", {hospNum}).Fields("PatientStatus").toString(),
            QStringLiteral("B"));
        // The same call again undoes the first and leaves the patient unblocked, as found.
        QCOMPARE(
            c().Call("Billing..sp_Orva_BlockListOrRevokeBlocklisting", {hospNum}).Fields("PatientStatus").toString(),
            QString());
        QCOMPARE(c().Call("Billing..sp_Orva_BlockListOrRevokeBlocklisting", {"NO-SUCH"}).RecordCount(), 0);
    }

    // Qt Test calls this first, then runs the test of the same name once for each row. The value
    // is a QVariant so that a text, a number and a null all reach orva_amount as they are.
    void theProceduresReadAmountsAsTheProgramDoes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("grouped") << QVariant("1,500.25") << "1500.25";
        QTest::newRow("blanks around") << QVariant("  75 ") << "75.00";
        QTest::newRow("blank is 0") << QVariant("   ") << "0";
        QTest::newRow("null is 0") << QVariant() << "0";
        QTest::newRow("a number stays") << QVariant(12) << "12";
        // Only the comma goes: "1,2x" comes back as "12x", neither cut to 12 nor turned into 0, so
        // a later check still sees that it is no amount.
        QTest::newRow("no amount stays for the check") << QVariant("1,2x") << "12x";
        // A Currency is a 64-bit integer counting ten-thousandths, so it ends at
        // 922,337,203,685,477.5807. This is the highest value with two decimals below that.
        QTest::newRow("the largest amount") << QVariant("922,337,203,685,477.58") << "922337203685477.58";
    }
    void theProceduresReadAmountsAsTheProgramDoes()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QCOMPARE(c().Execute("Select orva_amount(?) as Amount", {value}).Fields("Amount").toString(), stored);
    }

    // What the program's Currency cannot hold, as a number or as a text, the amount reader
    // refuses, as the program refuses it reading the row back.
    void theAmountReaderRefusesWhatACurrencyCannotHold_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant("99999999999999999999");
        QTest::newRow("grouped text") << QVariant("-9,999,999,999,999,999,999,999");
        QTest::newRow("real") << QVariant(1e22);
        QTest::newRow("negative real") << QVariant(-1e20);
    }
    void theAmountReaderRefusesWhatACurrencyCannotHold()
    {
        QFETCH(QVariant, value);
        // QFAIL records the failure and returns, so an accepted value does not end up in the catch
        // below.
        try {
            c().Execute("Select orva_amount(?) as Amount", {value});
            QFAIL("accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Overflow"));
        }
    }

    // Every money column refuses a number a Currency cannot hold, whoever writes it: each one of a
    // table the demo hospital fills is written, and every one has its guard.
    void everyMoneyColumnRefusesWhatACurrencyCannotHold()
    {
        db::Recordset columns = tool().Execute(
            "select m.name as TableName, p.name as ColumnName from sqlite_schema m, pragma_table_info(m.name) p "
            "where m.type = 'table' and upper(p.type) = 'MONEY' order by 1, 2");
        int written = 0;
        int all = 0;
        for (; !columns.Eof(); columns.MoveNext()) {
            ++all;
            const QString table = columns.Fields("TableName").toString();
            const QString column = columns.Fields("ColumnName").toString();
            // Only the row with the lowest rowid is written, which is enough to fire the guard.
            const QString where = QStringLiteral(" where rowid = (select min(rowid) from %1)").arg(table);
            // Exactly two triggers of the table must name the column as NEW.column followed by a
            // closing bracket. The bracket keeps a column called Amount from being matched by a
            // trigger on one whose name merely begins with Amount.
            QVERIFY2(tool().Execute(QStringLiteral("select count(*) as n from sqlite_schema where type = 'trigger' and "
                                                "tbl_name = ? and sql like ?"),
                                 {table, QStringLiteral("%NEW.") + column + QStringLiteral(")%")})
                             .Fields("n")
                             .toInt()
                         == 2,
                     qPrintable(table + QLatin1Char('.') + column));
            // An update of an empty table touches no row and raises no error, which would look
            // like an accepted value. Such a column has only its triggers counted.
            if (tool().Execute(QStringLiteral("select count(*) as n from ") + table).Fields("n").toInt() == 0)
                continue;
            ++written;
            for (const QVariant& value : {QVariant(1e20), QVariant(-1e22), QVariant("99999999999999999999")}) {
                try {
                    // Table and column names cannot be bound as parameters, so they go into the
                    // text; the value is bound.
                    tool().Execute(QStringLiteral("update %1 set %2 = ?").arg(table, column) + where, {value});
                    QFAIL(qPrintable(table + QLatin1Char('.') + column + QStringLiteral(" took ") + value.toString()));
                } catch (const db::Error& e) {
                    // A column's own check (a balance that may not go below 0) may speak first.
                    QVERIFY2(e.Description().contains(QStringLiteral("Overflow"))
                                 || e.Description().startsWith(QStringLiteral("CHECK constraint failed")),
                             qPrintable(e.Description()));
                }
            }
            // The largest whole amount a Currency holds must still be accepted: an error here is
            // not caught and fails the test. It shows that the guard refuses by size and does not
            // simply block the update.
            tool().Execute(QStringLiteral("update %1 set %2 = ?").arg(table, column) + where,
                        {QVariant(qint64(922337203685477))});
        }
        // The money columns the folder had when the guards were written, at the least.
        QVERIFY2(all >= 71, qPrintable(QString::number(all)));
        // Without this the test could pass with nearly every table empty and hardly a guard tried.
        QVERIFY2(written > 20, qPrintable(QString::number(written)));
    }
};

ORVA_TEST_CLASS(HospitalFunctionsTest)
#include "tst_functions.moc"
