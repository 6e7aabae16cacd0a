// Upgrade day at a hospital's size: the bench folder as the oldest program that kept a folder in
// one file left it (olderfolder.h), opened by two workstations at once, the second started two
// seconds after the first. The first brings the folder up, saying which of its steps took the
// time; the second waits for it, told how far the first has come, and opens without an error.
// Then the first builds the indexes its opening left out, while the second posts one write
// transaction every 100 ms: the rows are the first opening, the time until every index is built,
// and the longest a posting waited meanwhile.
// `--make <folder>` only makes the older folder there, for timing one opening by hand
// (`--workstation <copy of it>`); with ORVA_UPGRADE_TRACE=<ms> set, that workstation also prints
// "TRACE <ms> <statement>" for each statement of the opening that took at least that long.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchfolder.h"
#include "goals.h"
#include "hospitaldb/datafolder.h"
#include "olderfolder.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"

#include <sqlite3.h>

namespace {

constexpr double kGoalSeconds = 40;
// A posting waits for the index under way at most; the lock wait is 15 s.
constexpr double kPostingWaitGoalSeconds = 7.5;
constexpr int kPostingEveryMs = 100;

double traceFloorMs = -1;

int traceStatement(unsigned, void*, void* statement, void* nanoseconds)
{
    const double ms = double(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
    if (ms >= traceFloorMs) {
        const QString text = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).simplified();
        std::printf("TRACE %8.0f ms %s\n", ms, qPrintable(text.left(160)));
    }
    return 0;
}

// Every connection the process opens reports its statements' times.
int traceConnection(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &traceStatement, nullptr);
    return SQLITE_OK;
}

