#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <sqlite3.h>
#include <signal.h>

#include <memory>
#include <optional>

#include "hospitaldb/datafolder.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/unicodecase.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

struct Told {
    QString text;
    int step, steps;
};

// The folder as the version before the name search left it: no name-search table, and the
// scripts of another program.
void makeOlder(db::EmbeddedBackend& backend)
{
    backend.executeNative(QStringLiteral("DROP TABLE tbPatientNameSearch"));
    backend.executeNative(QStringLiteral("UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'"));
}

QString fingerprint(db::EmbeddedBackend& backend)
{
    return backend.executeNative(QStringLiteral("SELECT Value FROM tbDataFolderInfo WHERE Name = 'scripts'"))
        .row(0)
        .value(0)
        .toString();
}

int oldNoCase(void*, int aBytes, const void* a, int bBytes, const void* b)
{
    return db::compareNoCase(static_cast<const char*>(a), aBytes, static_cast<const char*>(b), bBytes);
}

void rawExec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        QFAIL(qPrintable(text + QStringLiteral(": ") + QString::fromUtf8(sql)));
}

// The folder as the program left it while its folding stood in for SQLite's NOCASE: every text
// of the schema says NOCASE, the indexes are in the folding's order, and the upgrade that gives
// the folding its own name has not run.
void makeFoldingNoCase(const QString& folder)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open((folder + QStringLiteral("/Default.db")).toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, &oldNoCase, nullptr);
    rawExec(db, "BEGIN IMMEDIATE");
    const int schema = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
        sqlite3_step(st);
        const int v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    }();
    rawExec(db, "PRAGMA writable_schema = ON");
    rawExec(db, "UPDATE sqlite_schema SET sql = replace(sql, 'COLLATE ORVA_NOCASE', 'COLLATE NOCASE') "
                "WHERE sql LIKE '%ORVA_NOCASE%'");
    rawExec(db, QStringLiteral("PRAGMA schema_version = %1").arg(schema + 1).toUtf8().constData());
    rawExec(db, "PRAGMA writable_schema = RESET");
    rawExec(db, "REINDEX NOCASE");
    rawExec(db, "PRAGMA user_version = 3");
    rawExec(db, "DELETE FROM tbDataFolderScripts WHERE Name = 'upgrades/0011-own-collation.sql'");
    rawExec(db, "UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'");
    rawExec(db, "COMMIT");
    sqlite3_close(db);
}

// What the plain sqlite3 shell makes of a statement on the folder: its exit code and its errors.
std::pair<int, QString> shell(const QString& folder, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {folder + QStringLiteral("/Default.db"), sql});
    if (!p.waitForFinished(20000))
        return {-1, QStringLiteral("sqlite3 did not finish")};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// A workstation bringing the folder up that stops for good as it comes to the script `stop` (its
// last step when empty), inside its transaction, saying "AT <step>":
// ORVA_TEST_WORKER=bringUpUntil tst_hospitaldb <folder> <stop>.
int bringUpUntil(const QStringList& args)
{
    const QString stop = args.value(1);
    try {
        hospitaldb::prepareDataFolder(args.value(0), {}, [&](const QString& text, int step, int steps) {
            if (stop.isEmpty() ? step == steps : text.contains(QLatin1Char('(') + stop + QLatin1Char(')'))) {
                std::printf("AT %d\n", step);
                std::fflush(stdout);
                for (;;)
                    QThread::sleep(60);
            }
        });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    return 2;  // never stopped
}

// Set once the opening has told its last step: the next commit is the one that ends it.
bool atLastStep = false;

// Stops the process for good as soon as the opening's own commit is done, before anything after it.
int stopAfterTheCommit(unsigned, void*, void* statement, void*)
{
    if (atLastStep && qstricmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "COMMIT") == 0) {
        std::printf("AT COMMIT\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    return 0;
}

int traceTheCommit(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &stopAfterTheCommit, nullptr);
    return SQLITE_OK;
}

// ORVA_TEST_WORKER=bringUpUntilCommitted tst_hospitaldb <folder>: brings the folder up and stops
// between the commit and whatever the opening does after it.
int bringUpUntilCommitted(const QStringList& args)
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceTheCommit));
    try {
        hospitaldb::prepareDataFolder(args.value(0), {}, [&](const QString&, int step, int steps) {
            atLastStep = step == steps;
        });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    return 2;  // never stopped
}

// Set once the build has made its first index.
bool firstIndexBuilt = false;

