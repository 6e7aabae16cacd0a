#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

#include "hospitaldb/datafolder.h"
#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/lockwait.h"
#include "testregistry.h"

namespace {

void writeText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

}  // namespace

// Two workstations on one folder: while one holds the write lock (a save under way), the other's
// searches, its reports and its opening of the folder go ahead; only its own saves wait.
class ReadLockTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString source()
    {
        const QString root = m_dir.filePath("source");
        writeText(root + "/schema/Billing/10-test.sql",
                  "CREATE TABLE IF NOT EXISTS Billing.tbNote (Code TEXT PRIMARY KEY, Note TEXT);\n");
        writeText(root + "/procedures/Billing/sp_Test_Find.sql",
                  "-- Billing..sp_Test_Find\n-- ?1 code\n-- Result: Code, Note\n"
                  "SELECT Code, Note FROM Billing.tbNote WHERE Code >= ?1;\nSELECT Code, Note FROM Billing.tbNote "
                  "WHERE Code = ?1;\n");
        writeText(root + "/worktables/Billing/10-test.sql",
                  "CREATE TEMP TABLE IF NOT EXISTS temp.tbNoteWork (Code TEXT, Note TEXT);\n");
        writeText(root + "/procedures/Billing/sp_Test_Report.sql",
                  "-- Billing..sp_Test_Report\n-- Result: Code, Note\nDELETE FROM temp.tbNoteWork;\n"
                  "INSERT INTO temp.tbNoteWork (Code, Note) SELECT Code, Note FROM Billing.tbNote;\n"
                  "UPDATE temp.tbNoteWork SET Note = upper(Note);\n"
                  "SELECT Code, Note FROM temp.tbNoteWork ORDER BY Code;\n");
        writeText(
            root + "/procedures/Billing/sp_Test_Save.sql",
            "-- Billing..sp_Test_Save\n-- ?1 code\nINSERT INTO Billing.tbNote (Code, Note) VALUES (?1, 'saved');\n");
        return root;
    }

private slots:
    void searchesAndOpeningDoNotWaitForAnotherWorkstationsSave()
    {
        const QString folder = m_dir.filePath("folder");
        const hospitaldb::Options options{false, source()};
        db::Connection saving = hospitaldb::openDataFolder(folder, options);
        saving.Execute("insert into Billing..tbNote (Code, Note) values ('A1', 'committed')");
        db::Connection searching = hospitaldb::openDataFolder(folder, options);
        searching.setCommandTimeout(1);

        saving.BeginTrans();  // the other workstation's save holds the write lock from here
        saving.Execute("insert into Billing..tbNote (Code, Note) values ('A2', 'not yet committed')");

        QElapsedTimer timer;
        timer.start();
        db::Recordset found = searching.Call("Billing..sp_Test_Find", {QStringLiteral("A1")});
        QCOMPARE(found.RecordCount(), 1);
        QCOMPARE(found.Fields("Note").toString(), QStringLiteral("committed"));
        db::Connection third = hospitaldb::openDataFolder(folder, options);
        QCOMPARE(third.Call("Billing..sp_Test_Find", {QStringLiteral("A1")}).RecordCount(), 1);
        // A report that prepares its rows in the workstation's own work table writes nothing of the
        // folder and does not wait either.
        db::Recordset report = searching.Call("Billing..sp_Test_Report");
        QCOMPARE(report.RecordCount(), 1);
        QCOMPARE(report.Fields("Note").toString(), QStringLiteral("COMMITTED"));
        QVERIFY2(timer.elapsed() < 900, "a read waited for the lock");  // well under the 1 s that a wait would end in

        // A save of this workstation does wait, and then fails whole.
        QVERIFY_THROWS_EXCEPTION(db::Error, searching.Call("Billing..sp_Test_Save", {QStringLiteral("B1")}));
        saving.CommitTrans();
        searching.Call("Billing..sp_Test_Save", {QStringLiteral("B1")});
        QCOMPARE(saving.Execute("select count(*) as n from Billing..tbNote").Fields("n").toInt(), 3);
    }

    // A save that meets another workstation's write lock waits for it with the notice showing,
    // for a bounded time, then says in the clerk's words that nothing was saved; once the lock is
    // free again it goes ahead, and a wait that ends in time saves as usual.
    void aSaveWaitsForAnotherWorkstationForABoundedTime()
    {
        const QString folder = m_dir.filePath("waiting");
        const hospitaldb::Options options{false, source()};
        db::Connection saving = hospitaldb::openDataFolder(folder, options);
        db::Connection waiting = hospitaldb::openDataFolder(folder, options);
        QList<db::LockWait> steps;
        db::setLockWaitNotice([&](db::LockWait step) {
            if (steps.isEmpty() || steps.last() != step)
                steps << step;
        });
        db::setLockWaitLimitMs(700);

        saving.BeginTrans();
        QElapsedTimer timer;
        timer.start();
        try {
            waiting.Call("Billing..sp_Test_Save", {QStringLiteral("C1")});
            QFAIL("saved while another workstation held the lock");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QString::fromLatin1(db::kLockedOut));
        }
        QVERIFY2(timer.elapsed() >= 650 && timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(steps, (QList<db::LockWait>{db::LockWait::Began, db::LockWait::StillWaiting, db::LockWait::Ended}));
        QVERIFY(!waiting.InTransaction());
        saving.RollbackTrans();

        // The other workstation finishes half-way through the wait: the save goes ahead.
        steps.clear();
        db::setLockWaitLimitMs(10000);
        saving.BeginTrans();
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            saving.CommitTrans();
        });
        waiting.BeginTrans();
        other.join();
        waiting.Call("Billing..sp_Test_Save", {QStringLiteral("C2")});
        waiting.CommitTrans();
        QCOMPARE(steps.first(), db::LockWait::Began);
        QCOMPARE(steps.last(), db::LockWait::Ended);
        QCOMPARE(saving.Execute("select count(*) as n from Billing..tbNote where Code like 'C%'").Fields("n").toInt(),
                 1);

        db::setLockWaitLimitMs(db::kLockWaitSeconds * 1000);
        db::setLockWaitNotice({});
    }

    // A folder whose schema changed is still brought up to date at its next opening.
    void changedSchemaIsAppliedAtTheNextOpening()
    {
        const QString folder = m_dir.filePath("changing");
        const QString root = source();
        const hospitaldb::Options options{false, root};
        hospitaldb::openDataFolder(folder, options).Close();
        writeText(root + "/schema/Billing/20-more.sql",
                  "CREATE TABLE IF NOT EXISTS Billing.tbMore (Code TEXT PRIMARY KEY);\n");
        db::Connection c = hospitaldb::openDataFolder(folder, options);
        QCOMPARE(c.Execute("select count(*) as n from Billing..tbMore").Fields("n").toInt(), 0);
    }
};

ORVA_TEST_CLASS(ReadLockTest)
#include "tst_readlocks.moc"