// One workstation: opens the folder, printing "WAIT" when told it waits, "TOLD <step> <steps>" when
// told how far the other workstation has come, the slowest of its own steps, and "OPENED <ms>".
int workstation(const QString& folder)
{
    QElapsedTimer t;
    t.start();
    std::printf("BEGAN %lld\n", QDateTime::currentMSecsSinceEpoch());
    struct Step {
        QString name;
        double ms;
    };
    std::vector<Step> own;
    QString current;
    double since = 0;
    try {
        hospitaldb::Options options;
        options.demo = false;
        hospitaldb::prepareDataFolder(folder, options, [&](const QString& text, int step, int steps) {
            if (steps == 0) {
                std::printf("WAIT\n");
            } else if (text.startsWith(QLatin1String(hospitaldb::kWaitingForAnotherWorkstation))) {
                std::printf("TOLD %d %d\n", step, steps);
            } else {
                const double now = double(t.nsecsElapsed()) / 1e6;
                if (!current.isEmpty())
                    own.push_back({current, now - since});
                current = text.section(QLatin1Char('('), -1).chopped(1);
                since = now;
            }
            std::fflush(stdout);
        });
    } catch (const db::Error& e) {
        std::printf("ERROR %s\n", qPrintable(e.Description()));
        return 1;
    }
    const double total = double(t.nsecsElapsed()) / 1e6;
    if (!current.isEmpty())
        own.push_back({current, total - since});
    std::sort(own.begin(), own.end(), [](const Step& a, const Step& b) { return a.ms > b.ms; });
    for (size_t i = 0; i < own.size() && i < 8; ++i)
        std::printf("STEP %8.0f ms %s\n", own[i].ms, qPrintable(own[i].name));
    std::printf("OPENED %.0f\n", total);
    std::fflush(stdout);
    try {
        const QStringList leftOut = hospitaldb::leftOutIndexes(folder);
        if (!leftOut.isEmpty())
            std::printf("LEFTOUT %lld %s\n", qlonglong(leftOut.size()), qPrintable(leftOut.join(QLatin1Char(' '))));
        std::fflush(stdout);
        QElapsedTimer index;
        index.start();
        const bool built = hospitaldb::buildLeftOutIndexes(folder, {}, [&](int done, int total) {
            if (done > 0)
                std::printf("INDEX %d of %d: %.0f ms\n", done, total, double(index.nsecsElapsed()) / 1e6);
            index.restart();
            std::fflush(stdout);
        });
        if (built) {
            std::printf("BUILT %lld\n", QDateTime::currentMSecsSinceEpoch());
            return 0;
        }
        // Another workstation builds them: this one posts meanwhile, as a clerk would.
        const auto backend = db::EmbeddedBackend::open(folder, QString());
        double longest = 0;
        int postings = 0;
        QElapsedTimer every;
        every.start();
        for (int i = 0;; ++i) {
            if (i % 10 == 0 && hospitaldb::leftOutIndexes(folder).isEmpty())
                break;
            QElapsedTimer wait;
            wait.start();
            backend->beginTransaction();
            backend->executeNative(QStringLiteral("INSERT OR REPLACE INTO main.tbDataFolderInfo (Name, Value) "
                                                  "VALUES ('bench-posting', ?)"),
                                   {i});
            backend->commitTransaction();
            longest = std::max(longest, double(wait.nsecsElapsed()) / 1e6);
            ++postings;
            const qint64 next = qint64(postings) * kPostingEveryMs;
            if (every.elapsed() < next)
                QThread::msleep(ulong(next - every.elapsed()));
        }
        std::printf("POSTED %d %.0f\n", postings, longest);
    } catch (const db::Error& e) {
        std::printf("ERROR %s\n", qPrintable(e.Description()));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--workstation") == 0) {
        bool traced = false;
        traceFloorMs = qEnvironmentVariable("ORVA_UPGRADE_TRACE").toDouble(&traced);
        if (traced)
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
        return workstation(QString::fromLocal8Bit(argv[2]));
    }

    const QString source = benchfolder::folder();
    try {
        benchfolder::open().Close();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    const QString older = argc > 2 && qstrcmp(argv[1], "--make") == 0 ? QString::fromLocal8Bit(argv[2])
                                                                       : source + QStringLiteral("-older");
    QElapsedTimer making;
    making.start();
    if (!olderfolder::make(source, older))
        return 1;
    std::printf("older folder (schema %d) made in %.1f s\n", olderfolder::kOldestSchema,
                double(making.elapsed()) / 1000);
    std::fflush(stdout);
    if (argc > 2 && qstrcmp(argv[1], "--make") == 0)
        return 0;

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

    const auto figure = [](const QString& out, const char* tag) {
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String(tag)))
                return line.mid(qsizetype(qstrlen(tag))).trimmed().split(QLatin1Char(' '));
        return QStringList();
    };
    const auto openedMs = [&](const QString& out) {
        const QStringList opened = figure(out, "OPENED ");
        return opened.isEmpty() ? -1.0 : opened[0].toDouble();
    };
    const double firstMs = openedMs(firstOut), secondMs = openedMs(secondOut);
    const bool secondWaited = secondOut.contains(QLatin1String("WAIT"));
    const qsizetype toldTimes = secondOut.count(QLatin1String("TOLD "));
    for (const QString& line : firstOut.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("STEP ")) || line.startsWith(QLatin1String("ERROR "))
            || line.startsWith(QLatin1String("LEFTOUT ")) || line.startsWith(QLatin1String("INDEX ")))
            std::printf("first workstation: %s\n", qPrintable(line));
    for (const QString& line : secondOut.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ERROR ")) || line.startsWith(QLatin1String("INDEX ")))
            std::printf("second workstation: %s\n", qPrintable(line));
    // Whichever of the two took the build first builds, the other posts.
    const QStringList builtAt = figure(firstOut + QLatin1Char('\n') + secondOut, "BUILT ");
    const QStringList posted = figure(firstOut + QLatin1Char('\n') + secondOut, "POSTED ");
    const QStringList firstBegan = figure(firstOut, "BEGAN ");
    const double builtMs =
        builtAt.isEmpty() || firstBegan.isEmpty() ? -1 : builtAt[0].toDouble() - firstBegan[0].toDouble();
    std::printf("the %s workstation built the indexes\n", figure(secondOut, "BUILT ").isEmpty() ? "first" : "second");
    std::printf("older folder: first workstation opened in %.0f ms; the second %s in %.0f ms%s, told how far the "
                "first was %lld times\n",
                firstMs, secondMs >= 0 ? "opened" : "FAILED", secondMs, secondWaited ? ", having said why it waited" : "",
                qlonglong(toldTimes));
    if (secondMs < 0)
        std::printf("second workstation: %s\n", qPrintable(secondOut.trimmed()));
    benchgoals::record(QStringLiteral("oldest one-file folder: first opening <= %1 s").arg(kGoalSeconds),
                       firstMs < 0 ? QStringLiteral("failed") : QStringLiteral("%1 s").arg(firstMs / 1000, 0, 'f', 1),
                       firstMs >= 0 && firstMs <= kGoalSeconds * 1000);
    std::printf("older folder: every index built %s after the first workstation began\n",
                builtMs < 0 ? "NEVER" : qPrintable(QStringLiteral("%1 s").arg(builtMs / 1000, 0, 'f', 1)));
    const double longestWaitMs = posted.size() == 2 ? posted[1].toDouble() : -1;
    benchgoals::record(
        QStringLiteral("oldest folder: a posting's longest wait while indexes build <= %1 s").arg(kPostingWaitGoalSeconds),
        longestWaitMs < 0 ? QStringLiteral("failed")
                          : QStringLiteral("%1 ms over %2 postings").arg(longestWaitMs, 0, 'f', 0).arg(posted[0]),
        longestWaitMs >= 0 && longestWaitMs <= kPostingWaitGoalSeconds * 1000);
    benchgoals::record(QStringLiteral("oldest folder: a second workstation 2 s later told how far, then opens"),
                       secondMs < 0 ? QStringLiteral("failed")
                                    : QStringLiteral("opened in %1 s, told %2 times")
                                          .arg(secondMs / 1000, 0, 'f', 1)
                                          .arg(toldTimes),
                       secondMs >= 0 && secondWaited && toldTimes > 0);
    return 0;
}
