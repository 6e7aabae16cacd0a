/*
 * Exercises the ODBC backend end to end on a throwaway SQLite file reached through unixODBC, along
 * with the helpers that build connection strings, store settings and compose procedure calls.
 * initTestCase skips the whole class when the Qt plugin or the SQLite driver is absent. Before
 * each test row init makes a new directory, opens a connection and creates tbPatient, and cleanup
 * closes the connection before the directory goes. Rows therefore start from an empty table and
 * may reuse the same keys. The helper tests touch no table but still run inside that setup.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sql.h>
#include <sqlext.h>

#include <memory>

#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/db/odbcbackend.h"
#include "testregistry.h"

// Lets a test column carry a list of procedure parameters, as procedureBatch_data needs. The macro
// has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(QList<db::ProcParam>)

namespace {

// Used both to look the driver up and to name it in the connection string, so the check and the
// later open speak of the same driver.
const char* const kSqliteDriver = "SQLite3";
// Holds a semicolon and braces, which separate and quote values in an ODBC connection string. Code
// that joins or strips the password without regard to quoting would show up.
const char* const kPassword = "s3cr;et{pw}";

// Whether unixODBC knows a driver of this name (odbcinst.ini).
bool odbcDriverInstalled(const QString& wanted)
{
    // If no environment can be had, the driver counts as not installed, so the tests are skipped
    // and don't fail.
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    // The ODBC version has to be set before the environment is used; without it the driver manager
    // refuses the SQLDrivers call.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLCHAR name[256];
    SQLCHAR attributes[1024];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    // The first call starts the list and the later ones move along it. Left at SQL_FETCH_FIRST,
    // the loop would see the first driver over and over.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // Ends on a match or when SQLDrivers reports no more data, which SQL_SUCCEEDED counts as
    // false. A name too long for the buffer is cut but still counts as success, so the search goes
    // on past it.
    while (!found
           && SQL_SUCCEEDED(SQLDrivers(env, direction, name, sizeof(name), &nameLength, attributes, sizeof(attributes),
                                       &attributesLength))) {
        found = QString::fromUtf8(reinterpret_cast<const char*>(name)) == wanted;
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

}  // namespace

// The private slots are run by Qt Test; the private helpers above them are not slots and so are
// not taken for tests. They rely on the directory and connection that init sets up.
class TestOdbcBackend : public QObject {
    Q_OBJECT

private:
    // Declared before the backend, so it is destroyed after it: the database file must not lose
    // its directory while a connection is open. cleanup keeps the same order by hand.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<db::OdbcBackend> m_backend;

    QString databaseFile() const { return m_dir->filePath(QStringLiteral("odbc.db")); }
    db::OdbcSettings sqliteSettings() const
    {
        db::OdbcSettings s;
        // Both values go into one arg call, so a percent sign in the directory path is not
        // mistaken for a second placeholder.
        s.connectionString = QStringLiteral("DRIVER=%1;Database=%2;").arg(QLatin1String(kSqliteDriver), databaseFile());
        return s;
    }
    int countRows(const QString& table)
    {
        // A table name cannot be bound as a value, so it is put into the statement text; callers
        // pass a fixed name. The count also proves the table still exists, as the query would
        // raise otherwise.
        db::Recordset rs = m_backend->execute(QStringLiteral("select count(*) as n from %1").arg(table), {});
        return rs.Fields(QStringLiteral("n")).toInt();
    }

private slots:
    void initTestCase()
    {
        // The plugin and the driver are separate installs: Qt needs the first to speak ODBC,
        // unixODBC the second to reach SQLite. A skip in initTestCase skips the whole class, and
        // the message names the missing half.
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("QtSql's QODBC driver plugin (libqt6sql6-odbc) is not installed");
        if (!odbcDriverInstalled(QLatin1String(kSqliteDriver)))
            QSKIP("the SQLite ODBC driver \"SQLite3\" is not registered in odbcinst.ini (package libsqliteodbc)");
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // A password is passed although the settings name no login, so that passwordIsNotKept has
        // something to search for in the open connection.
        m_backend = db::OdbcBackend::open(sqliteSettings(), QString::fromLatin1(kPassword));
        QVERIFY(m_backend->isOpen());
        // The declared column types matter, not just the names: readsTypedValuesAndNulls expects
        // money back as Currency, bit as bool, and the date columns as dates.
        m_backend->execute(
            QStringLiteral("create table tbPatient (IDNum integer primary key, LastName varchar(40), "
                           "Balance money, Active bit, AdmDate date, DcrDate datetime, Remarks varchar(200))"),
            {});
    }

    void cleanup()
    {
        m_backend.reset();
        m_dir.reset();
    }

    // Values reach the database bound, so text that looks like SQL is stored as typed.
    void boundTextArrivesVerbatim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        // Apostrophes that are already doubled must come back doubled. Code that escapes or
        // unescapes text would turn two into four or into one.
        QTest::newRow("doubled apostrophes") << QStringLiteral("it''s ''quoted''");
        QTest::newRow("closing quote and statement") << QStringLiteral("x'); DROP TABLE tbPatient; --");
        QTest::newRow("or-true") << QStringLiteral("' OR '1'='1");
        // Question marks inside a value are data. If they were counted as placeholders, the number
        // of values would no longer match.
        QTest::newRow("placeholder and comment") << QStringLiteral("? /* ? */ -- ?");
        QTest::newRow("accents") << QStringLiteral("Peñaflor, Mª José");
        QTest::newRow("empty") << QString(QLatin1String(""));
    }
    void boundTextArrivesVerbatim()
    {
        QFETCH(QString, text);
        // The text is stored twice so that it can be searched for in one column and read back from
        // both.
        db::Recordset ins = m_backend->execute(
            QStringLiteral("insert into tbPatient (IDNum, LastName, Remarks) values (?, ?, ?)"), {1, text, text});
        QCOMPARE(ins.RecordsAffected(), 1);
        // Here the text is bound as a search value too. A single row found means it matched itself
        // exactly on the way in and on the way out.
        db::Recordset rs = m_backend->execute(
            QStringLiteral("select LastName, Remarks from tbPatient where LastName = ?"), {text});
        QCOMPARE(rs.RecordCount(), 1);
        // Columns are found whatever the case of the name asked for: "lastname" and "REMARKS"
        // reach LastName and Remarks.
        QCOMPARE(rs.Fields(QStringLiteral("lastname")).Value().toString(), text);
        QCOMPARE(rs.Fields(QStringLiteral("REMARKS")).toString(), text);
        QCOMPARE(countRows(QStringLiteral("tbPatient")), 1);
    }

    void readsTypedValuesAndNulls()
    {
        // Built from the raw count so that all four decimals are fixed exactly; a loss on the way
        // through the driver would change the last digits.
        const db::Currency balance = db::Currency::fromRaw(12345678);  // 1,234.5678
        // No column list is given, so the seven values have to follow the order of the create
        // statement in init.
        m_backend->execute(QStringLiteral("insert into tbPatient values (?, ?, ?, ?, ?, ?, ?)"),
                           {7, QStringLiteral("Dela Cruz"), QVariant::fromValue(balance), true, QDate(2024, 3, 4),
                            QDateTime(QDate(2024, 3, 9), QTime(14, 30, 5)), QVariant()});
        // The second row sets the key alone, which leaves the other six columns Null for the loop
        // further down.
        m_backend->execute(QStringLiteral("insert into tbPatient (IDNum) values (?)"), {8});

        db::Recordset rs = m_backend->execute(QStringLiteral("select * from tbPatient order by IDNum"), {});
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.FieldNames(),
                 QStringList({"IDNum", "LastName", "Balance", "Active", "AdmDate", "DcrDate", "Remarks"}));
        QCOMPARE(rs.Fields(QStringLiteral("idnum")).toInt(), 7);
        // The type is checked as well as the value, since toCurrency could convert a double and
        // hide that the money column had not arrived as Currency. Active is treated alike for
        // bool.
        QCOMPARE(rs.Fields(QStringLiteral("Balance")).Value().metaType(), QMetaType::fromType<db::Currency>());
        QCOMPARE(rs.Fields(QStringLiteral("Balance")).toCurrency(), balance);
        QCOMPARE(rs.Fields(QStringLiteral("Active")).Value().typeId(), QMetaType::Bool);
        QCOMPARE(rs.Fields(QStringLiteral("Active")).toBool(), true);
        QCOMPARE(rs.Fields(QStringLiteral("AdmDate")).toDate(), QDate(2024, 3, 4));
        QCOMPARE(rs.Fields(QStringLiteral("DcrDate")).toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(14, 30, 5)));
        QVERIFY(rs.Fields(QStringLiteral("Remarks")).IsNull());

        rs.MoveNext();
        for (const char* column : {"LastName", "Balance", "Active", "AdmDate", "DcrDate", "Remarks"}) {
            const db::Field f = rs.Fields(QLatin1String(column));
            QVERIFY2(f.IsNull(), column);
            QVERIFY2(!f.Value().isValid(), column);  // a Null is one plain null value, whatever the column's type
        }
        // requireString is for columns that must have a value: it raises on Null, whereas the
        // plain Value() above just answers an invalid QVariant.
        QVERIFY_THROWS_EXCEPTION(db::Error, rs.Fields(QStringLiteral("LastName")).requireString());

        // A Null sent as a value matches nothing, as in SQL.
        QCOMPARE(m_backend->execute(QStringLiteral("select IDNum from tbPatient where LastName = ?"), {QVariant()})
                     .RecordCount(),
                 0);
        // The second MoveNext steps past the last of the two rows, and that is what sets Eof.
        rs.MoveNext();
        QVERIFY(rs.Eof());
    }

    void recordsAffected()
    {
        // Gives two rows named Santos and one Reyes, so the update below must report 2 and not the
        // 3 rows in the table.
        for (int id = 1; id <= 3; ++id)
            m_backend->execute(QStringLiteral("insert into tbPatient (IDNum, LastName) values (?, ?)"),
                               {id, id == 3 ? "Reyes" : "Santos"});
        db::Recordset update = m_backend->execute(QStringLiteral("update tbPatient set Remarks = ? where LastName = ?"),
                                                  {"moved", "Santos"});
        // A statement without a result set still answers an open recordset. It has no columns, and
        // the count of changed rows is its one result.
        QVERIFY(update.IsOpen());
        QCOMPARE(update.FieldCount(), 0);
        QCOMPARE(update.RecordsAffected(), 2);
        QCOMPARE(m_backend->execute(QStringLiteral("delete from tbPatient where IDNum = ?"), {99}).RecordsAffected(),
                 0);
        // A query that finds nothing still has its columns.
        db::Recordset none = m_backend->execute(QStringLiteral("select IDNum, LastName from tbPatient where IDNum = ?"),
                                                {99});
        QCOMPARE(none.FieldCount(), 2);
        // Eof and Bof true together are the sign of an empty result; with rows present, a cursor
        // cannot be before the first and after the last at once.
        QVERIFY(none.Eof() && none.Bof());
    }

    void failingStatementRaisesDriverText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected");
        // Tells who noticed the failure, the driver or the backend's own check, and so whether an
        // SQLSTATE is to be expected.
        QTest::addColumn<bool>("fromDriver");
        QTest::newRow("missing table") << QStringLiteral("select * from tbNoSuchTable") << QVariantList()
                                       << QStringLiteral("no such table") << true;
        QTest::newRow("syntax") << QStringLiteral("selec IDNum from tbPatient") << QVariantList()
                                << QStringLiteral("syntax error") << true;
        // One statement inserts the key 5 twice. The first row is fine by itself, so the final
        // count of 0 shows that the failed statement was undone as a whole.
        QTest::newRow("duplicate key") << QStringLiteral("insert into tbPatient (IDNum) values (?), (?)")
                                       << QVariantList({5, 5}) << QStringLiteral("UNIQUE constraint failed") << true;
        // Two placeholders get one value. The backend notices this itself, so the text is its own
        // and not the driver's.
        QTest::newRow("value missing") << QStringLiteral("select * from tbPatient where IDNum = ? and LastName = ?")
                                       << QVariantList({1})
                                       << QStringLiteral("No value given for one or more required parameters.")
                                       << false;
    }
    void failingStatementRaisesDriverText()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        QFETCH(bool, fromDriver);
        try {
            m_backend->execute(sql, params);
            QFAIL("the statement did not fail");
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().contains(expected, Qt::CaseInsensitive), qPrintable(e.Description()));
            // Source carries the statement exactly as it was passed in, placeholders included, so
            // the error can be traced to its SQL.
            QCOMPARE(e.Source(), sql);
            // The driver's own failures carry its SQLSTATE; the backend's own check has none.
            QCOMPARE(e.SqlState().size(), fromDriver ? 5 : 0);
        }
        // The connection is still usable, and the failed insert left nothing behind.
        QCOMPARE(countRows(QStringLiteral("tbPatient")), 0);
    }

    void transactions()
    {
        const QString insert = QStringLiteral("insert into tbPatient (IDNum, LastName) values (?, ?)");
        QVERIFY(!m_backend->inTransaction());
        // Commit and rollback need an open transaction; with none they raise and are not silently
        // ignored.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_backend->commitTransaction());
        QVERIFY_THROWS_EXCEPTION(db::Error, m_backend->rollbackTransaction());

        m_backend->beginTransaction();
        QVERIFY(m_backend->inTransaction());
        m_backend->execute(insert, {1, "Kept"});
        // Transactions do not nest. The refused begin must not end the open one either, which is
        // why another insert and the commit follow it.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_backend->beginTransaction());
        QVERIFY(m_backend->inTransaction());  // the refused begin leaves the open one as it was
        m_backend->execute(insert, {2, "Kept too"});
        m_backend->commitTransaction();
        QVERIFY(!m_backend->inTransaction());

        m_backend->beginTransaction();
        m_backend->execute(insert, {3, "Dropped"});
        // Changes a row that was committed earlier, so the rollback has to restore an old value as
        // well as drop a new row.
        m_backend->execute(QStringLiteral("update tbPatient set LastName = ? where IDNum = ?"), {"Changed", 1});
        // The connection sees its own uncommitted insert: two kept rows and the third make 3.
        // After the rollback there are 2 again, and row 1 is "Kept" once more.
        QCOMPARE(countRows(QStringLiteral("tbPatient")), 3);
        m_backend->rollbackTransaction();
        QVERIFY(!m_backend->inTransaction());

        db::Recordset rs = m_backend->execute(QStringLiteral("select IDNum, LastName from tbPatient order by IDNum"),
                                              {});
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.Fields(QStringLiteral("LastName")).toString(), QStringLiteral("Kept"));

        // Back in autocommit: a statement after the rollback stays without a commit.
        m_backend->execute(insert, {4, "Autocommit"});
        // A second connection sees committed data alone, so it tells whether the last insert was
        // really committed: the two kept rows and the new one make 3.
        auto other = db::OdbcBackend::open(sqliteSettings(), QString());
        QCOMPARE(other->execute(QStringLiteral("select count(*) as n from tbPatient"), {})
                     .Fields(QStringLiteral("n"))
                     .toInt(),
                 3);
    }

    // Closing with a transaction open discards it.
    void closeRollsBackAndRefusesWork()
    {
        m_backend->beginTransaction();
        m_backend->execute(QStringLiteral("insert into tbPatient (IDNum) values (?)"), {1});
        // The insert before this succeeded but was not committed. Closing also clears the
        // transaction state, so inTransaction is false right after.
        m_backend->close();
        QVERIFY(!m_backend->isOpen());
        QVERIFY(!m_backend->inTransaction());
        // A closed backend raises on use and does not reconnect by itself. A new one has to be
        // opened, as the next lines do on the same file.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_backend->execute(QStringLiteral("select 1"), {}));
        QVERIFY_THROWS_EXCEPTION(db::Error, m_backend->beginTransaction());
        m_backend = db::OdbcBackend::open(sqliteSettings(), QString());
        QCOMPARE(countRows(QStringLiteral("tbPatient")), 0);
    }

    void passwordIsNotKept()
    {
        const QString password = QString::fromLatin1(kPassword);
        QVERIFY(!m_backend->connectionString().contains(password));
        QVERIFY(!m_backend->connectionString().contains(QLatin1String("PWD"), Qt::CaseInsensitive));
        // Removing the password must leave the rest of the string in place, so the file path is
        // looked for as well.
        QVERIFY(m_backend->connectionString().contains(databaseFile()));
        // Nor in QtSql's own copy of the connection.
        for (const QString& name : QSqlDatabase::connectionNames()) {
            // The false argument fetches the registered connection without trying to open it, so
            // looking at its stored texts changes nothing.
            const QSqlDatabase db = QSqlDatabase::database(name, false);
            QVERIFY(!db.databaseName().contains(password));
            QVERIFY(!db.databaseName().contains(QLatin1String("PWD"), Qt::CaseInsensitive));
            QVERIFY(db.password().isEmpty());
        }
        // A connection string given with a password loses it too.
        db::OdbcSettings s = sqliteSettings();
        // Within braces a closing brace is written twice, so this is the quoted form of kPassword.
        // Stripping that stopped at the first semicolon or the first brace would leave the tail of
        // the value behind.
        s.connectionString += QStringLiteral("PWD={%1};").arg(QLatin1String("s3cr;et{pw}}"));
        auto other = db::OdbcBackend::open(s, QString());
        QVERIFY(!other->connectionString().contains(QLatin1String("s3cr")));
        QVERIFY(other->connectionString().contains(databaseFile()));
    }

    void failedOpenRaisesDriverText()
    {
        // Taken before the attempt, because QtSql registers connections by name: an open that
        // fails has to remove its entry, or the list would grow with each retry.
        const int connections = int(QSqlDatabase::connectionNames().size());
        db::OdbcSettings s;
        s.connectionString = QStringLiteral("DRIVER={ORVA No Such Driver};SERVER=nowhere;");
        try {
            // The password is handed over so that the checks below can tell whether it gets into
            // the description or the source of the error.
            db::OdbcBackend::open(s, QString::fromLatin1(kPassword));
            QFAIL("the connection opened");
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().contains(QLatin1String("ORVA No Such Driver")), qPrintable(e.Description()));
            QVERIFY(!e.Description().contains(QString::fromLatin1(kPassword)));
            QVERIFY(!e.Source().contains(QString::fromLatin1(kPassword)));
        }
        QCOMPARE(int(QSqlDatabase::connectionNames().size()), connections);
    }

    void commandTimeout()
    {
        // Thirty is the value a new backend starts with, before anything is set. The statements
        // after each change show that the connection still works under the new limit.
        QCOMPARE(m_backend->commandTimeout(), 30);
        m_backend->setCommandTimeout(5);
        QCOMPARE(m_backend->commandTimeout(), 5);
        m_backend->execute(QStringLiteral("insert into tbPatient (IDNum) values (?)"), {1});
        QCOMPARE(countRows(QStringLiteral("tbPatient")), 1);
        m_backend->setCommandTimeout(0);  // no limit
        QCOMPARE(countRows(QStringLiteral("tbPatient")), 1);
    }

    void connectionStringFromSettings_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("expected");
        // The test sets server, database and login; driver, port, TDS version and character set in
        // the expected text are the defaults of OdbcSettings.
        QTest::newRow("plain") << "dbhost"
                               << "Billing"
                               << "cashier"
                               << "DRIVER={FreeTDS};SERVER=dbhost;PORT=1433;DATABASE=Billing;UID=cashier;TDS_Version=7."
                                  "4;ClientCharset=UTF-8;";
        // An empty database or login leaves its attribute out altogether, so no "DATABASE=;" or
        // "UID=;" is sent.
        QTest::newRow("no login") << "10.0.0.5"
                                  << ""
                                  << ""
                                  << "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;TDS_Version=7.4;ClientCharset=UTF-8;";
        // A value cannot smuggle in another attribute.
        QTest::newRow("braced") << "h;PWD=x"
                                << "{db}"
                                << "a=b"
                                << "DRIVER={FreeTDS};SERVER={h;PWD=x};PORT=1433;DATABASE={{db}}};UID={a=b};TDS_Version="
                                   "7.4;ClientCharset=UTF-8;";
    }
    void connectionStringFromSettings()
    {
        QFETCH(QString, server);
        QFETCH(QString, database);
        QFETCH(QString, login);
        QFETCH(QString, expected);
        db::OdbcSettings s;
        s.server = server;
        s.database = database;
        s.login = login;
        QCOMPARE(db::odbcConnectionString(s), expected);
        // Default settings count as SQL Server. The check at the end uses settings that carry a
        // connection string for the SQLite driver, and these do not.
        QVERIFY(db::isSqlServer(s));
        // Removing a password never removes anything else.
        QCOMPARE(db::withoutPassword(expected), expected);
        QVERIFY(!db::isSqlServer(sqliteSettings()));
    }

    void withoutPassword_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The result ends with a semicolon even where the input had none, since each attribute
        // that is kept is written with its own.
        QTest::newRow("middle") << "DRIVER={FreeTDS};UID=sa;PWD=secret;DATABASE=Billing"
                                << "DRIVER={FreeTDS};UID=sa;DATABASE=Billing;";
        // A doubled closing brace is part of the value and a single one ends it. The semicolon and
        // equals sign between them belong to the password, so removal runs up to "SERVER".
        QTest::newRow("braced with separators") << "PWD={se;c}}r=et};SERVER=h;"
                                                << "SERVER=h;";
        // "password" counts like "PWD", in any case and with blanks around the name or the equals
        // sign. Both are removed here, not just the first one found.
        QTest::newRow("other spelling, any case") << "Server=h;password=secret;pwd = also"
                                                  << "Server=h;";
        QTest::newRow("none") << "DSN=hospital"
                              << "DSN=hospital;";
    }
    void withoutPassword()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(db::withoutPassword(input), expected);
    }

    void settingsRoundTrip()
    {
        QTemporaryDir configDir;
        // Sends user settings to a temporary directory so that the real configuration is neither
        // read nor overwritten. The path applies to QSettings objects created afterwards, so it
        // has to be set before the save.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
        db::OdbcSettings s;
        s.server = QStringLiteral("sql01");
        s.port = 1533;
        s.database = QStringLiteral("Billing");
        s.login = QStringLiteral("cashier");
        s.tdsVersion = QStringLiteral("7.3");
        s.connectionString = QStringLiteral("DRIVER={FreeTDS};SERVER=sql01;PWD=hunter2;");
        db::saveOdbcSettings(s);
        const db::OdbcSettings loaded = db::loadOdbcSettings();
        // The usual path is put back before the first comparison, because a failing QCOMPARE
        // leaves the function and later tests would go on using a deleted directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));

        // The driver was not set above, so its default has to survive being saved and loaded.
        QCOMPARE(loaded.driver, QStringLiteral("FreeTDS"));
        QCOMPARE(loaded.server, s.server);
        QCOMPARE(loaded.port, 1533);
        QCOMPARE(loaded.database, s.database);
        QCOMPARE(loaded.login, s.login);
        QCOMPARE(loaded.tdsVersion, s.tdsVersion);
        // The password is gone after the round trip while the other attributes stay. The file is
        // searched too, since removing it at load time alone would still leave it on disk.
        QCOMPARE(loaded.connectionString, QStringLiteral("DRIVER={FreeTDS};SERVER=sql01;"));
        QFile file(configDir.filePath(QStringLiteral("ORVA/ORVA.conf")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("[SqlServer]"));
        QVERIFY(text.contains("Server=sql01"));  // the keys, case and all, as the README gives them
        QVERIFY(!text.contains("hunter2"));
        // The mask takes in the owner, group and other bits and leaves out Qt's "user" bits, which
        // describe the current user and would repeat the owner's. The file must be readable and
        // writable by its owner, with no rights for anyone else.
        QCOMPARE(int(file.permissions() & 0x7077), int(QFile::ReadOwner | QFile::WriteOwner));
    }

    void procedureBatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<db::ProcParam>>("params");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        using db::Direction;
        // Without outputs there is nothing to declare or select, so the batch is the bare EXEC.
        QTest::newRow("no arguments") << "Billing..sp_X" << QList<db::ProcParam>() << "EXEC Billing..sp_X"
                                      << QVariantList();
        // Blanks around the procedure name are trimmed. Inputs become placeholders in order, so
        // the apostrophe in the value needs no quoting.
        QTest::newRow("inputs") << " Billing.dbo.sp_Orva_Save "
                                << QList<db::ProcParam>{{{}, "O'Brien", Direction::Input, 0},
                                                        {{}, 5, Direction::Input, 0}}
                                << "EXEC Billing.dbo.sp_Orva_Save ?, ?" << QVariantList({"O'Brien", 5});
        // An output needs a variable to land in: the size 8 gives varchar(8), and the closing
        // SELECT returns it under the parameter's own name. A pure output sends no value, so the
        // list stays empty.
        QTest::newRow("one output")
            << "Patient_Data..sp_adm_GetNewHospNum"
            << QList<db::ProcParam>{{"@HospNum", QString(), Direction::Output, 8}}
            << "DECLARE @orva_out1 varchar(8); EXEC Patient_Data..sp_adm_GetNewHospNum @orva_out1 OUTPUT; "
               "SELECT @orva_out1 AS [@HospNum]"
            << QVariantList();
        // The SET comes before the EXEC, so its placeholder is the first in the text. The values
        // follow that order, 5, "A", 2, and not the order of the arguments. The variable is
        // numbered among the outputs: it is the second argument but orva_out1.
        QTest::newRow("mixed")
            << "[dbo].[sp_Y]"
            << QList<db::ProcParam>{{{}, "A", Direction::Input, 0},
                                    {"@Total", QVariant::fromValue(db::Currency::fromUnits(5)), Direction::InputOutput,
                                     0},
                                    {{}, 2, Direction::Input, 0}}
            << "DECLARE @orva_out1 money; SET @orva_out1 = ?; EXEC [dbo].[sp_Y] ?, @orva_out1 OUTPUT, ?; "
               "SELECT @orva_out1 AS [@Total]"
            << QVariantList({QVariant::fromValue(db::Currency::fromUnits(5)), "A", 2});
    }
    void procedureBatch()
    {
        QFETCH(QString, name);
        QFETCH(QList<db::ProcParam>, params);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const db::ProcedureBatch batch = db::procedureBatch(name, params);
        QCOMPARE(batch.sql, sql);
        // Compared apart from the text, because a wrong order would leave the SQL the same and
        // still bind values to the wrong placeholders.
        QCOMPARE(batch.values, values);
    }

    // A procedure name goes into the batch as text and cannot be bound like a value, so whatever
    // is not a plain name has to raise. Blanks alone count as no name.
    void procedureNameIsNeverSQL_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("statement") << "sp_X; DROP TABLE tbPatient";
        QTest::newRow("comment") << "sp_X--";
        QTest::newRow("quote") << "sp_X'";
        QTest::newRow("empty") << "  ";
    }
    void procedureNameIsNeverSQL()
    {
        QFETCH(QString, name);
        QList<db::ProcParam> params;
        QVERIFY_THROWS_EXCEPTION(db::Error, db::procedureBatch(name, params));
        // The same names go through the backend as well, so the refusal holds for a real call and
        // not just for the function that builds the text.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_backend->callProcedure(name, params));
        // This query would raise if the table had been dropped, so the count shows that no part of
        // the refused name was run.
        QCOMPARE(countRows(QStringLiteral("tbPatient")), 0);
    }
};

// The include below brings in the meta-object code for this class and stays behind its definition,
// which that code needs in full.
ORVA_TEST_CLASS(TestOdbcBackend)
#include "tst_odbc.moc"