// Stops the process for good as the build's second index begins, inside its transaction.
int stopAtTheSecondIndex(unsigned, void*, void*, void* text)
{
    if (firstIndexBuilt && qstrnicmp(static_cast<const char*>(text), "CREATE INDEX", 12) == 0) {
        std::printf("AT CREATE INDEX\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    return 0;
}

int traceTheIndexes(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &stopAtTheSecondIndex, nullptr);
    return SQLITE_OK;
}

// ORVA_TEST_WORKER=buildUntilTheSecondIndex tst_hospitaldb <folder>: builds the indexes the
// opening left out and stops as it begins the second.
int buildUntilTheSecondIndex(const QStringList& args)
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceTheIndexes));
    try {
        hospitaldb::buildLeftOutIndexes(args.value(0), {}, [](int built, int) { firstIndexBuilt = built >= 1; });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    return 2;  // never stopped
}

}  // namespace

ORVA_TEST_WORKER(bringUpUntil, bringUpUntil)
ORVA_TEST_WORKER(buildUntilTheSecondIndex, buildUntilTheSecondIndex)
ORVA_TEST_WORKER(bringUpUntilCommitted, bringUpUntilCommitted)

// The opening of a folder an older program made: its progress, and a second workstation that
// finds the first bringing it up.
class FolderOpeningTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::shared_ptr<db::EmbeddedBackend> m_other;  // another workstation on the folder

    QString lastNameOf(const QString& hospNum)
    {
        return m_other->executeNative(QStringLiteral("SELECT LastName FROM tbMaster WHERE HospNum = ?"), {hospNum})
            .row(0)
            .value(0)
            .toString();
    }
    int schemaSaysNoCase()
    {
        return m_other
            ->executeNative(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE instr(upper(sql), 'COLLATE "
                                           "NOCASE') > 0"))
            .row(0)
            .value(0)
            .toInt();
    }
    // Every row of the patients, their admissions and names (where the folder has them), and the
    // ledger, in one order.
    QStringList everyRow()
    {
        QStringList out;
        for (const char* table : {"tbMaster", "tbPatient", "tbOutPatient", "tbPatientNameSearch", "tbBillDailyBill"}) {
            if (m_other
                    ->executeNative(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?"), {QLatin1String(table)})
                    .RecordCount()
                == 0)
                continue;
            const db::Recordset rs = m_other->executeNative(
                QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(table)));
            for (const db::Row& r : rs.GetRows()) {
                QStringList fields;
                for (int i = 0; i < r.size(); ++i)
                    fields << r.value(i).toString();
                out << QLatin1String(table) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    // The folder's schema, every object by its name and text (where its pages lie aside).
    QStringList schemaTexts()
    {
        QStringList out;
        for (const db::Row& r :
             m_other->executeNative(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name"))
                 .GetRows())
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                               r.value(3).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>(true);
        m_db->connection().Close();
        m_other = db::EmbeddedBackend::open(m_db->folder(), QString());
    }
    void cleanup()
    {
        m_other.reset();
        m_db.reset();
    }

    void anOlderFolderIsBroughtUpStepByStep()
    {
        const int admissions = m_other
                                   ->executeNative(QStringLiteral("SELECT (SELECT count(*) FROM tbPatient) + "
                                                                  "(SELECT count(*) FROM tbOutPatient)"))
                                   .row(0)
                                   .value(0)
                                   .toInt();
        makeOlder(*m_other);
        QVERIFY(!hospitaldb::isDataFolderCurrent(m_db->folder()));

        QList<Told> told;
        hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
            told.append({text, step, steps});
        });

        QVERIFY(told.size() > 10);
        for (int i = 0; i < told.size(); ++i) {
            QVERIFY2(told[i].text.startsWith(QStringLiteral("Bringing the data folder up")), qPrintable(told[i].text));
            QCOMPARE(told[i].step, i + 1);
            QVERIFY(told[i].steps >= told[i].step);
        }
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
        QCOMPARE(
            m_other->executeNative(QStringLiteral("SELECT count(*) FROM tbPatientNameSearch")).row(0).value(0).toInt(),
            admissions);

        // Once brought up, an opening says nothing.
        told.clear();
        hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
            told.append({text, step, steps});
        });
        QVERIFY(told.isEmpty());
    }

    // An older folder brought up ends as the same folder the present schema makes: the same
    // schema, and a name-search row for each admission and consultation with its patient's names
    // (none for one whose patient has no master row, the folding's for letters beyond A-Z),
    // whatever the older folder lacked of the indexes the name-search fill reads.
    // With the rule lowered to a few rows, the opening leaves the lacking speed indexes out (and
    // the name search's own, made after its fill) and the build after it makes them.
    void anOlderFolderEndsAsTheSchemaMakesIt_data()
    {
        QTest::addColumn<QStringList>("lacking");
        QTest::addColumn<bool>("alone");  // no other workstation has the folder open meanwhile
        QTest::addColumn<bool>("leftOut");  // the rule lowered below the demo's rows
        const QStringList patientLists{QStringLiteral("ix_tbPatient_HospNumList"),
                                       QStringLiteral("ix_tbOutPatient_HospNumList")};
        const QStringList masterNames = patientLists
                                        + QStringList{QStringLiteral("ix_tbMaster_NameHospNum"),
                                                      QStringLiteral("ix_tbMaster_FirstName")};
        for (const bool leftOut : {false, true}) {
            const char* const built = leftOut ? ", the speed indexes built after the opening" : "";
            QTest::addRow("the name search%s", built) << QStringList{} << false << leftOut;
            QTest::addRow("and the admissions' patient lists%s", built) << patientLists << false << leftOut;
            QTest::addRow("and the master's names%s", built) << masterNames << false << leftOut;
            QTest::addRow("the name search, the folder held alone%s", built) << QStringList{} << true << leftOut;
            QTest::addRow("and the master's names, the folder held alone%s", built) << masterNames << true << leftOut;
        }
    }
    void anOlderFolderEndsAsTheSchemaMakesIt()
    {
        QFETCH(QStringList, lacking);
        QFETCH(bool, alone);
        QFETCH(bool, leftOut);
        m_other->executeNative(QStringLiteral("UPDATE tbMaster SET LastName = 'PEÑALOSA', FirstName = 'Ángela' "
                                              "WHERE HospNum = '00008001'"));
        m_other->executeNative(QStringLiteral("INSERT INTO tbPatient (IDNum, HospNum, AdmDate, AccountNum) VALUES "
                                              "('0990001', 'H-NO-MASTER', '2026-03-01', 'H-NO-MASTER')"));
        m_other->executeNative(QStringLiteral("INSERT INTO tbOutPatient (IDNum, HospNum, AdmDate) VALUES "
                                              "('P990001', '00008001', '2026-03-02')"));
        const QStringList schema = schemaTexts();
        const QStringList rows = everyRow();
        QCOMPARE(rows.filter(QStringLiteral("tbPatientNameSearch:IN|0990001|H-NO-MASTER||||")).size(), 1);
        QCOMPARE(rows.filter(QStringLiteral("tbPatientNameSearch:OUT|P990001|00008001|PEÑALOSA|Ángela|")).size(), 1);

        makeOlder(*m_other);
        for (const QString& index : lacking)
            m_other->executeNative(QStringLiteral("DROP INDEX %1").arg(index));
        if (alone)
            m_other.reset();
        hospitaldb::Options options;
        if (leftOut)
            options.speedIndexesLeftOutOver = 3;
        std::optional<bool> inTheLog;  // at the last step
        hospitaldb::prepareDataFolder(m_db->folder(), options, [&](const QString&, int step, int steps) {
            if (step == steps)
                inTheLog = QFile::exists(m_db->folder() + QStringLiteral("/Default.db-wal"));
        });
        QCOMPARE(inTheLog, std::optional<bool>(!alone));
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));

        QStringList expected;
        if (leftOut)
            for (const QString& index : lacking + QStringList{QStringLiteral("ix_tbPatientNameSearch_Name")})
                expected << index.toLower();
        QStringList found = hospitaldb::leftOutIndexes(m_db->folder());
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
        // The build on a thread of its own, as the program runs it after the opening.
        QList<std::pair<int, int>> told;
        bool finished = false;
        {
            hospitaldb::IndexBuilder builder(
                m_db->folder(), {}, [&](int built, int total) { told.append({built, total}); },
                [&] { finished = true; });
            builder.wait();
        }
        QVERIFY(finished);
        const int total = int(expected.size());
        QCOMPARE(told.size(), total == 0 ? 0 : total + 1);
        for (int i = 0; i < told.size(); ++i)
            QCOMPARE(told[i], std::make_pair(i, total));
        QCOMPARE(hospitaldb::leftOutIndexes(m_db->folder()), QStringList());
        if (alone)
            m_other = db::EmbeddedBackend::open(m_db->folder(), QString());

        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA journal_mode")).row(0).value(0).toString(),
                 QStringLiteral("wal"));
        QCOMPARE(schemaTexts(), schema);
        QCOMPARE(everyRow(), rows);
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
        // The name index is sound beside its table: a search by name finds the patient.
        QCOMPARE(m_other
                     ->executeNative(QStringLiteral("SELECT IDNum FROM tbPatientNameSearch WHERE PatientType = 'OUT' "
                                                    "AND LastName = 'peñalosa' AND IDNum = 'P990001'"))
                     .RecordCount(),
                 1);
    }

    // The rule of what the opening leaves out: a plain index the folder lacks, over a table of more
    // rows than the rule's; never a UNIQUE one, whatever its table's rows.
    void onlyTheSpeedIndexesOfBigTablesAreLeftOut_data()
    {
        QTest::addColumn<bool>("ofAdmissions");  // the rule counted from the admissions' rows
        QTest::addColumn<int>("rule");
        QTest::addColumn<QStringList>("leftOut");
        const QStringList admissions{QStringLiteral("ix_tbpatient_admdate"), QStringLiteral("ix_tbpatient_hospnumlist")};
        QTest::newRow("one row fewer than the admissions") << true << -1 << admissions;
        QTest::newRow("as many rows as the admissions") << true << 0 << QStringList{};
        QTest::newRow("fewer rows than any table's") << false << 0 << admissions;
        QTest::newRow("none left out") << false << -1 << QStringList{};
    }
    void onlyTheSpeedIndexesOfBigTablesAreLeftOut()
    {
        QFETCH(bool, ofAdmissions);
        QFETCH(int, rule);
        QFETCH(QStringList, leftOut);
        const QStringList schema = schemaTexts();
        const qint64 admissions =
            m_other->executeNative(QStringLiteral("SELECT count(*) FROM tbPatient")).row(0).value(0).toLongLong();
        for (const char* commission : {"0000000001", "0000000002"})
            m_other->executeNative(QStringLiteral("INSERT INTO tbOrvaCommission (CommissionNum) VALUES (?)"),
                                   {QLatin1String(commission)});
        for (const char* index : {"ix_tbPatient_HospNumList", "ix_tbPatient_AdmDate", "ux_tbOrvaCommission_CommissionNum"})
            m_other->executeNative(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
        m_other->executeNative(QStringLiteral("UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'"));

        hospitaldb::Options options;
        options.speedIndexesLeftOutOver = (ofAdmissions ? admissions : 0) + rule;
        hospitaldb::prepareDataFolder(m_db->folder(), options);
        QStringList found = hospitaldb::leftOutIndexes(m_db->folder());
        found.sort();
        QCOMPARE(found, leftOut);
        // The rule that keeps the commission numbers apart holds from the opening on.
        QVERIFY_THROWS_EXCEPTION(
            db::Error, m_other->executeNative(QStringLiteral("INSERT INTO tbOrvaCommission (CommissionNum) VALUES "
                                                             "('0000000001')")));
        QVERIFY(hospitaldb::buildLeftOutIndexes(m_db->folder()));
        QCOMPARE(schemaTexts(), schema);
    }

    // A build killed inside an index's transaction, its first index made: the folder keeps the one
    // made and lacks the rest, whole; a second workstation meanwhile opens the folder without
    // waiting and does not build; the next build makes the rest, and the folder ends as the schema
    // makes it.
    void aBuildKilledPartWayIsEndedByTheNextOne()
    {
        const QStringList schema = schemaTexts();
        const QStringList rows = everyRow();
        makeOlder(*m_other);
        for (const char* index : {"ix_tbMaster_NameHospNum", "ix_tbMaster_FirstName", "ix_tbPatient_HospNumList"})
            m_other->executeNative(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
        hospitaldb::Options options;
        options.speedIndexesLeftOutOver = 3;
        hospitaldb::prepareDataFolder(m_db->folder(), options);
        const QStringList leftOut = hospitaldb::leftOutIndexes(m_db->folder());
        QCOMPARE(leftOut.size(), 4);

        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVA_TEST_WORKER"), QStringLiteral("buildUntilTheSecondIndex"));
        worker.setProcessEnvironment(env);
        worker.start(QCoreApplication::applicationFilePath(), {m_db->folder()});
        QVERIFY(worker.waitForStarted());
        QByteArray said;
        while (!said.contains("AT ") && worker.state() == QProcess::Running && worker.waitForReadyRead(60000))
            said += worker.readAllStandardOutput();
        QVERIFY2(said.contains("AT CREATE INDEX"), worker.readAllStandardError().constData());

        // A second workstation, the first building (its write lock held): it opens at once and
        // leaves the build to the first.
        db::Connection second = hospitaldb::openDataFolder(m_db->folder());
        QVERIFY(second.IsOpen());
        int told = 0;
        QVERIFY(!hospitaldb::buildLeftOutIndexes(m_db->folder(), {}, [&](int, int) { ++told; }));
        QCOMPARE(told, 0);
        second.Close();

        ::kill(pid_t(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished(20000));
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(hospitaldb::leftOutIndexes(m_db->folder()), leftOut.mid(1));
        QList<int> built;
        QVERIFY(hospitaldb::buildLeftOutIndexes(m_db->folder(), {}, [&](int done, int total) {
            QCOMPARE(total, 3);
            built << done;
        }));
        QCOMPARE(built, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(schemaTexts(), schema);
        QCOMPARE(everyRow(), rows);
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
    }

    // A workstation killed while it brings the folder up leaves the folder as it was, at any step
    // (its written pages held in memory or already in the log): sound, the older folder still,
    // every row as before; the next opening brings it up.
    void aWorkstationKilledWhileBringingTheFolderUpLeavesItAsItWas_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("alone");  // no other workstation has the folder open meanwhile
        for (const bool alone : {false, true}) {
            const char* const held = alone ? ", the folder held alone" : "";
            QTest::addRow("in the upgrades%s", held) << QStringLiteral("upgrades/0011-own-collation.sql") << alone;
            QTest::addRow("the name search filled%s", held) << QStringLiteral("schema/Patient_Data/70-ledger.sql")
                                                            << alone;
            QTest::addRow("at its last step%s", held) << QString() << alone;
        }
    }
    void aWorkstationKilledWhileBringingTheFolderUpLeavesItAsItWas()
    {
        QFETCH(QString, stop);
        QFETCH(bool, alone);
        makeOlder(*m_other);
        const QStringList schema = schemaTexts();
        const QStringList rows = everyRow();
        if (alone)
            m_other.reset();

        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVA_TEST_WORKER"), QStringLiteral("bringUpUntil"));
        worker.setProcessEnvironment(env);
        worker.start(QCoreApplication::applicationFilePath(), {m_db->folder(), stop});
        QVERIFY(worker.waitForStarted());
        QByteArray said;
        while (!said.contains("AT ") && worker.state() == QProcess::Running && worker.waitForReadyRead(60000))
            said += worker.readAllStandardOutput();
        QVERIFY2(said.contains("AT "), worker.readAllStandardError().constData());
        ::kill(pid_t(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished(20000));
        // Held alone, the file was written without the log.
        QCOMPARE(QFile::exists(m_db->folder() + QStringLiteral("/Default.db-wal")), !alone);
        if (alone)
            m_other = db::EmbeddedBackend::open(m_db->folder(), QString());

        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(schemaTexts(), schema);
        QCOMPARE(everyRow(), rows);
        QVERIFY(!hospitaldb::isDataFolderCurrent(m_db->folder()));
        hospitaldb::prepareDataFolder(m_db->folder());
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
    }

    // A workstation killed after its commit, before it turns the file to the log again (held
    // alone) or lets go: the folder is the current one, whole, and the next opening finds it so,
    // turns it to the log and brings nothing up again.
    void aWorkstationKilledAfterItsCommitLeavesTheFolderCurrent_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::addRow("beside another workstation") << false;
        QTest::addRow("the folder held alone") << true;
    }
    void aWorkstationKilledAfterItsCommitLeavesTheFolderCurrent()
    {
        QFETCH(bool, alone);
        const QStringList schema = schemaTexts();
        const QStringList rows = everyRow();
        makeOlder(*m_other);
        if (alone)
            m_other.reset();

        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVA_TEST_WORKER"), QStringLiteral("bringUpUntilCommitted"));
        worker.setProcessEnvironment(env);
        worker.start(QCoreApplication::applicationFilePath(), {m_db->folder()});
        QVERIFY(worker.waitForStarted());
        QByteArray said;
        while (!said.contains("AT ") && worker.state() == QProcess::Running && worker.waitForReadyRead(60000))
            said += worker.readAllStandardOutput();
        QVERIFY2(said.contains("AT COMMIT"), worker.readAllStandardError().constData());
        ::kill(pid_t(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished(20000));
        // Committed: no journal left to roll back; held alone, the file is still out of the log.
        QVERIFY(!QFile::exists(m_db->folder() + QStringLiteral("/Default.db-journal")));
        if (alone) {
            QVERIFY(!QFile::exists(m_db->folder() + QStringLiteral("/Default.db-wal")));
            m_other = db::EmbeddedBackend::open(m_db->folder(), QString());
        }

        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
        int stepsTold = 0;
        hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString&, int, int) { ++stepsTold; });
        QCOMPARE(stepsTold, 0);
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA journal_mode")).row(0).value(0).toString(),
                 QStringLiteral("wal"));
        QCOMPARE(schemaTexts(), schema);
        QCOMPARE(everyRow(), rows);
    }

    // A folder whose allocation lines were written before each remittance kept what was taken of
    // it gets that figure at its opening; from then on the lines' own writes keep it, and a line
    // beyond what is left of its remittance is refused.
    void theRemittancesTakenAreKeptFromTheFirstOpening()
    {
        const auto taken = [&](const char* sql) {
            QStringList out;
            for (const db::Row& r : m_other->executeNative(QString::fromLatin1(sql)).GetRows())
                out << r.value(0).toString() + QLatin1Char('=') + QString::number(r.value(1).toDouble(), 'f', 2);
            return out;
        };
        const char* const bySum = "SELECT ORNum, sum(Amount) FROM tbOrvaAllocatedCharges WHERE LineCode IN ('CP', "
                                  "'FP') GROUP BY ORNum ORDER BY ORNum";
        const char* const kept = "SELECT ORNum, Allocated * 1.0 FROM tbOrvaRemittanceAllocated ORDER BY ORNum";
        const QStringList lines = taken(bySum);
        QVERIFY(lines.size() >= 2);
        QCOMPARE(taken(kept), lines);
        m_other->executeNative(QStringLiteral("DROP TABLE tbOrvaRemittanceAllocated"));
        for (const char* trigger : {"Insert", "Delete", "Update"})
            m_other->executeNative(QStringLiteral("DROP TRIGGER tr_tbOrvaAllocatedCharges_Allocated_%1")
                                       .arg(QLatin1String(trigger)));
        m_other->executeNative(QStringLiteral("UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'"));
        hospitaldb::prepareDataFolder(m_db->folder());
        QCOMPARE(taken(kept), lines);

        // OR700051: 150,000.00 received. A line added, one moved to another code, one taken away.
        const auto left = [&] {
            return m_other
                ->executeNative(QStringLiteral("SELECT r.Amount - ifnull(a.Allocated, 0) FROM tbOrvaCompanyRemittance r "
                                               "LEFT JOIN tbOrvaRemittanceAllocated a ON a.ORNum = r.ORNum "
                                               "WHERE r.ORNum = 'OR700051'"))
                .row(0)
                .value(0)
                .toDouble();
        };
        const double before = left();
        const QString add = QStringLiteral("INSERT INTO tbOrvaAllocatedCharges (IDNum, LineCode, Amount, ORNum) VALUES "
                                           "('100261', ?, ?, 'OR700051')");
        m_other->executeNative(add, {QStringLiteral("CP"), 1000.25});
        m_other->executeNative(add, {QStringLiteral("FP"), 500});
        m_other->executeNative(add, {QStringLiteral("AI"), 1000.25});
        QCOMPARE(left(), before - 1500.25);
        m_other->executeNative(
            QStringLiteral("UPDATE tbOrvaAllocatedCharges SET LineCode = 'CD' WHERE ORNum = 'OR700051' AND Amount = 500"));
        QCOMPARE(left(), before - 1000.25);
        m_other->executeNative(
            QStringLiteral("DELETE FROM tbOrvaAllocatedCharges WHERE ORNum = 'OR700051' AND Amount = 1000.25"));
        QCOMPARE(left(), before);
        QVERIFY_THROWS_EXCEPTION(db::Error, m_other->executeNative(add, {QStringLiteral("CP"), before + 0.01}));
        m_other->executeNative(add, {QStringLiteral("CP"), before});
        QCOMPARE(left(), 0.0);
        QCOMPARE(taken(kept), taken(bySum));
    }

    // A tool without the program's collation (the plain sqlite3 shell, which folds A-Z only)
    // refuses to write a text column's indexes instead of putting a row where a search never
    // finds it.
    void thePlainToolRefusesToWriteTheNameIndexes()
    {
        const QString before = lastNameOf(QStringLiteral("00008001"));
        QVERIFY(!before.isEmpty());
        const auto [code, errors] = shell(
            m_db->folder(), QStringLiteral("UPDATE tbMaster SET LastName = 'PEÑA' WHERE HospNum = '00008001'"));
        QVERIFY2(code != 0, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("no such collation sequence: ORVA_NOCASE")), qPrintable(errors));
        QCOMPARE(lastNameOf(QStringLiteral("00008001")), before);
        // Reading stays open to it.
        QCOMPARE(shell(m_db->folder(), QStringLiteral("SELECT count(*) FROM tbMaster")).first, 0);
    }

    // A folder whose schema says NOCASE for the program's folding is carried over at its first
    // opening: the same rows, its name search still finding by every letter's case, a sound
    // file, another workstation already open reading the new texts, and the plain tool refused.
    void aFolderOfTheFoldingNoCaseIsCarriedOver()
    {
        m_other.reset();
        makeFoldingNoCase(m_db->folder());
        m_other = db::EmbeddedBackend::open(m_db->folder(), QString());
        const QStringList rowsBefore = everyRow();
        QVERIFY(schemaSaysNoCase() > 50);
        QVERIFY(!hospitaldb::isDataFolderCurrent(m_db->folder()));

        hospitaldb::prepareDataFolder(m_db->folder());

        QCOMPARE(schemaSaysNoCase(), 0);
        QCOMPARE(everyRow(), rowsBefore);
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA main.user_version")).row(0).value(0).toInt(),
                 hospitaldb::schemaVersion());
        // The workstation that was open meanwhile writes by the new texts: a letter the plain
        // NOCASE does not fold is found by the folding's index.
        m_other->executeNative(QStringLiteral("UPDATE tbMaster SET LastName = 'PEÑALOSA' WHERE HospNum = '00008001'"));
        const db::Recordset found = m_other->executeNative(
            QStringLiteral("SELECT HospNum FROM tbPatientNameSearch WHERE LastName = 'peñalosa'"));
        QVERIFY(found.RecordCount() > 0);
        QCOMPARE(found.row(0).value(0).toString(), QStringLiteral("00008001"));
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
        QVERIFY(shell(m_db->folder(), QStringLiteral("UPDATE tbMaster SET LastName = 'X' WHERE HospNum = '00008001'"))
                    .second.contains(QStringLiteral("no such collation sequence")));
    }

    // Rows a tool without the folding wrote (it orders "Ñ" before "ñ", which the folding holds
    // equal) are put in the folding's order by the carry-over: the file is sound and the name
    // index finds both.
    void rowsOfAToolOutOfTheFoldingsOrderAreMended()
    {
        m_other.reset();
        makeFoldingNoCase(m_db->folder());
        const QString file = m_db->folder() + QStringLiteral("/Default.db");
        const auto integrity = [&](bool folding) {
            sqlite3* raw = nullptr;
            sqlite3_open(file.toUtf8().constData(), &raw);
            db::registerUnicodeCase(raw);
            if (folding)
                sqlite3_create_collation_v2(raw, "NOCASE", SQLITE_UTF8, nullptr, &oldNoCase, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr);
            sqlite3_step(st);
            const QString result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            sqlite3_close(raw);
            return result;
        };
        {
            sqlite3* tool = nullptr;
            QCOMPARE(sqlite3_open(file.toUtf8().constData(), &tool), SQLITE_OK);
            db::registerUnicodeCase(tool);  // its NOCASE stays SQLite's own
            rawExec(tool, "UPDATE tbMaster SET LastName = 'ÑANDU', FirstName = 'BETO' WHERE HospNum = '00008001'");
            rawExec(tool, "UPDATE tbMaster SET LastName = 'ñandu', FirstName = 'ANA' WHERE HospNum = '00008002'");
            sqlite3_close(tool);
        }
        QVERIFY(integrity(true) != QStringLiteral("ok"));

        hospitaldb::prepareDataFolder(m_db->folder());

        m_other = db::EmbeddedBackend::open(m_db->folder(), QString());
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
        const db::Recordset found = m_other->executeNative(QStringLiteral(
            "SELECT HospNum FROM tbMaster INDEXED BY ix_tbMaster_NameHospNum WHERE LastName = 'Ñandu' ORDER BY 1"));
        QCOMPARE(found.RecordCount(), 2);
        QCOMPARE(found.row(0).value(0).toString(), QStringLiteral("00008001"));
        QCOMPARE(found.row(1).value(0).toString(), QStringLiteral("00008002"));
    }

    // The carry-over is part of the opening's one transaction: an opening that fails after it
    // leaves the folder as it was, its texts, version and indexes untouched.
    void aFailedCarryOverLeavesTheFolderAsItWas()
    {
        m_other.reset();
        makeFoldingNoCase(m_db->folder());
        {
            // A later script of the opening meets a table where it makes an index.
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open((m_db->folder() + QStringLiteral("/Default.db")).toUtf8().constData(), &raw),
                     SQLITE_OK);
            rawExec(raw, "DROP INDEX ix_tbMaster_NameHospNum; CREATE TABLE ix_tbMaster_NameHospNum (x)");
            sqlite3_close(raw);
        }
        m_other = db::EmbeddedBackend::open(m_db->folder(), QString());
        const int noCaseBefore = schemaSaysNoCase();
        const QStringList rowsBefore = everyRow();

        QVERIFY_THROWS_EXCEPTION(db::Error, hospitaldb::prepareDataFolder(m_db->folder()));

        QCOMPARE(schemaSaysNoCase(), noCaseBefore);
        QCOMPARE(everyRow(), rowsBefore);
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA main.user_version")).row(0).value(0).toInt(), 3);
        QCOMPARE(m_other
                     ->executeNative(QStringLiteral("SELECT count(*) FROM tbDataFolderScripts WHERE Name = "
                                                    "'upgrades/0011-own-collation.sql'"))
                     .row(0)
                     .value(0)
                     .toInt(),
                 0);
        QCOMPARE(m_other->executeNative(QStringLiteral("PRAGMA integrity_check")).row(0).value(0).toString(),
                 QStringLiteral("ok"));
    }

    // The first workstation holds the write lock while it brings the folder up; the second says
    // why it waits, and when the first is done opens the folder as it left it, without an error
    // and without running the scripts again.
    void aSecondWorkstationWaitsForTheFirst()
    {
        const QString current = fingerprint(*m_other);
        makeOlder(*m_other);
        m_other->beginTransaction();

        QList<Told> told;
        std::optional<db::Error> failure;
        std::unique_ptr<QThread> second(QThread::create([&] {
            try {
                hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
                    QMetaObject::invokeMethod(
                        this,
                        [&told, text, step, steps] {
                            told.append({text, step, steps});
                        },
                        Qt::QueuedConnection);
                });
            } catch (const db::Error& e) {
                failure = e;
            }
        }));
        second->start();
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 10000);
        QCOMPARE(told.first().text, QString::fromLatin1(hospitaldb::kWaitingForAnotherWorkstation));
        QCOMPARE(told.first().steps, 0);
        QVERIFY(second->isRunning());

        // The first one's work, as it commits it.
        m_other->executeNative(
            QStringLiteral("CREATE TABLE tbPatientNameSearch (PatientType TEXT NOT NULL, IDNum TEXT NOT NULL, "
                           "HospNum TEXT NOT NULL, LastName TEXT, FirstName TEXT, MiddleName TEXT, AdmDate DATETIME, "
                           "DcrDate DATETIME, BillingDate DATETIME, AccountNum TEXT, PRIMARY KEY (PatientType, IDNum)) "
                           "WITHOUT ROWID"));
        m_other->executeNative(QStringLiteral("UPDATE tbDataFolderInfo SET Value = ? WHERE Name = 'scripts'"),
                               {current});
        m_other->commitTransaction();

        QVERIFY(second->wait(20000));
        QVERIFY2(!failure, failure ? qPrintable(failure->Description()) : "");
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 1);
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
    }

    // A workstation waiting for the one that brings the folder up is told how far that one has
    // come, step by step as it moves on; once it is done, the folder it left is gone of that.
    void aWaitingWorkstationIsToldHowFarTheFirstIs_data()
    {
        QTest::addColumn<bool>("alone");  // no other workstation had the folder open before the first
        QTest::newRow("beside another workstation") << false;
        QTest::newRow("the folder held alone") << true;
    }
    void aWaitingWorkstationIsToldHowFarTheFirstIs()
    {
        QFETCH(bool, alone);
        makeOlder(*m_other);
        if (alone)
            m_other.reset();
        constexpr int kHeldAt = 3;
        QSemaphore reached, resume;
        QList<Told> firstTold;
        std::optional<db::Error> firstFailure;
        std::unique_ptr<QThread> first(QThread::create([&] {
            try {
                hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
                    firstTold.append({text, step, steps});
                    if (step == kHeldAt || step == kHeldAt + 1) {
                        reached.release();
                        resume.acquire();
                    }
                });
            } catch (const db::Error& e) {
                firstFailure = e;
            }
        }));
        first->start();
        QVERIFY(reached.tryAcquire(1, 20000));
        QCOMPARE(QFile::exists(m_db->folder() + QStringLiteral("/Default.db-wal")), !alone);

        QList<Told> told;
        std::optional<db::Error> failure;
        std::unique_ptr<QThread> second(QThread::create([&] {
            try {
                hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
                    QMetaObject::invokeMethod(
                        this, [&told, text, step, steps] { told.append({text, step, steps}); },
                        Qt::QueuedConnection);
                });
            } catch (const db::Error& e) {
                failure = e;
            }
        }));
        second->start();
        const QString waiting = QString::fromLatin1(hospitaldb::kWaitingForAnotherWorkstation);
        QTRY_VERIFY_WITH_TIMEOUT(told.size() >= 2, 10000);
        QCOMPARE(told[0].text, waiting);
        QCOMPARE(told[0].steps, 0);
        QCOMPARE(told[1].text, waiting + QLatin1Char('\n') + firstTold.last().text);
        QCOMPARE(told[1].step, kHeldAt);
        QCOMPARE(told[1].steps, firstTold.last().steps);

        // The first moves on a step, and the waiting one is told.
        resume.release();
        QVERIFY(reached.tryAcquire(1, 20000));
        QTRY_VERIFY_WITH_TIMEOUT(told.size() >= 3, 10000);
        QCOMPARE(told[2].step, kHeldAt + 1);
        QCOMPARE(told[2].text, waiting + QLatin1Char('\n') + firstTold.last().text);
        QVERIFY(second->isRunning());

        resume.release();
        QVERIFY(first->wait(60000));
        QVERIFY(second->wait(60000));
        QVERIFY2(!firstFailure, firstFailure ? qPrintable(firstFailure->Description()) : "");
        QVERIFY2(!failure, failure ? qPrintable(failure->Description()) : "");
        QCoreApplication::processEvents();
        // The folder held alone is looked at more often than the write lock is tried: the waiting
        // one may be told of steps the first went through after it was let go, each once.
        if (!alone)
            QCOMPARE(told.size(), 3);
        for (int i = 3; i < told.size(); ++i) {
            QVERIFY(told[i].text.startsWith(waiting + QLatin1Char('\n')));
            QVERIFY(told[i].step > told[i - 1].step);
        }
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
        QCOMPARE(QDir(m_db->folder()).entryList({QStringLiteral("opening-progress*")}, QDir::Files), QStringList());
        const auto reader = db::EmbeddedBackend::open(m_db->folder(), QString());
        QCOMPARE(reader->executeNative(QStringLiteral("PRAGMA journal_mode")).row(0).value(0).toString(),
                 QStringLiteral("wal"));
    }
};

ORVA_TEST_CLASS(FolderOpeningTest)
#include "tst_folderopening.moc"
