/*
 * Runs the embedded SQLite back end on real files in temporary folders, from single statements up
 * to threads and processes sharing one folder. Before each test of EmbeddedBackendTest, init
 * writes the procedure files and opens the data folder; a test that adds a procedure file opens
 * the folder again before calling it. The folder lives as long as the test object, so init empties
 * the note table while the counters run on from test to test. DataFolderTest builds folders of
 * schema, demo and upgrade scripts instead, and opens them through hospitaldb.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "hospitaldb/datafolder.h"
#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/rowcursor.h"
#include "testregistry.h"
#include "workers.h"

namespace {

// Creates the missing folders on the way and replaces a file already there. A file that cannot be
// opened is recorded as a test failure, but the check returns from this helper alone and its
// caller goes on.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A procedures folder of the test's own, so that the mechanism is tested apart from the
// hospital's procedures.
void writeProcedures(const QString& root)
{
    // The final SELECT reads the row back from the table, so a caller sees the value as it was
    // stored and not merely as it was passed.
    writeFile(root + "/Billing/sp_Test_Save.sql", "-- Billing..sp_Test_Save\n"
                                                  "-- Stores one note.\n"
                                                  "-- ?1 code\n"
                                                  "-- ?2 note text\n"
                                                  "-- Result: the stored row\n"
                                                  "INSERT INTO Billing.tbTestNote (Code, Note) VALUES (?1, ?2);\n"
                                                  "SELECT Code, Note FROM Billing.tbTestNote WHERE Code = ?1;\n");
    // With the code P the three inserts write P-a, P-b and P-a again. The third breaks the primary
    // key after two rows were written, which gives a test something to find if the undoing is
    // incomplete.
    writeFile(root + "/Billing/sp_Test_SaveTwiceThenFail.sql",
              "-- Billing..sp_Test_SaveTwiceThenFail\n"
              "-- Writes two rows, then fails on a duplicate key: nothing may stay.\n"
              "-- ?1 code\n"
              "INSERT INTO Billing.tbTestNote (Code, Note) VALUES (?1 || '-a', 'first');\n"
              "INSERT INTO Billing.tbTestNote (Code, Note) VALUES (?1 || '-b', 'second');\n"
              "INSERT INTO Billing.tbTestNote (Code, Note) VALUES (?1 || '-a', 'duplicate');\n");
    // Advancing and reading are one statement through RETURNING, so no other connection can come
    // between them. ifnull makes a Null counter start from 0, giving 1.
    writeFile(root + "/Billing/sp_Test_NextNumber.sql",
              "-- Billing..sp_Test_NextNumber\n"
              "-- Advances the counter and returns the number it advanced to.\n"
              "-- Result: Num\n"
              "UPDATE Billing.tbTestCounter SET Num = ifnull(Num, 0) + 1 RETURNING Num;\n");
    // ?2 reaches the DATE column Due only through trim and nullif, so a blank due date becomes
    // Null; ?3 goes to the text column Note.
    writeFile(root + "/Billing/sp_Test_SaveDue.sql",
              "-- Billing..sp_Test_SaveDue\n"
              "-- Stores a note with its due date.\n"
              "-- ?1 code\n"
              "-- ?2 due date (\"mm/dd/yyyy\"), or empty\n"
              "-- ?3 note text\n"
              "INSERT INTO Billing.tbTestNote (Code, Due, Note) VALUES (?1, nullif(trim(?2), ''), ?3);\n");
    // A scalar function file, which tests call from inside other statements as
    // fn_TestNoteOf(code). A code without a row gives no row here, and the caller then sees Null.
    writeFile(root + "/Billing/fn_TestNoteOf.sql", "-- Billing..fn_TestNoteOf\n"
                                                   "-- The note of a code, or Null.\n"
                                                   "-- Returns: scalar\n"
                                                   "-- ?1 code\n"
                                                   "SELECT Note FROM Billing.tbTestNote WHERE Code = ?1;\n");
    // Two procedures sharing their conditions through a part of their folder; one names a part that is missing.
    writeFile(root + "/Billing/notes.sqlpart", "-- The notes of codes beginning with ?1.\n"
                                               "WITH found AS (SELECT Code, Note FROM Billing.tbTestNote\n"
                                               "                WHERE Code LIKE ?1 || '%')\n");
    // The name found is defined in the included part, not here: the WITH clause of notes.sqlpart
    // has to stand directly before this SELECT for the text to be valid SQL.
    writeFile(root + "/Billing/sp_Test_NotesOf.sql", "-- Billing..sp_Test_NotesOf\n"
                                                     "-- ?1 beginning of the code\n"
                                                     "-- Include: notes.sqlpart\n"
                                                     "SELECT Note FROM found ORDER BY Code;\n");
    writeFile(root + "/Billing/sp_Test_NoteCountOf.sql", "-- Billing..sp_Test_NoteCountOf\n"
                                                         "-- ?1 beginning of the code\n"
                                                         "-- Include: notes.sqlpart\n"
                                                         "SELECT count(*) AS n FROM found;\n");
    // The file is present and its SELECT is valid; what cannot be read is the part it includes.
    // The folder still opens with it in place, and the error comes when the procedure is called.
    writeFile(root + "/Billing/sp_Test_Broken.sql", "-- Billing..sp_Test_Broken\n"
                                                    "-- Include: nosuchpart.sqlpart\n"
                                                    "SELECT 1;\n");
    // The id is advanced first and then read, padded to six digits: a table holding 122 gives
    // 000123. The result column carries the parameter's own name, @IdNum, which is the name
    // callers ask for.
    writeFile(root + "/Patient_Data/sp_Test_NewId.sql",
              "-- Patient_Data..sp_Test_NewId\n"
              "-- Gives a new id in the output parameter @IdNum.\n"
              "-- Result: @IdNum\n"
              "UPDATE Patient_Data.tbTestId SET Last = Last + 1;\n"
              "SELECT printf('%06d', Last) AS \"@IdNum\" FROM Patient_Data.tbTestId;\n");
}

// Resets the write-ahead log of every file of the folder from a handle of its own, as another
// workstation's save may: true when no reader or writer of this one held it back.
bool logsCanBeReset(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files);
    // A folder without database files gives false, so a mistaken path cannot pass for a folder
    // that nobody holds.
    if (files.isEmpty())
        return false;
    for (const QString& file : files) {
        sqlite3* handle = nullptr;
        const QByteArray path = QDir(folder).filePath(file).toUtf8();
        // Opened for reading and writing but without the create flag, so the check cannot bring a
        // new file into being.
        bool reset = sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        sqlite3_stmt* stmt = nullptr;
        // The checkpoint reports being held back in its result row and not as an error: the first
        // column is 0 when it ran through and 1 when a reader or writer was in its way. Both the
        // row and the 0 are therefore required.
        reset = reset && sqlite3_prepare_v2(handle, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr) == SQLITE_OK
                && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
        // Finalised before the close, because SQLite refuses to close a handle that still has
        // statements. Both calls accept a null pointer, so a failed open or prepare needs no path
        // of its own.
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
        // The log may be gone altogether, since SQLite removes it when the last connection closes,
        // or still be there with no content. Either counts as reset.
        const QFileInfo log(QDir(folder).filePath(file + QStringLiteral("-wal")));
        if (!reset || (log.exists() && log.size() != 0))
            return false;
    }
    return true;
}

// The statements `db` holds prepared whose text contains `text`; whether any of them is busy.
int preparedWith(sqlite3* db, const char* text, bool* anyBusy = nullptr)
{
    // Walks SQLite's own list of the handle's statements rather than asking the back end, so the
    // count shows what is really prepared. anyBusy is set to true but never cleared here: a caller
    // using the same variable twice has to reset it first.
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
        if (!std::strstr(sqlite3_sql(s), text))
            continue;
        ++count;
        // Busy means that the statement was stepped and has neither run to its end nor been reset;
        // such a statement can keep a lock or a snapshot open.
        if (anyBusy && sqlite3_stmt_busy(s))
            *anyBusy = true;
    }
    return count;
}

// Opens the folder with the tables the tests share. It is called again on the same folder by tests
// and by worker processes, so each statement below has to leave existing tables and rows as they
// are.
db::Connection openTestFolder(const QString& folder, const QString& procedures)
{
    auto backend = db::EmbeddedBackend::open(folder, procedures);
    backend->setSqliteFormsAccepted(true);  // the backend's own tests speak SQLite as well
    // IF NOT EXISTS and the guarded inserts make this repeatable. The counter starts at 0 and the
    // id at 122 in a new folder only; on a later opening NOT EXISTS finds a row and nothing is
    // inserted, so numbers already drawn are not given out again.
    backend->executeNative(
        "CREATE TABLE IF NOT EXISTS Billing.tbTestNote (Code TEXT COLLATE NOCASE PRIMARY KEY, Note TEXT, Amount MONEY, "
        "Posted DATETIME, Due DATE, Flag BIT);"
        "CREATE TABLE IF NOT EXISTS Billing.tbTestCounter (Num INTEGER);"
        "INSERT INTO Billing.tbTestCounter SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM Billing.tbTestCounter);"
        "CREATE TABLE IF NOT EXISTS Patient_Data.tbTestId (Last INTEGER);"
        "INSERT INTO Patient_Data.tbTestId SELECT 122 WHERE NOT EXISTS (SELECT 1 FROM Patient_Data.tbTestId);");
    return db::Connection(backend);
}

// A second workstation: takes `count` numbers from the folder's counter, one line each, either
// through the advancing procedure or by reading and writing the counter inside a transaction.
int counterWorker(const QStringList& args)
{
    // The arguments are the data folder, the procedures folder, the count and the mode, in that
    // order. The exit code is 2 when one is missing, 1 for a database error and 0 when all numbers
    // were drawn.
    if (args.size() < 4)
        return 2;
    try {
        db::Connection c = openTestFolder(args[0], args[1]);
        const int count = args[2].toInt();
        const bool inTransaction = args[3] == QLatin1String("transaction");
        QTextStream out(stdout);
        for (int i = 0; i < count; ++i) {
            qint64 number;
            if (inTransaction) {
                // Read and write have to lie in one transaction. Apart, two workers could both
                // read 7 and both store 8, and the number 8 would be handed out twice.
                db::Transaction t(c);
                number = c.Execute("select Num from Billing..tbTestCounter").Fields("Num").toLongLong() + 1;
                c.Execute("update Billing..tbTestCounter set Num = ?", {number});
                t.commit();
            } else {
                number = c.Call("Billing..sp_Test_NextNumber").Fields("Num").toLongLong();
            }
            // Written after the commit or the finished call, so a printed line stands for a number
            // that was saved.
            out << number << '\n';
        }
        return 0;
    } catch (const db::Error& e) {
        QTextStream(stderr) << e.Description() << '\n';
        return 1;
    }
}

// Writes a folder of the older layout with SQLite alone, leaving its rows in the write-ahead log.
struct OlderLayoutFolder {
    QString folder;
    // The handles stay open until the destructor, because an ordinary close of the last connection
    // would move the log's rows into the file and remove the log.
    std::vector<sqlite3*> open;
    explicit OlderLayoutFolder(const QString& f)
        : folder(f)
    { }
    // Gives one database file its contents and keeps the handle for the destructor. The checks
    // return from this method alone, so after a failure the test continues with the failure
    // recorded.
    void run(const char* file, const char* sql)
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QDir(folder).filePath(file).toUtf8().constData(), &db), SQLITE_OK);
        // Set before the rows are written: write-ahead mode sends them to the log, and without
        // automatic checkpoints a commit does not move them on into the file.
        QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        open.push_back(db);
    }
    ~OlderLayoutFolder()
    {
        for (sqlite3* db : open) {
            // As a workstation that died: the rows stay in the log beside the file.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db);
        }
    }
};

}  // namespace

// Registers the function under the name counter, which twoWorkstationsNeverShareANumber passes to
// runWorkers.
ORVA_TEST_WORKER(counter, counterWorker)

class EmbeddedBackendTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Kept as a member so that a test can add files of its own and open the folder again with the
    // same path.
    QString m_procedures;
    db::Connection m_c;

private slots:
    // Qt Test runs this before each test and, for a table-driven test, before each of its rows, so
    // every row starts with an empty note table. The number and id counters are left as earlier
    // tests put them.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_procedures = m_dir.filePath("procedures");
        writeProcedures(m_procedures);
        m_c = openTestFolder(m_dir.filePath("data"), m_procedures);
        m_c.Execute("delete from Billing..tbTestNote");
    }
    void cleanup() { m_c.Close(); }

    // Writes through one spelling and reads through another. BILLING.. and billing.dbo. have to
    // reach the same table, the result column Note answers to note, and a1 finds A1 because Code
    // is declared NOCASE.
    void databaseNamesAreCaseInsensitive()
    {
        m_c.Execute("insert into BILLING..TBTESTNOTE (Code, Note) values (?, ?)", {"A1", "x"});
        QCOMPARE(
            m_c.Execute("select Note from billing.dbo.tbtestnote where code = ?", {"a1"}).Fields("note").toString(),
            QStringLiteral("x"));
        // Every database lives in the one file, so that one commit covers them all.
        QVERIFY(QFile::exists(m_dir.filePath("data/Default.db")));
        // Billing is a name in the SQL and not a file of its own, so its absence on disk is part
        // of what is checked.
        QVERIFY(!QFile::exists(m_dir.filePath("data/Billing.db")));
    }

    void newFolderIsTheOwnersAlone()
    {
        const QString folder = m_dir.filePath("private");
        db::EmbeddedBackend::open(folder, QString());
        // Owner, group and others (Qt's "user" bits are the caller's own and left out).
        const auto ownerGroupOthers = [](const QString& path) { return int(QFileInfo(path).permissions() & 0x7077); };
        // Compared for equality, so one extra bit for the group or for others fails the check. The
        // folder needs the execute bit for its owner to enter it; the database file must not have
        // it.
        QCOMPARE(ownerGroupOthers(folder), int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(ownerGroupOthers(folder + "/Default.db"), int(QFile::ReadOwner | QFile::WriteOwner));
    }

    // Each query runs against two rows, PEÑA% and PENA, and must count exactly one. A count of 2
    // would mean that Ñ was taken for N, a count of 0 that ñ and Ñ were taken for different
    // letters.
    void caseIgnoredForEveryLetter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        // In an equality the percent sign is an ordinary character, here the fifth one of the
        // stored code.
        QTest::newRow("equal") << "select count(*) from Billing..tbTestNote where Code = ?"
                               << "peña%";
        QTest::newRow("like a prefix") << "select count(*) from Billing..tbTestNote where Code like ?"
                                       << "peñ%";
        // The underscore stands for the P, while the escaped percent sign has to match the real
        // one at the end of PEÑA%.
        QTest::newRow("like with escape") << "select count(*) from Billing..tbTestNote where Code like ? escape '!'"
                                          << "_EÑA!%";
        QTest::newRow("like, plain letters") << "select count(*) from Billing..tbTestNote where Code like ?"
                                             << "pen%";
        // The pattern is five characters long and so is PEÑA%, though Ñ takes two bytes in UTF-8.
        // Matching by bytes would miss it; PENA has four characters and stays out.
        QTest::newRow("like, one character") << "select count(*) from Billing..tbTestNote where Code like ?"
                                             << "pe_a_";
        // PENA equals the bound without regard to case and is therefore not greater; PEÑA% sorts
        // after it.
        QTest::newRow("range from plain letters") << "select count(*) from Billing..tbTestNote where Code > ?"
                                                  << "pena";
        // Ñ sorts after Z, so PEÑA% lies beyond PEZ while PENA lies before it. Together with the
        // row above this fixes where the letter stands in the order.
        QTest::newRow("range past plain letters") << "select count(*) from Billing..tbTestNote where Code > ?"
                                                  << "PEZ";
        QTest::newRow("in") << "select count(*) from Billing..tbTestNote where Code in (?, 'x')"
                            << "pEña%";
        // The notes are Ça va and ca va. Upper-casing has to turn ç into Ç for the first to match,
        // and the second becomes CA VA, which is a different text.
        QTest::newRow("upper") << "select count(*) from Billing..tbTestNote where upper(Note) = ?"
                               << "ÇA VA";
        QTest::newRow("lower") << "select count(*) from Billing..tbTestNote where lower(Note) = ?"
                               << "ça va";
    }
    void caseIgnoredForEveryLetter()
    {
        QFETCH(QString, sql);
        QFETCH(QString, value);
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values (?, ?)", {"PEÑA%", "Ça va"});
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values (?, ?)", {"PENA", "ca va"});
        QCOMPARE(m_c.Execute(sql, {value}).Fields(0).toInt(), 1);
    }

    // Both conditions must be answered from the index on Code. For the LIKE this means that the
    // back end has to give SQLite a range to search, as a scan of the table would return the same
    // rows and go unnoticed in the other tests.
    void noCaseLookUpStillUsesItsIndex()
    {
        auto* backend = dynamic_cast<db::EmbeddedBackend*>(&m_c.backend());
        for (const char* where : {"Code = ?1", "Code LIKE ?1"}) {
            const db::Recordset plan = backend->executeNative(
                QStringLiteral("EXPLAIN QUERY PLAN SELECT Note FROM Billing.tbTestNote WHERE %1").arg(where), {"peñ%"});
            // The last row of the plan is the step that reads the table, and its fourth column is
            // the description. A plain scan says SCAN with the table's name and has no INDEX in
            // it.
            QVERIFY2(plan.row(plan.RecordCount() - 1).value(3).toString().contains("INDEX"), where);
        }
    }

    // Texts that would change a statement if they were pasted into it, or that a conversion might
    // take for something else. Each has to come back character for character.
    void valuesArriveVerbatim_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "O'Brien";
        QTest::newRow("doubled apostrophes") << "it''s";
        // Pasted between apostrophes this would close the literal and drop the table. As a bound
        // value it is a note like any other.
        QTest::newRow("injection") << "x'); DROP TABLE tbTestNote; --";
        // Note is a text column, so this must not be turned into a date and come back in another
        // form.
        QTest::newRow("a text that looks like a date") << "12/31/2024";
        QTest::newRow("quote and semicolon") << "\"; delete from Billing..tbTestNote; select '";
        // Placeholder marks inside a value must not be counted or filled in as if they belonged to
        // the statement.
        QTest::newRow("placeholder text") << "?1 ?2 ?";
        QTest::newRow("unicode") << "Peñafrancia";
    }
    void valuesArriveVerbatim()
    {
        QFETCH(QString, value);
        // The value takes four ways: as a procedure argument read back in its result, through a
        // separate select, as the bound side of a comparison, and through an EXEC text. The last
        // uses the code C2, because C1 is already taken in the primary key.
        db::Recordset rs = m_c.Call("Billing..sp_Test_Save", {"C1", value});
        QCOMPARE(rs.Fields("Note").toString(), value);
        QCOMPARE(m_c.Execute("select Note from Billing..tbTestNote where Code = ?", {"C1"}).Fields("Note").toString(),
                 value);
        QCOMPARE(
            m_c.Execute("select count(*) as n from Billing..tbTestNote where Note = ?", {value}).Fields("n").toInt(),
            1);
        // The same call as an EXEC text with a bound value.
        QCOMPARE(m_c.Execute("exec Billing..sp_Test_Save ?, ?", {"C2", value}).Fields("Note").toString(), value);
    }

    void proceduresShareAPartOfTheirFolder()
    {
        // N2 is inserted before N1, so the order one, two in the result comes from the procedure's
        // ORDER BY and not from the order of writing. X1 shows that the shared condition filters.
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values ('N2', 'two'), ('N1', 'one'), ('X1', 'x')");
        // The lower-case n also finds N1 and N2, as the LIKE in the shared part ignores case.
        db::Recordset notes = m_c.Call("Billing..sp_Test_NotesOf", {"n"});
        QStringList texts;
        for (; !notes.Eof(); notes.MoveNext())
            texts << notes.Fields("Note").toString();
        QCOMPARE(texts, (QStringList{"one", "two"}));
        QCOMPARE(m_c.Call("Billing..sp_Test_NoteCountOf", {"N"}).Fields("n").toInt(), 2);
    }

    // The same text is passed for the due date and for the note. What happens to it depends on
    // where its placeholder ends up: ?2 lands in a DATE column and is stored as a date, ?3 in a
    // text column and stays as typed.
    void procedureArgumentStoredAsDate()
    {
        m_c.Call("Billing..sp_Test_SaveDue", {"D1", "12/31/2024", "12/31/2024"});
        db::Recordset rs = m_c.Execute("select Due, Note from Billing..tbTestNote where Code = 'D1'");
        QCOMPARE(rs.Fields("Due").toDate(), QDate(2024, 12, 31));
        QCOMPARE(rs.Fields("Note").Value(), QVariant(QStringLiteral("12/31/2024")));
        // The same distinction inside a WHERE: the first value is compared as a date, the second
        // as text. If both were treated alike, one of the two comparisons would fail and the count
        // would be 0.
        QCOMPARE(m_c.Execute("select count(*) from Billing..tbTestNote where Due = ? and Note = ?",
                             {"12/31/2024", "12/31/2024"})
                     .Fields(0)
                     .toInt(),
                 1);
    }

    // An amount keeps its cents, or is refused: never stored changed.
    void amountsKeepTheirCents_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("kept");
        QTest::newRow("cents") << "1,234.56" << true;
        QTest::newRow("four decimals") << "0.1234" << true;
        // Around 10^11 neighbouring doubles lie 1/65536 apart, far less than a cent.
        QTest::newRow("large, in cents") << "99,999,999,999.99" << true;
        QTest::newRow("negative") << "-7,000,000,000.05" << true;
        // Around 10^14 neighbouring doubles lie 1/64 apart, about 0.016. That is wider than a
        // cent, so the last digit could not be relied on and the amount has to be refused.
        QTest::newRow("past what a double keeps to the cent") << "99,999,999,999,999.99" << false;
        QTest::newRow("the currency's top") << "922,337,203,685,477.5807" << false;
    }
    // One body serves both outcomes. An amount that is stored though it should be refused fails at
    // the check after the insert; one that is refused though it should be kept fails first thing
    // in the handler.
    void amountsKeepTheirCents()
    {
        QFETCH(QString, amount);
        QFETCH(bool, kept);
        const db::Currency value = *db::Currency::parse(amount);
        try {
            m_c.Execute("insert into Billing..tbTestNote (Code, Amount) values ('C1', ?)", {QVariant::fromValue(value)});
            QVERIFY2(kept, "stored");
            // Compared by raw value and not by displayed text, so that the decimals of 0.1234 are
            // checked in full.
            QCOMPARE(m_c.Execute("select Amount from Billing..tbTestNote where Code = 'C1'").Fields(0).toCurrency().raw(),
                     value.raw());
        } catch (const db::Error& e) {
            QVERIFY2(!kept, qPrintable(e.Description()));
            QCOMPARE(e.Description(),
                     QStringLiteral("The amount %1 is too large to be stored to the cent.").arg(value.toDisplay()));
            // The refusal must come before anything is written: no row with an empty or altered
            // amount may remain.
            QCOMPARE(m_c.Execute("select count(*) from Billing..tbTestNote where Code = 'C1'").Fields(0).toInt(), 0);
        }
    }

    // Values are sent as texts and typed values mixed, and each comes back in the type its column
    // is declared with. Note is left out of the insert and must read as Null.
    void typesReadBack()
    {
        m_c.Execute(
            "insert into Billing..tbTestNote (Code, Amount, Posted, Due, Flag) values (?, ?, ?, ?, ?)",
            {"T1", QVariant::fromValue(*db::Currency::parse("1,234.56")), "12/21/2026 14:05:00", "3/1/2027", true});
        db::Recordset rs = m_c.Execute("select * from Billing..tbTestNote where Code = 'T1'");
        QCOMPARE(rs.Fields("Amount").toCurrency().toDisplay(), QStringLiteral("1,234.56"));
        QCOMPARE(rs.Fields("Posted").Value().typeId(), int(QMetaType::QDateTime));
        QCOMPARE(rs.Fields("Posted").toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(14, 5)));
        QCOMPARE(rs.Fields("Due").toDate(), QDate(2027, 3, 1));
        // As text a date always shows two digits for month and day: 3/1/2027 was sent, 03/01/2027
        // comes back.
        QCOMPARE(rs.Fields("Due").toString(), QStringLiteral("03/01/2027"));
        QVERIFY(rs.Fields("Flag").toBool());
        QVERIFY(rs.Fields("Note").IsNull());
        // Dates sent as mm/dd/yyyy compare as dates, the end of a period included.
        QCOMPARE(m_c.Execute("select count(*) as n from Billing..tbTestNote where Posted between ? and ?",
                             {"12/21/2026", "12/21/2026 23:59:59.99"})
                     .Fields("n")
                     .toInt(),
                 1);
        // This column comes from an expression and has no declared type, yet it has to arrive as a
        // date-time.
        QCOMPARE(m_c.Execute("select GetDate() as CurDate").Fields("CurDate").Value().typeId(),
                 int(QMetaType::QDateTime));
    }

    // GetDate() is the workstation's local time to the millisecond, in any zone, the date's own
    // digits written out (a day west of UTC whose local date is the day before).
    void getDateIsTheLocalTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("the zone of the workstation") << QByteArray();
        QTest::newRow("east of UTC") << QByteArray("Asia/Manila");
        QTest::newRow("west of UTC") << QByteArray("America/Los_Angeles");
        QTest::newRow("UTC") << QByteArray("UTC");
    }
    void getDateIsTheLocalTime()
    {
        QFETCH(QByteArray, zone);
        const QByteArray saved = qgetenv("TZ");
        // A variable that is not set and one that is set but empty both read as an empty array, so
        // whether it was set has to be remembered separately.
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        if (!zone.isEmpty())
            qputenv("TZ", zone);
        // A guard rather than code at the end, because a failing check returns early and the
        // changed zone would otherwise carry over into the tests that follow.
        const auto restore = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", saved);
            else
                qunsetenv("TZ");
        });
        // The offset is kept a second: the zone changed here is seen once it has passed.
        QTest::qWait(1100);
        // The time read is held between two clock readings taken around the query. The millisecond
        // of slack on either side allows for a value kept in whole milliseconds.
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime read = m_c.Execute("select GetDate() as CurDate").Fields("CurDate").toDateTime();
        const QDateTime after = QDateTime::currentDateTime();
        const QString text = read.toString(Qt::ISODateWithMs);
        QVERIFY2(read.isValid(), qPrintable(text));
        QVERIFY2(read >= before.addMSecs(-1) && read <= after.addMSecs(1),
                 qPrintable(text + QStringLiteral(" not between ") + before.toString(Qt::ISODateWithMs)
                            + QStringLiteral(" and ") + after.toString(Qt::ISODateWithMs)));
    }

    // A text run before keeps its prepared statement; when an upgrade changes the table under it,
    // the next run reads the columns as the table now stands, not as they were when it was
    // prepared, each read as its new declared type.
    void cachedStatementFollowsTheSchema()
    {
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(m_c.backend());
        backend.executeNative("CREATE TABLE Billing.tbTestShape (Code TEXT, Stamp TEXT);"
                              "INSERT INTO Billing.tbTestShape VALUES ('S1', '2027-03-01');");
        const QString sql = QStringLiteral("select * from Billing..tbTestShape");
        // The text runs twice: the first run prepares it, the second finds it prepared. Both have
        // to give the same answer before the table is changed.
        for (int run = 0; run < 2; ++run) {
            const db::Recordset before = m_c.Execute(sql);
            QCOMPARE(before.FieldNames(), (QStringList{"Code", "Stamp"}));
            QCOMPARE(before.Fields("Stamp").Value(), QVariant(QStringLiteral("2027-03-01")));
        }
        // The stored text stays 2027-03-01 while Stamp changes from TEXT to DATE and a column is
        // added. A result that still followed the old table would lack Copies and give Stamp as
        // text.
        backend.executeNative("DROP TABLE Billing.tbTestShape;"
                              "CREATE TABLE Billing.tbTestShape (Code TEXT, Stamp DATE, Copies INTEGER);"
                              "INSERT INTO Billing.tbTestShape VALUES ('S1', '2027-03-01', 2);");
        // Twice again: the first run meets the changed table, the second uses whatever the first
        // left prepared.
        for (int run = 0; run < 2; ++run) {
            const db::Recordset after = m_c.Execute(sql);
            QCOMPARE(after.FieldNames(), (QStringList{"Code", "Stamp", "Copies"}));
            QCOMPARE(after.Fields("Stamp").Value(), QVariant(QDate(2027, 3, 1)));
            QCOMPARE(after.Fields("Copies").toInt(), 2);
        }
    }

    // A write that takes values stays prepared between runs, yet once it ran it holds no
    // transaction, lock or snapshot of the folder: the log can be reset after it, and a change of
    // the table under it is followed.
    void cachedWriteLeavesTheFolderFree()
    {
        // The checks live in a method of their own so that a database error from any of its steps
        // is reported with its text.
        try {
            leavesTheFolderFree();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

private:
    void leavesTheFolderFree()
    {
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(m_c.backend());
        const char* const insert = "insert into Billing..tbTestNote (Code, Note, Due) values (?, ?, ?)";
        // One text with three sets of values. The count of 1 below shows that the runs shared a
        // single statement instead of leaving three behind.
        for (int run = 1; run <= 3; ++run)
            m_c.Execute(insert, {QStringLiteral("W%1").arg(run), QStringLiteral("note %1").arg(run), QDate(2028, 2, 29)});
        // Starts as false because preparedWith can only turn it to true.
        bool busy = false;
        QCOMPARE(preparedWith(backend.handle(), "tbTestNote (Code, Note, Due)", &busy), 1);
        QVERIFY(!busy);
        // SQLite reports autocommit while no transaction is open, so this fails if the write left
        // one behind.
        QVERIFY(sqlite3_get_autocommit(backend.handle()));
        // The proof from outside: a second handle can empty the log only when this connection
        // holds neither a lock nor an old snapshot.
        QVERIFY(logsCanBeReset(m_dir.filePath("data")));

        // A failed run (a key already there) leaves the folder as free.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Execute(insert, {QStringLiteral("W1"), QString(), QVariant()}));
        // Cleared again, or a true from an earlier call would be taken for the state after the
        // failed run.
        busy = false;
        QCOMPARE(preparedWith(backend.handle(), "tbTestNote (Code, Note, Due)", &busy), 1);
        QVERIFY(!busy);
        QVERIFY(sqlite3_get_autocommit(backend.handle()));
        QVERIFY(logsCanBeReset(m_dir.filePath("data")));

        // Inside a transaction its rows are the transaction's, gone with the rollback.
        m_c.BeginTrans();
        m_c.Execute(insert, {QStringLiteral("W4"), QStringLiteral("note 4"), QVariant()});
        // Three rows from the loop and W4 make four as seen from inside the transaction. After the
        // rollback three remain, as the failed second W1 added none.
        QCOMPARE(m_c.Execute("select count(*) as n from Billing..tbTestNote").Fields("n").toInt(), 4);
        m_c.RollbackTrans();
        const db::Recordset rows = m_c.Execute("select Code, Note, Due from Billing..tbTestNote order by Code");
        QCOMPARE(rows.RecordCount(), 3);
        QCOMPARE(rows.Fields("Due").Value(), QVariant(QDate(2028, 2, 29)));

        backend.executeNative("DROP TABLE IF EXISTS Billing.tbTestWrites;"
                              "CREATE TABLE Billing.tbTestWrites (Code TEXT, Stamp TEXT);");
        const char* const write = "insert into Billing..tbTestWrites (Code, Stamp) values (?, ?)";
        m_c.Execute(write, {QStringLiteral("S1"), QStringLiteral("2027-03-01")});
        // The new table has the columns in another order, with Code last, a DATE where there was
        // TEXT, and a default. A write still bound to the old shape would put values in the wrong
        // columns or store the date as text.
        backend.executeNative("DROP TABLE Billing.tbTestWrites;"
                              "CREATE TABLE Billing.tbTestWrites (Stamp DATE, Copies INTEGER DEFAULT 2, Code TEXT);");
        m_c.Execute(write, {QStringLiteral("S2"), QDate(2027, 3, 31)});
        const db::Recordset shape = m_c.Execute("select Code, Stamp, Copies from Billing..tbTestWrites");
        // S1 went with the dropped table, so the one row is the one written after the change.
        QCOMPARE(shape.RecordCount(), 1);
        QCOMPARE(shape.Fields("Code").toString(), QStringLiteral("S2"));
        QCOMPARE(shape.Fields("Stamp").Value(), QVariant(QDate(2027, 3, 31)));
        QCOMPARE(shape.Fields("Copies").toInt(), 2);
        QVERIFY(logsCanBeReset(m_dir.filePath("data")));
    }

private slots:
    // A stored date reads back as a date in each form the folder's writers leave it; any other
    // text in a date column reads back as the text itself.
    void storedDatesReadBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("posted");  // a date-time column
        QTest::addColumn<QVariant>("due");     // a date column
        const QDate day(2026, 12, 21);
        // The time is kept even in the column declared DATE: the stored text decides whether a
        // date or a date-time comes back, not the declaration alone.
        QTest::newRow("date and time") << "2026-12-21 14:05:07" << QVariant(QDateTime(day, QTime(14, 5, 7)))
                                       << QVariant(QDateTime(day, QTime(14, 5, 7)));
        QTest::newRow("no seconds") << "2026-12-21 14:05" << QVariant(QDateTime(day, QTime(14, 5)))
                                    << QVariant(QDateTime(day, QTime(14, 5)));
        QTest::newRow("T between") << "2026-12-21T14:05:07" << QVariant(QDateTime(day, QTime(14, 5, 7)))
                                   << QVariant(QDateTime(day, QTime(14, 5, 7)));
        QTest::newRow("milliseconds") << "2026-12-21 14:05:07.123" << QVariant(QDateTime(day, QTime(14, 5, 7, 123)))
                                      << QVariant(QDateTime(day, QTime(14, 5, 7, 123)));
        // The fraction is cut after three digits and not rounded: .1239999 gives 123 milliseconds,
        // not 124.
        QTest::newRow("a longer fraction")
            << "2026-12-21 14:05:07.1239999" << QVariant(QDateTime(day, QTime(14, 5, 7, 123)))
            << QVariant(QDateTime(day, QTime(14, 5, 7, 123)));
        // The date-time column fills in midnight, while the date column gives a plain date. The
        // row below expects the same for a time of 00:00:00 written out.
        QTest::newRow("date alone") << "2026-12-21" << QVariant(QDateTime(day, QTime(0, 0))) << QVariant(day);
        QTest::newRow("midnight") << "2026-12-21 00:00:00" << QVariant(QDateTime(day, QTime(0, 0))) << QVariant(day);
        // Near misses of the accepted forms: a day or hour that does not exist, a fraction of one
        // digit, a T without seconds, a stray letter, a month of one digit, the wrong order, and a
        // word. None may be bent into a nearby date.
        for (const char* text : {"2026-02-30 10:00:00", "2026-12-21 25:00:00", "2026-12-21 14:05:07.5",
                                 "2026-12-21T14:05", "2026-12-21 14:05:07.12x", "2026-1-21", "21-12-2026", "soon"})
            QTest::newRow(text) << text << QVariant(QString::fromLatin1(text)) << QVariant(QString::fromLatin1(text));
    }
    void storedDatesReadBack()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, posted);
        QFETCH(QVariant, due);
        // Written as it stands, past the program's own date binding.
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(m_c.backend());
        // Put into the SQL as a literal and run on SQLite's own handle, so that nothing converts
        // it. This works because none of the rows contains an apostrophe.
        const QByteArray insert =
            QStringLiteral("insert into tbTestNote (Code, Posted, Due) values ('D1', '%1', '%1')").arg(stored).toUtf8();
        QCOMPARE(sqlite3_exec(backend.handle(), insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        db::Recordset rs = m_c.Execute("select Posted, Due from Billing..tbTestNote where Code = 'D1'");
        QCOMPARE(rs.Fields("Posted").Value(), posted);
        // The type is checked on its own, so that a date and a date-time at midnight are told
        // apart.
        QCOMPARE(rs.Fields("Posted").Value().typeId(), posted.typeId());
        QCOMPARE(rs.Fields("Due").Value(), due);
        QCOMPARE(rs.Fields("Due").Value().typeId(), due.typeId());
    }

    // A result whose date-times repeat, or share a day or a time of day, reads each row's own.
    void repeatedDateTimesReadAsStored()
    {
        // Each value is close to another: the second repeats the first, the next ones differ by a
        // second, a day and a millisecond, then comes midnight, and the last returns to the first.
        // A reader that reuses an earlier value after comparing only part of the text would give a
        // wrong one here.
        const QList<QDateTime> stored = {
            QDateTime(QDate(2026, 12, 21), QTime(14, 5, 7)), QDateTime(QDate(2026, 12, 21), QTime(14, 5, 7)),
            QDateTime(QDate(2026, 12, 21), QTime(14, 5, 8)), QDateTime(QDate(2026, 12, 22), QTime(14, 5, 7)),
            QDateTime(QDate(2026, 12, 21), QTime(14, 5, 7, 1)), QDateTime(QDate(2026, 12, 21), QTime(0, 0)),
            QDateTime(QDate(2026, 12, 21), QTime(14, 5, 7))};
        // The codes run from T0 to T6. With a single digit, ordering by Code gives the order of
        // writing, which the comparison of the lists relies on.
        for (int i = 0; i < stored.size(); ++i)
            m_c.Execute("insert into Billing..tbTestNote (Code, Posted) values (?, ?)",
                        {QStringLiteral("T%1").arg(i), stored[i]});
        db::Recordset rs = m_c.Execute("select Posted from Billing..tbTestNote where Code like 'T%' order by Code");
        QList<QDateTime> read;
        for (; !rs.Eof(); rs.MoveNext())
            read << rs.Fields("Posted").toDateTime();
        QCOMPARE(read, stored);
    }

    // One result's rows read the same values whole, handed over one by one (the rows a sink
    // keeps included, after later rows were read) and through a cursor; every value as stored,
    // in a sequence where each column changes what it holds from row to row (texts of the same
    // length one after another among them: a kept row's text stays its own; and the same text
    // twice, which a result held whole shares with the row above).
    void everyWayOfReadingARowReadsTheSameValues()
    {
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(m_c.backend());
        // Anything has no declared type, so SQLite keeps each value as it was bound and the same
        // column holds texts, whole numbers and fractions in turn.
        backend.executeNative("CREATE TABLE Billing.tbTestValues (Seq INTEGER, Anything, Note TEXT, Posted DATETIME, "
                              "Due DATE, Amount MONEY)");
        const QDate day(2026, 12, 21);
        const QString eighteen = QStringLiteral("ABCDEFGHIJKLMNOPQR");
        const QString long40 = QString(40, u'x');
        struct Case {
            QVariant stored[5];  // Anything, Note, Posted, Due, Amount as SQLite stores them
            // What each way of reading has to return for the stored values, in the same column
            // order.
            QVariant read[5];
        };
        const QVariant null;
        const auto text = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
        // Some expectations depend on the column. A full date and time reads as a date-time even
        // in Anything and in Note, while a date alone stays text there and becomes a date only in
        // Due. An amount stored as 123, 2.5 or 123.45 always reads as currency. Texts such as soon
        // stay as they are in date columns, and an empty text must not turn into Null.
        const QList<Case> cases = {
            {{text("MARTINEZ"), text("MARTINEZ"), text("2026-12-21 14:05:07"), text("2026-12-21"), qlonglong(123)},
             {text("MARTINEZ"), text("MARTINEZ"), QDateTime(day, QTime(14, 5, 7)), day,
              QVariant::fromValue(*db::Currency::parse("123"))}},
            {{null, text("ANA"), text("2026-12-21"), text("2026-12-21 00:00:00"), null},
             {null, text("ANA"), QDateTime(day, QTime(0, 0)), day, null}},
            {{text(""), text(""), null, text("2026-12-21 10:00:00"), 2.5},
             {QString(""), QString(""), null, QDateTime(day, QTime(10, 0)),
              QVariant::fromValue(db::Currency::fromDouble(2.5))}},
            {{text("PEÑAFRANCIA"), text("ÑANDU"), text("2026-12-21 14:05"), null, null},
             {text("PEÑAFRANCIA"), text("ÑANDU"), QDateTime(day, QTime(14, 5)), null, null}},
            {{text("DE LA CRUZ"), text("DE LA CRUZ"), text("soon"), text("12/21/2026"), text("123.45")},
             {text("DE LA CRUZ"), text("DE LA CRUZ"), text("soon"), text("12/21/2026"),
              QVariant::fromValue(*db::Currency::parse("123.45"))}},
            {{qlonglong(42), text("00123"), null, null, null}, {qlonglong(42), text("00123"), null, null, null}},
            {{text("00123"), text("1.50"), null, null, null}, {text("00123"), text("1.50"), null, null, null}},
            {{1.5, text("1.50"), null, null, null}, {1.5, text("1.50"), null, null, null}},
            {{text("2026-12-21 14:05:07"), text("2026-12-21 14:05:07"), null, null, null},
             {QDateTime(day, QTime(14, 5, 7)), QDateTime(day, QTime(14, 5, 7)), null, null, null}},
            {{text("2026-12-21"), text("12/21/2026"), null, null, null},
             {text("2026-12-21"), text("12/21/2026"), null, null, null}},
            {{eighteen, long40, null, null, null}, {eighteen, long40, null, null, null}},
            {{text("B"), text("B"), null, null, null}, {text("B"), text("B"), null, null, null}},
            {{text("C"), text("Y"), null, null, null}, {text("C"), text("Y"), null, null, null}},
            {{long40, text("Z"), null, null, null}, {long40, text("Z"), null, null, null}},
            {{text("É"), null, null, null, null}, {text("É"), null, null, null, null}},
        };
        sqlite3_stmt* insert = nullptr;
        QCOMPARE(sqlite3_prepare_v2(backend.handle(), "INSERT INTO tbTestValues VALUES (?, ?, ?, ?, ?, ?)", -1, &insert,
                                    nullptr),
                 SQLITE_OK);
        for (int i = 0; i < cases.size(); ++i) {
            // Parameter 1 is the sequence number the procedure orders by, so value c of a case
            // goes to parameter c + 2.
            sqlite3_bind_int(insert, 1, i);
            for (int c = 0; c < 5; ++c) {
                const QVariant& v = cases[i].stored[c];
                if (v.isNull()) {
                    sqlite3_bind_null(insert, c + 2);
                } else if (v.typeId() == QMetaType::LongLong) {
                    sqlite3_bind_int64(insert, c + 2, v.toLongLong());
                } else if (v.typeId() == QMetaType::Double) {
                    sqlite3_bind_double(insert, c + 2, v.toDouble());
                } else {
                    const QByteArray utf8 = v.toString().toUtf8();
                    // SQLite has to take its own copy: the byte array is gone at the end of this
                    // block, before the statement is stepped.
                    sqlite3_bind_text(insert, c + 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                }
            }
            QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
            // A statement that has run must be reset before new values can be bound to it for the
            // next case.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        writeFile(m_procedures + "/Billing/sp_Test_Values.sql",
                  "-- Billing..sp_Test_Values\n-- Result: Anything, Note, Posted, Due, Amount\n"
                  "SELECT Anything, Note, Posted, Due, Amount FROM Billing.tbTestValues ORDER BY Seq;\n");
        // init opened the folder before this procedure file was written, so it is opened again
        // ahead of the call.
        m_c = openTestFolder(m_dir.filePath("data"), m_procedures);

        struct Kept : db::RowSink {
            QVector<db::Row> rows;
            void columns(const QStringList&) override { }
            // Keeps the rows and looks at them after the call, so a row whose values were
            // overwritten by a later step would show.
            void row(const db::Row& values) override { rows.append(values); }
        } kept;
        m_c.Call("Billing..sp_Test_Values", {}, kept);
        const db::Recordset whole = m_c.Call("Billing..sp_Test_Values");
        QVector<db::Row> cursorRows;
        const auto cursor = db::OpenCursor(m_c, QStringLiteral("Billing..sp_Test_Values"));
        // Three rows are asked for at a time and added to those already read, so the fifteen cases
        // take several batches and rows on both sides of a batch's edge are compared.
        while (cursor->fetch(3, cursorRows)) { }
        QCOMPARE(whole.RecordCount(), int(cases.size()));
        QCOMPARE(kept.rows.size(), cases.size());
        QCOMPARE(cursorRows.size(), cases.size());
        for (int i = 0; i < cases.size(); ++i) {
            for (int c = 0; c < 5; ++c) {
                const QVariant& want = cases[i].read[c];
                const QByteArray where = QByteArray::number(i) + "/" + QByteArray::number(c);
                // Type and nullness are compared before the value. On a failure the message gives
                // case and column, both from 0: 4/2 is the Posted of the fifth case.
                for (const QVariant& got : {whole.row(i).at(c), kept.rows[i].at(c), cursorRows[i].at(c)}) {
                    QVERIFY2(got.typeId() == want.typeId() && got.isNull() == want.isNull(), where.constData());
                    QVERIFY2(got == want, where.constData());
                }
            }
        }
    }

    // An update reports the rows it touched, here all three, and a select that finds nothing gives
    // an empty result and no error.
    void statementsReportTheirEffect()
    {
        m_c.Execute("insert into Billing..tbTestNote (Code) values ('R1'), ('R2'), ('R3')");
        QCOMPARE(m_c.Execute("update Billing..tbTestNote set Note = 'n'").RecordsAffected(), qint64(3));
        QCOMPARE(m_c.Execute("select * from Billing..tbTestNote where Code = ?", {"none"}).RecordCount(), 0);
    }

    void failuresCarryTheDatabaseText()
    {
        try {
            m_c.Execute("select * from Billing..tbNoSuchTable");
            QFAIL("no error");
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().contains("no such table"), qPrintable(e.Description()));
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Execute("select ? , ?", {1}));  // a value missing
        try {
            m_c.Call("Billing..sp_NoSuchProcedure");
            QFAIL("no error");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Could not find stored procedure 'Billing..sp_NoSuchProcedure'."));
        }
        // The procedure is known, so the message differs from that for a missing one. It names the
        // procedure that was called and not the part that could not be read.
        try {
            m_c.Call("Billing..sp_Test_Broken");
            QFAIL("no error");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Cannot read stored procedure 'Billing..sp_Test_Broken'."));
        }
        try {
            // Three values for a procedure that declares ?1 and ?2.
            m_c.Call("Billing..sp_Test_Save", {"a", "b", "c"});
            QFAIL("no error");
        } catch (const db::Error& e) {
            QVERIFY(e.Description().contains("too many arguments"));
        }
    }

    // As on the server, a value left out is missing, not Null: the call is refused, unless the
    // procedure is known to be called with fewer values.
    void missingArgumentsAreRefused()
    {
        try {
            m_c.Call("Billing..sp_Test_Save", {"M1"});
            QFAIL("a call without its second value ran");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Procedure or function 'Billing..sp_Test_Save' expects parameter "
                                                     "'?2', which was not supplied."));
        }
        // The header line about being called with 1 value is what allows the short call. The value
        // left out then counts as Null, which the returned Note shows.
        writeFile(m_procedures + "/Billing/sp_Test_SaveShort.sql",
                  "-- Billing..sp_Test_SaveShort\n-- ?1 code\n-- ?2 note text\n-- Also called with 1 value\n"
                  "INSERT INTO Billing.tbTestNote (Code, Note) VALUES (?1, ?2);\n"
                  "SELECT Code, Note FROM Billing.tbTestNote WHERE Code = ?1;\n");
        m_c = openTestFolder(m_dir.filePath("data"), m_procedures);
        QVERIFY(m_c.Call("Billing..sp_Test_SaveShort", {"M1"}).Fields("Note").IsNull());
    }

    // Rows handed over as they are stepped are the rows the whole result holds, also from a
    // procedure written in C++ and from a statement whose function runs texts of its own; the
    // hand-over ends with the call, and a failed call hands over nothing.
    void rowsComeAsTheyAreStepped()
    {
        struct Collect : db::RowSink {
            QStringList names;
            QVector<db::Row> rows;
            void columns(const QStringList& n) override { names = n; }
            void row(const db::Row& values) override { rows.append(values); }
        };
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values ('F1', 'first'), ('F2', null)");
        // The procedure begins with SELECT 1, whose row must not reach the sink: names and rows
        // come from the last statement. That one calls fn_TestNoteOf for each row, so other
        // statements run between its steps.
        writeFile(
            m_procedures + "/Billing/sp_Test_Notes.sql",
            "-- Billing..sp_Test_Notes\n-- Every note with the note of F1 beside it.\n-- Result: Code, Note, Other\n"
            "SELECT 1;\nSELECT Code, Note, fn_TestNoteOf('F1') AS Other FROM Billing.tbTestNote ORDER BY Code;\n");
        writeFile(m_procedures + "/Billing/sp_Test_NotesAsRead.sql",
                  "-- Billing..sp_Test_NotesAsRead\n-- Result: Code, ReadSoFar\n"
                  "SELECT Code, test_rows_read() AS ReadSoFar FROM Billing.tbTestNote;\n");
        m_c = openTestFolder(m_dir.filePath("data"), m_procedures);
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(m_c.backend());
        // A procedure written in C++ also runs a statement first and returns the result of the
        // second, so both kinds are checked for the same behaviour.
        backend.registerProcedure("Billing..sp_Test_Native", [](db::EmbeddedBackend& b, QList<db::ProcParam>&) {
            b.executeNative("SELECT 1");
            return b.executeNative("SELECT Code FROM Billing.tbTestNote ORDER BY Code");
        });
        for (const char* procedure : {"Billing..sp_Test_Notes", "Billing..sp_Test_Native"}) {
            // The whole result serves as the measure: the sink must have received the same names
            // and the same two rows.
            const db::Recordset whole = m_c.Call(procedure);
            Collect stepped;
            m_c.Call(procedure, {}, stepped);
            QCOMPARE(stepped.names, whole.FieldNames());
            QCOMPARE(stepped.rows, whole.GetRows());
            QCOMPARE(stepped.rows.size(), 2);
        }
        QCOMPARE(m_c.Execute("select Code from Billing..tbTestNote").RecordCount(), 2);

        // The first row reaches the sink before the second is read: a long search shows at once
        // and is never held whole beside the list it fills.
        static int read = 0;
        // The function counts up each time a row is computed. Its counter is static because
        // neither a plain C callback nor a method of a local struct can capture a local variable.
        sqlite3_create_function_v2(
            backend.handle(), "test_rows_read", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, ++read); }, nullptr,
            nullptr, nullptr);
        struct Seen : db::RowSink {
            QList<int> readWhenHanded;
            void columns(const QStringList&) override { }
            // Notes how many rows had been computed when this one arrived. Handing over row by row
            // gives 1, 2; reading the whole result first would give 2, 2.
            void row(const db::Row&) override { readWhenHanded << read; }
        } seen;
        read = 0;
        m_c.Call("Billing..sp_Test_NotesAsRead", {}, seen);
        QCOMPARE(seen.readWhenHanded, (QList<int>{1, 2}));

        Collect failed;
        // The procedure fails in its third insert, so the sink must have been given neither names
        // nor rows.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Call("Billing..sp_Test_SaveTwiceThenFail", {"F1"}, failed));
        QVERIFY(failed.names.isEmpty() && failed.rows.isEmpty());
        // The failed call must not leave the connection still handing rows to the old sink, so an
        // ordinary call has to return its row as usual.
        QCOMPARE(m_c.Call("Billing..sp_Test_Save", {"F3", "third"}).Fields("Note").toString(), QStringLiteral("third"));
    }

    void procedureIsOneUnit()
    {
        // The name is written in lower case and with dbo to show that procedures are found as
        // loosely as tables are. P-a and P-b were written before the failure and both have to be
        // gone.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Call("billing.dbo.sp_test_savetwicethenfail", {"P"}));
        QCOMPARE(m_c.Execute("select count(*) as n from Billing..tbTestNote").Fields("n").toInt(), 0);

        // Inside an open transaction the failed procedure undoes only its own work.
        m_c.BeginTrans();
        m_c.Call("Billing..sp_Test_Save", {"K1", "kept"});
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Call("Billing..sp_Test_SaveTwiceThenFail", {"P"}));
        m_c.CommitTrans();
        // K1 was saved before the failure in the same transaction and survives it; P-a and P-b do
        // not.
        QCOMPARE(m_c.Execute("select Code from Billing..tbTestNote").RecordCount(), 1);
    }

    // One call finds a note and the other finds none and gives Null. The doubled apostrophe in the
    // insert is SQL's way of writing one, so the stored note holds a single one.
    void scalarFunctionsRunInsideStatements()
    {
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values ('F1', 'it''s here')");
        db::Recordset rs = m_c.Execute(
            "Select Billing.dbo.fn_TestNoteOf(?) as Note, Billing.dbo.fn_TestNoteOf('none') as Missing", {"F1"});
        QCOMPARE(rs.Fields("Note").toString(), QStringLiteral("it's here"));
        QVERIFY(rs.Fields("Missing").IsNull());
        // Here the function is evaluated for the rows of the table being read, so its own
        // statement on tbTestNote runs while the outer one is in the middle of the same table.
        QCOMPARE(m_c.Execute("select count(*) as n from Billing..tbTestNote where fn_TestNoteOf(Code) is not null")
                     .Fields("n")
                     .toInt(),
                 1);
    }

    // Procedure files called from inside a running statement prepare statements of their own;
    // enough of them fill the statement cache while the outer statement is still stepping. The
    // cache must keep the running statement (finalising it is a use after free, seen as wrong
    // rows or a crash, and under a memory checker).
    void cacheKeepsTheRunningStatement()
    {
        const int functions = 200;  // more than the cache holds
        QStringList terms;
        // Writes one file per function; fn_TestPlus7 returns its argument plus 7. The terms joined
        // later call all of them for every row.
        for (int i = 1; i <= functions; ++i) {
            writeFile(QStringLiteral("%1/Billing/fn_TestPlus%2.sql").arg(m_procedures).arg(i),
                      QStringLiteral("-- Billing..fn_TestPlus%1\n-- Returns: scalar\n-- ?1 number\nSELECT ?1 + %1;\n")
                          .arg(i));
            terms << QStringLiteral("fn_TestPlus%1(i)").arg(i);
        }
        m_c.Close();
        m_c = openTestFolder(m_dir.filePath("data"), m_procedures);
        const QString sql = QStringLiteral(
                                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 50) "
                                "select i, %1 as total from n")
                                .arg(terms.join(QStringLiteral(" + ")));
        // Repeated because the later runs start from a cache that the earlier ones have already
        // filled.
        for (int run = 0; run < 3; ++run) {
            db::Recordset rs = m_c.Execute(sql);
            QCOMPARE(rs.RecordCount(), 50);
            qint64 sum = 0;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const qint64 i = rs.Fields("i").toLongLong();
                // Each function adds its own number to i, so the total is 200 * i + 200 * 201 / 2:
                // for i = 1 that is 200 + 20100 = 20300. A statement reading another's values
                // would miss this sum.
                QCOMPARE(rs.Fields("total").toLongLong(), functions * i + qint64(functions) * (functions + 1) / 2);
                sum += i;
            }
            // The sum of 1 to 50 is 1275, which shows that no row was repeated or passed over.
            QCOMPARE(sum, qint64(50 * 51 / 2));
        }
        // After the churn a statement and the file it calls still read their own rows.
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values ('N1', 'one'), ('N2', 'two')");
        db::Recordset notes = m_c.Execute(
            "select Code, fn_TestNoteOf(Code) as Note from Billing..tbTestNote order by Code");
        QCOMPARE(notes.RecordCount(), 2);
        QCOMPARE(notes.Fields("Note").toString(), QStringLiteral("one"));
    }

    // A statement that calls procedure files keeps its own time limit: the calls inside it do
    // not start the clock again.
    void nestedCallsKeepTheOuterTimeout()
    {
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values ('T1', 'x')");
        // Each inner call is far shorter than a second, while fifty million of them are not. If a
        // call set the clock back, the limit would not be reached until the statement had ended by
        // itself.
        m_c.setCommandTimeout(1);
        try {
            m_c.Execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 50000000) "
                        "select count(fn_TestNoteOf('T1')) from n");
            QFAIL("no timeout");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Query timeout expired"));
        }
        // The longer limit is put back and the same function called again, which shows that the
        // interrupted statements can still be used.
        m_c.setCommandTimeout(30);
        QCOMPARE(m_c.Execute("select fn_TestNoteOf('T1') as n").Fields("n").toString(), QStringLiteral("x"));
    }

    // The id starts at 122 and each call advances it, so the three calls draw 123, 124 and 125. No
    // other test calls this procedure, and the exact numbers depend on that.
    void outputParameter()
    {
        QCOMPARE(m_c.CallOutput("Patient_Data..sp_Test_NewId", "@IdNum", 10).toString(), QStringLiteral("000123"));
        // The drawn id is 000124; cut to the parameter's size of 4 it reads 0001.
        QCOMPARE(m_c.CallOutput("Patient_Data..sp_Test_NewId", "@IdNum", 4).toString(),
                 QStringLiteral("0001"));  // sized
        db::Command command(m_c);
        command.setCommandText("Patient_Data..sp_Test_NewId");
        command.appendParameter("@IdNum", db::Direction::Output, 10, QString());
        command.Execute();
        // The parameter was added as @IdNum and is found as @idnum, so the look-up ignores case.
        QCOMPARE(command.parameterValue("@idnum").toString(), QStringLiteral("000125"));
    }

    void rollbackLeavesNothing()
    {
        m_c.BeginTrans();
        m_c.Execute("insert into Billing..tbTestNote (Code, Note) values (?, ?)", {"X1", "first"});
        m_c.Call("Billing..sp_Test_Save", {"X2", "second"});
        // The second X1 breaks the primary key. The error must not end the transaction, as the
        // rollback that follows still has to find it open.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Execute("insert into Billing..tbTestNote (Code) values (?)", {"X1"}));
        QVERIFY(m_c.InTransaction());
        m_c.RollbackTrans();
        QVERIFY(!m_c.InTransaction());
        QCOMPARE(m_c.Execute("select count(*) as n from Billing..tbTestNote").Fields("n").toInt(), 0);

        {
            db::Transaction t(m_c);
            m_c.Execute("insert into Billing..tbTestNote (Code) values ('Y1')");
        }  // not committed: rolled back
        QCOMPARE(m_c.Execute("select count(*) as n from Billing..tbTestNote").Fields("n").toInt(), 0);
    }

    // Direct calls are strict where db::Transaction objects join one another: a second BeginTrans
    // is refused but leaves the first open to be committed. After that there is nothing left to
    // commit or roll back, and both calls raise.
    void transactionsDoNotNest()
    {
        m_c.BeginTrans();
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.BeginTrans());
        m_c.CommitTrans();
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.CommitTrans());
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.RollbackTrans());
    }

    // A Transaction begun inside another joins it: its commit keeps the outer one open, and the
    // outer one's rollback takes the inner writes with it. One that stops part way (an error its
    // caller swallows, or a return without the commit) leaves the outer one unable to commit: the
    // commit undoes everything and says so, rather than save the unit's first half.
    void aTransactionInsideAnotherJoinsIt()
    {
        // Reads through the same connection, so inside a transaction it also counts rows that are
        // not committed yet.
        const auto count = [this] {
            return m_c.Execute("select count(*) as n from Billing..tbTestNote").Fields("n").toInt();
        };
        {
            db::Transaction outer(m_c);
            {
                db::Transaction inner(m_c);
                m_c.Execute("insert into Billing..tbTestNote (Code) values ('J1')");
                inner.commit();
            }
            QVERIFY(m_c.InTransaction());
            QCOMPARE(count(), 1);
        }  // the outer one not committed: both rolled back
        QVERIFY(!m_c.InTransaction());
        QCOMPARE(count(), 0);

        {
            db::Transaction outer(m_c);
            try {
                db::Transaction inner(m_c);
                // The first J2 goes in and the second raises before inner.commit() is reached. The
                // handler then hides the error, so only the transaction itself can remember that
                // the unit is incomplete.
                m_c.Execute("insert into Billing..tbTestNote (Code) values ('J2')");
                m_c.Execute("insert into Billing..tbTestNote (Code) values ('J2')");  // the key twice
                inner.commit();
            } catch (const db::Error&) { }
            QVERIFY(m_c.InTransaction());  // the inner one left the outer one to its owner
            // Further writes are still accepted after the inner one stopped; it is the outer
            // commit that refuses, and J3 goes with the rest.
            m_c.Execute("insert into Billing..tbTestNote (Code) values ('J3')");
            QVERIFY_THROWS_EXCEPTION(db::Error, outer.commit());
        }
        QVERIFY(!m_c.InTransaction());
        QCOMPARE(count(), 0);

        {
            db::Transaction outer(m_c);
            {
                db::Transaction inner(m_c);
                m_c.Execute("insert into Billing..tbTestNote (Code) values ('J4')");
            }  // left without its commit
            try {
                outer.commit();
                QFAIL("the outer transaction committed half a unit");
            } catch (const db::Error& e) {
                // The same refusal with no error before it: leaving the inner block without a
                // commit is enough. The message is the shared constant, so callers can recognise
                // this case.
                QCOMPARE(e.Description(), QString::fromLatin1(db::kSavedInPart));
            }
        }
        QCOMPARE(count(), 0);

        // The next transaction starts clean.
        db::Transaction next(m_c);
        m_c.Execute("insert into Billing..tbTestNote (Code) values ('J5')");
        next.commit();
        QCOMPARE(count(), 1);
    }

    void commandTimeoutStopsALongStatement()
    {
        m_c.setCommandTimeout(1);
        try {
            // The recursion has no end condition, so the statement can stop only through the time
            // limit.
            m_c.Execute("with recursive n(i) as (select 1 union all select i + 1 from n) select count(*) from n");
            QFAIL("no timeout");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Query timeout expired"));
        }
        m_c.setCommandTimeout(30);
        QCOMPARE(m_c.Execute("select 1 as one").Fields("one").toInt(), 1);
    }

    // cleanup closes the connection again after this test, so closing one that is closed already
    // has to do no harm.
    void closedConnectionRaises()
    {
        m_c.Close();
        QVERIFY(!m_c.IsOpen());
        QVERIFY_THROWS_EXCEPTION(db::Error, m_c.Execute("select 1"));
    }

    // Another workstation is turning a new folder's empty file to the write-ahead log (it holds the
    // file's write lock for that) while this one opens the folder: the engine refuses this one at
    // once, without a wait; it waits for the other and opens the folder.
    void openingANewFolderWaitsForAnotherOpeningIt()
    {
        const QString folder = m_dir.filePath("together");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/Default.db";
        {
            // An empty file is a valid database without content and not yet in write-ahead mode,
            // which is the state a folder is in while someone else is creating it.
            QFile empty(file);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
        const auto closeOther = qScopeGuard([&] { sqlite3_close(other); });
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Written by the opener thread without a lock and read here only after join, which is what
        // makes the plain variables sufficient.
        QString failure;
        bool opened = false;
        std::thread opener([&] {
            try {
                db::EmbeddedBackend::open(folder, QString());
                opened = true;
            } catch (const db::Error& e) {
                failure = e.Description();
            }
        });
        QThread::msleep(300);  // the opener meets the lock, whenever it gets there
        // Lets go of the write lock; from here on the opener is able to finish.
        QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        opener.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(opened);
    }

    // One workstation draws numbers one after another, each in a transaction of its own, taking
    // the write lock again right after each commit; another asks for one meanwhile. The other has
    // its turn after the present transaction, not once the first one has stopped drawing.
    void aWaitingWorkstationHasItsTurn()
    {
        // A folder of its own, so that the counter starts at 0 and the numbers checked at the end
        // are known.
        const QString folder = m_dir.filePath("turns");
        db::Connection first = openTestFolder(folder, m_procedures);
        db::Connection second = openTestFolder(folder, m_procedures);
        // Ends the loop if the second connection never gets in, so the test fails with a message
        // instead of running on.
        constexpr int kMost = 150;
        std::atomic<int> drawn{0};
        std::atomic<bool> secondDrew{false}, stopped{false};
        QString failure, firstFailure;
        std::thread drawing([&] {
            try {
                // Ends as soon as the second connection has drawn its number, or at the limit. The
                // count rises only after a commit, so it equals the numbers the first one has
                // saved.
                while (!secondDrew && drawn < kMost) {
                    db::Transaction t(first);
                    const qint64 number =
                        first.Execute("select Num from Billing..tbTestCounter").Fields("Num").toLongLong() + 1;
                    first.Execute("update Billing..tbTestCounter set Num = ?", {number});
                    // A transaction of some work, so that the moments between two are rare.
                    first.Execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                                  "select count(*) from n");
                    t.commit();
                    ++drawn;
                }
            } catch (const db::Error& e) {
                firstFailure = e.Description();
            }
            stopped = true;
        });
        // Waits until the first has committed once, so that the second really arrives while
        // drawing is under way. stopped is watched too, since a first connection that failed at
        // once would leave drawn at 0 for good.
        while (drawn == 0 && !stopped)
            QThread::yieldCurrentThread();
        qint64 number = 0;
        try {
            db::Transaction t(second);
            number = second.Execute("select Num from Billing..tbTestCounter").Fields("Num").toLongLong() + 1;
            second.Execute("update Billing..tbTestCounter set Num = ?", {number});
            t.commit();
        } catch (const db::Error& e) {
            failure = e.Description();
        }
        // Set also when the second one failed, because the other thread's loop waits for it.
        secondDrew = true;
        drawing.join();
        QVERIFY2(firstFailure.isEmpty(), qPrintable(firstFailure));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Had the second got in only after the first stopped by itself, drawn would stand at the
        // limit.
        QVERIFY2(drawn < kMost, "the waiting workstation had no turn while the other went on drawing");
        // The first has drawn at least one number before the second begins, hence the 2. If it
        // drew 3, the second took 4 and the first drew 2 more, drawn is 5, the number 4 and the
        // counter 6.
        QVERIFY(number >= 2 && number <= drawn + 1);
        QCOMPARE(second.Execute("select Num from Billing..tbTestCounter").Fields("Num").toLongLong(), drawn + 1);
    }

    void twoWorkstationsNeverShareANumber_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("advancing procedure") << "procedure";
        QTest::newRow("read and write in a transaction") << "transaction";
    }
    void twoWorkstationsNeverShareANumber()
    {
        QFETCH(QString, mode);
        const QString folder = m_dir.filePath("data");
        // Two processes run counterWorker on the same folder and draw 500 numbers each. The folder
        // is the shared one, so the numbers need not start at 1; only their being different
        // matters.
        const testsupport::WorkerRun run = testsupport::runWorkers(
            QStringLiteral("counter"), {folder, m_procedures, QStringLiteral("500"), mode}, 2, 120000);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        QSet<qint64> numbers;
        for (const QString& line : run.lines)
            numbers.insert(line.toLongLong());
        // The lines show that no draw was lost, and the set, which drops repeats, that none of the
        // thousand numbers was given out twice.
        QCOMPARE(run.lines.size(), 1000);
        QCOMPARE(numbers.size(), 1000);
    }
};

ORVA_TEST_CLASS(EmbeddedBackendTest)

class DataFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Builds a folder of scripts as the program would bring along, at version 1 or 2. Version 2
    // has the column Extra in two places: in the schema for new folders, and in an upgrade script
    // for folders made by version 1.
    QString writeSource(const QString& name, int upgrades)
    {
        const QString root = m_dir.filePath(name);
        writeFile(root + "/schema/Billing/10-test.sql",
                  "CREATE TABLE IF NOT EXISTS Billing.tbNote (Code TEXT PRIMARY KEY, Note TEXT"
                      + QString(upgrades >= 2 ? ", Extra TEXT" : "") + ");\n");
        writeFile(root + "/demo/10-test.sql", "INSERT INTO Billing.tbNote (Code, Note) VALUES ('D1', 'demo');\n");
        if (upgrades >= 2)
            writeFile(root + "/upgrades/0002-note-extra.sql", "ALTER TABLE Billing.tbNote ADD COLUMN Extra TEXT;\n");
        writeFile(root + "/procedures/Billing/sp_None.sql", "-- Billing..sp_None\n-- Result: none\nSELECT 1;\n");
        return root;
    }

private slots:
    void newFolderThenUpgradeKeepsRows()
    {
        const QString folder = m_dir.filePath("folder");
        // The first option asks for the demo rows and the second names the script folder.
        hospitaldb::Options v1{true, writeSource("v1", 1)};
        {
            // The connection ends with this block, so the upgrade below starts from a folder that
            // is closed and already holds a row of the user's.
            db::Connection c = hospitaldb::openDataFolder(folder, v1);
            QCOMPARE(c.Execute("select Note from Billing..tbNote where Code = 'D1'").Fields("Note").toString(),
                     QStringLiteral("demo"));
            c.Execute("insert into Billing..tbNote (Code, Note) values ('U1', 'the user''s row')");
        }
        hospitaldb::Options v2{true, writeSource("v2", 2)};
        db::Connection c = hospitaldb::openDataFolder(folder, v2);
        // Ordered by Code, the demo row D1 comes first and the user's U1 second, which is why one
        // step forward reaches the user's note.
        db::Recordset rs = c.Execute("select * from Billing..tbNote order by Code");
        QCOMPARE(rs.RecordCount(), 2);  // the demo row was not loaded twice
        QVERIFY(rs.HasField("Extra"));
        rs.MoveNext();
        QCOMPARE(rs.Fields("Note").toString(), QStringLiteral("the user's row"));
        QCOMPARE(c.backend().kind(), QStringLiteral("embedded"));
        // The folder records its version in the file itself; 2 is the number of the upgrade script
        // that ran.
        QCOMPARE(static_cast<db::EmbeddedBackend&>(c.backend()).executeNative("PRAGMA main.user_version").Fields(0).toInt(),
                 2);

        // A new folder from the same source gets the column from the schema, not from the upgrade.
        db::Connection fresh = hospitaldb::openDataFolder(m_dir.filePath("fresh"), v2);
        QVERIFY(fresh.Execute("select * from Billing..tbNote").HasField("Extra"));
    }

    // The folder is created at version 2 and then opened with scripts that know version 1 only. It
    // has to be refused, as those scripts cannot tell what the later version changed.
    void newerFolderIsRefused()
    {
        const QString folder = m_dir.filePath("newer");
        hospitaldb::openDataFolder(folder, {false, writeSource("n2", 2)});
        try {
            hospitaldb::openDataFolder(folder, {false, writeSource("n1", 1)});
            QFAIL("an older program opened a newer folder");
        } catch (const db::Error& e) {
            QVERIFY(e.Description().contains("newer version"));
        }
    }

    void failedScriptLeavesFolderAsItWas()
    {
        const QString root = writeSource("broken", 1);
        // The first statement succeeds and the second names a table that does not exist. By then
        // the schema script has run as well, so the undoing has to reach back over several
        // scripts.
        writeFile(root + "/demo/20-broken.sql",
                  "INSERT INTO Billing.tbNote (Code) VALUES ('B1');\nINSERT INTO Billing.tbNoSuch VALUES (1);\n");
        const QString folder = m_dir.filePath("brokenfolder");
        try {
            hospitaldb::openDataFolder(folder, {true, root});
            QFAIL("no error");
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().contains("20-broken.sql"), qPrintable(e.Description()));
        }
        // Opened through the back end alone, as openDataFolder would run the scripts again and
        // hide what the failed attempt left. Not even the schema's tbNote may be there.
        auto backend = db::EmbeddedBackend::open(folder, QString());
        QCOMPARE(
            backend->executeNative("select count(*) from sqlite_master where name = 'tbNote'").row(0).value(0).toInt(),
            0);
    }

    void separateFilesAreCarriedOver()
    {
        // A folder of the older layout: a file per database, each in write-ahead-log mode with rows
        // still in its log.
        const QString folder = m_dir.filePath("older");
        QDir().mkpath(folder);
        {
            OlderLayoutFolder older(folder);
            // Version 1 is recorded in Default.db, so the scripts of version 2 find one upgrade
            // still to run after the files have been joined.
            older.run("Default.db",
                      "PRAGMA user_version = 1; CREATE TABLE tbDataFolderInfo (Name TEXT PRIMARY KEY, Value TEXT);"
                      "INSERT INTO tbDataFolderInfo VALUES ('demo', '0');");
            // The index is there to show that more than tables and rows is carried over.
            older.run("Billing.db", "CREATE TABLE tbNote (Code TEXT PRIMARY KEY, Note TEXT);"
                                    "CREATE INDEX ix_tbNote_Note ON tbNote(Note);"
                                    "INSERT INTO tbNote VALUES ('K1', 'kept'), ('K2', 'also kept');");
            older.run("Patient_Data.db", "CREATE TABLE tbWard (Ward TEXT); INSERT INTO tbWard VALUES ('W1');");
        }
        const QString source = writeSource("carried", 2);
        {
            // The third option is set here, where there are separate files to carry over, and left
            // out in the second opening below.
            db::Connection c = hospitaldb::openDataFolder(folder, {false, source, true});
            // Both rows were still in the log when the files were left, so copying the database
            // file without its log would lose them.
            QCOMPARE(c.Execute("select count(*) from Billing..tbNote").Fields(0).toInt(), 2);
            QVERIFY(c.Execute("select * from Billing..tbNote").HasField("Extra"));  // and upgraded
            QCOMPARE(c.Execute("select Ward from Patient_Data..tbWard").Fields(0).toString(), QStringLiteral("W1"));
            QCOMPARE(c.Execute("select count(*) from sqlite_master where name = 'ix_tbNote_Note'").Fields(0).toInt(),
                     1);
        }
        QVERIFY(!QFile::exists(folder + "/Billing.db"));
        // The old file is kept under another name, so its data is still at hand while the next
        // opening no longer finds a Billing.db to carry over.
        QVERIFY(QFile::exists(folder + "/Billing.db.carried"));
        // Opened again: nothing carried twice.
        db::Connection again = hospitaldb::openDataFolder(folder, {false, source});
        QCOMPARE(again.Execute("select count(*) from Billing..tbNote").Fields(0).toInt(), 2);
    }

    // All databases share one file, so a table name can exist only once across them. IF NOT EXISTS
    // in the second script would otherwise skip the clash in silence and leave two databases using
    // one table.
    void tableNamesMustBeApart()
    {
        const QString root = writeSource("clash", 1);
        writeFile(root + "/schema/Patient_Data/10-test.sql",
                  "CREATE TABLE IF NOT EXISTS Patient_Data.tbNote (Code TEXT);\n");
        try {
            hospitaldb::openDataFolder(m_dir.filePath("clashfolder"), {false, root});
            QFAIL("two databases defined one table name");
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().contains("tbNote"), qPrintable(e.Description()));
        }
    }

    void hospitalSchemaBuilds()
    {
        // The compiled-in schema, procedures and demo rows load into a new folder.
        db::Connection c = hospitaldb::openDataFolder(m_dir.filePath("demo"));
        // At least one row must come back: an empty table would mean that the schema was built
        // without the rows that belong in it.
        QVERIFY(!c.Execute("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo").Eof());
    }
};

ORVA_TEST_CLASS(DataFolderTest)
#include "tst_embedded.moc"
