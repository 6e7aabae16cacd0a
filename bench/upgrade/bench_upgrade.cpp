// Upgrade day at a hospital's size: a copy of the bench folder as the version before the name
// search left it (no name-search table), opened by two workstations at once, the second started
// two seconds after the first. The first brings the folder up (the name-search rows and their
// index); the second waits for it, saying why, and opens without an error. The carry-over is set
// beside the same statements run as the sqlite3 shell runs them.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>

#include "benchfolder.h"
#include "goals.h"
#include "hospitaldb/datafolder.h"
#include "platform/db/error.h"
#include "platform/db/unicodecase.h"

namespace {

// One workstation: opens the folder, printing "WAIT" when told it waits and "OPENED <ms>" at the end.
int workstation(const QString& folder)
{
    QElapsedTimer t;
    t.start();
    try {
        hospitaldb::Options options;
        options.demo = false;
        hospitaldb::prepareDataFolder(folder, options, [](const QString&, int, int steps) {
            if (steps == 0) {
                std::printf("WAIT\n");
                std::fflush(stdout);
            }
        });
    } catch (const db::Error& e) {
        std::printf("ERROR %s\n", qPrintable(e.Description()));
        return 1;
    }
    std::printf("OPENED %.0f\n", double(t.nsecsElapsed()) / 1e6);
    return 0;
}

bool exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", message, qPrintable(sql.left(120)));
    sqlite3_free(message);
    return false;
}

// The schema's statements that make and fill the name-search table and its index, as the program
// prepares them (its collation named).
QStringList nameSearchStatements()
{
    QFile f(QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/schema/Patient_Data/20-components.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The file's comments go first: one of them holds a semicolon. Its literals hold no "--".
    QStringList code;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        code << line.left(line.indexOf(QLatin1String("--")));
    QStringList out;
    for (QString statement : code.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        statement = statement.trimmed();
        if (statement.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS Patient_Data.tbPatientNameSearch"))
            || statement.startsWith(QLatin1String("INSERT INTO Patient_Data.tbPatientNameSearch"))
            || statement.startsWith(QLatin1String("CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatientNameSearch")))
            out << db::withOwnCollation(statement.replace(QLatin1String("Patient_Data."), QString()));
    }
    return out;
}

bool copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    return !QFile::exists(from) || QFile::copy(from, to);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--workstation") == 0)
        return workstation(QString::fromLocal8Bit(argv[2]));

    const QString source = benchfolder::folder();
    // Brought up to this program first, so that the copy differs from it by the name search alone.
    try {
        benchfolder::open().Close();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    const QString older = source + QStringLiteral("-older");
    QDir(older).removeRecursively();
    QDir().mkpath(older);
    for (const char* suffix : {"", "-wal"})
        if (!copyFile(source + QStringLiteral("/Default.db") + QLatin1String(suffix),
                      older + QStringLiteral("/Default.db") + QLatin1String(suffix))) {
            std::fprintf(stderr, "Cannot copy the bench folder to %s.\n", qPrintable(older));
            return 1;
        }
    const QString file = older + QStringLiteral("/Default.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // The folder's text columns fold case by the program's collation, which the shell lacks: the
    // shell's run is given it, so that both runs do the same work.
    db::registerUnicodeCase(db);
    const QStringList statements = nameSearchStatements();
    if (statements.size() != 3
        || !exec(db, QStringLiteral("DROP TABLE tbPatientNameSearch; UPDATE tbDataFolderInfo SET Value = 'older' "
                                    "WHERE Name = 'scripts'"))) {
        std::fprintf(stderr, "Cannot make the older folder (%lld statements found).\n", qlonglong(statements.size()));
        return 1;
    }
    // As the shell runs them, in a transaction given back so that the folder stays older.
    QElapsedTimer shell;
    shell.start();
    bool ok = exec(db, QStringLiteral("BEGIN"));
    for (const QString& statement : statements)
        ok = ok && exec(db, statement);
    const double shellMs = double(shell.nsecsElapsed()) / 1e6;
    exec(db, QStringLiteral("ROLLBACK"));
    sqlite3_close(db);
    if (!ok)
        return 1;

    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->setProgram(QCoreApplication::applicationFilePath());
    first.setArguments({QStringLiteral("--workstation"), older});
    second.setArguments({QStringLiteral("--workstation"), older});
    first.start();
    QThread::sleep(2);
    second.start();
    first.waitForFinished(-1);
    second.waitForFinished(-1);
    const QString firstOut = QString::fromUtf8(first.readAllStandardOutput());
    const QString secondOut = QString::fromUtf8(second.readAllStandardOutput());
    QDir(older).removeRecursively();

    const auto openedMs = [](const QString& out) {
        const qsizetype at = out.indexOf(QLatin1String("OPENED "));
        return at < 0 ? -1.0 : out.mid(at + 7).trimmed().toDouble();
    };
    const double firstMs = openedMs(firstOut), secondMs = openedMs(secondOut);
    const bool secondWaited = secondOut.contains(QLatin1String("WAIT"));
    std::printf("older folder: the same statements in the shell %.0f ms; first workstation opened in %.0f ms; the "
                "second %s in %.0f ms%s\n",
                shellMs, firstMs, secondMs >= 0 ? "opened" : "FAILED", secondMs,
                secondWaited ? ", having said why it waited" : "");
    if (secondMs < 0)
        std::printf("second workstation: %s\n", qPrintable(secondOut.trimmed()));
    benchgoals::record(
        QStringLiteral("older folder: first opening <= 1.1x the same statements in the shell"),
        QStringLiteral("%1 s (shell %2 s)").arg(firstMs / 1000, 0, 'f', 1).arg(shellMs / 1000, 0, 'f', 1),
        firstMs >= 0 && firstMs <= 1.1 * shellMs);
    benchgoals::record(QStringLiteral("older folder: a second workstation 2 s later waits, then opens"),
                       secondMs < 0 ? QStringLiteral("failed")
                                    : QStringLiteral("opened in %1 s").arg(secondMs / 1000, 0, 'f', 1),
                       secondMs >= 0 && secondWaited);
    return 0;
}
