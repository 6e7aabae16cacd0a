#include <QTest>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "testdatabase.h"
#include "testregistry.h"

// The test database the module tests run on: the connection the code under test is given takes
// only what the hospital's server takes, so that a text of the program in SQLite's own dialect
// fails its test; the tests' own texts go to the tool, on the same handle.
class TestDatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void codeUnderTestGetsTsqlOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("ifnull") << QStringLiteral("SELECT ifnull(NULL, 'x')")
                                << QStringLiteral(
                                       "Not T-SQL: ifnull() is SQLite's, the hospital's server has IsNull() or Coalesce().");
        QTest::newRow("||") << QStringLiteral("SELECT '' || 'x'")
                            << QStringLiteral("Not T-SQL: the operator || is SQLite's, the hospital's server has + "
                                              "between texts.");
        QTest::newRow("substr") << QStringLiteral("SELECT substr('xyz', 1, 1)")
                                << QStringLiteral("Not T-SQL: substr() is SQLite's, the hospital's server has "
                                                  "Substring().");
    }
    void codeUnderTestGetsTsqlOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        testsupport::TestDatabase database;
        // The tool first: taking a form for its own text leaves the other connection as strict.
        QCOMPARE(database.tool().Execute(text).Fields(0).toString(), QStringLiteral("x"));
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                database.connection().Execute(text);
                QFAIL("the code under test's connection took a form the hospital's server refuses");
            } catch (const db::Error& e) {
                QVERIFY2(e.Description().startsWith(refusal), qPrintable(e.Description()));
            }
        }
        QCOMPARE(database.connection().Execute(QStringLiteral("SELECT IsNull(NULL, 'x')")).Fields(0).toString(),
                 QStringLiteral("x"));
    }

    // A test that checks a save before its commit reads what the save has written so far, and
    // its reads never wait for the save's lock.
    void toolReadsInsideTheOpenTransaction()
    {
        testsupport::TestDatabase database;
        const QString named = QStringLiteral("SELECT ifnull(LastName, '-') FROM Billing..tbOrvaCoMaker WHERE Code = ?");
        database.connection().BeginTrans();
        database.connection().Execute(QStringLiteral("INSERT INTO Billing..tbOrvaCoMaker (Code) VALUES (?)"),
                                      {QStringLiteral("CM1")});
        QCOMPARE(database.tool().Execute(named, {QStringLiteral("CM1")}).Fields(0).toString(), QStringLiteral("-"));
        database.connection().RollbackTrans();
        QVERIFY(database.tool().Execute(named, {QStringLiteral("CM1")}).Eof());
    }
};

ORVA_TEST_CLASS(TestDatabaseTest)
#include "tst_testdatabase.moc"
