/*
 * Runs several copies of the current test executable side by side and gathers their output and
 * failures into one WorkerRun. All are started before the first wait, so they overlap; they are
 * then waited for in start order.
 */
#include "workers.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <vector>

namespace testsupport {

WorkerRun runWorkers(const QString& name, const QStringList& args, int count, int timeoutMs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < count; ++i) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVA_TEST_WORKER"), name);
        process->setProcessEnvironment(env);
        process->start(QCoreApplication::applicationFilePath(), args);
        processes.push_back(std::move(process));
    }
    WorkerRun run;
    for (const auto& process : processes) {
        // The time limit starts anew for each process: two hung workers at 240000 ms can hold the
        // test for 480 seconds.
        if (!process->waitForFinished(timeoutMs)) {
            run.failure += QStringLiteral("worker %1 did not finish\n").arg(name);
            process->kill();
            // kill() does not wait for the end, so this does; what the worker printed before is
            // still collected below.
            process->waitForFinished();
        } else if (process->exitCode() != 0) {
            // A worker name that is not registered ends here too, with exit code 3 from main().
            run.failure += QStringLiteral("worker %1 exited %2: %3\n")
                               .arg(name)
                               .arg(process->exitCode())
                               .arg(QString::fromUtf8(process->readAllStandardError()));
        }
        for (const QByteArray& line : process->readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                run.lines << QString::fromUtf8(line.trimmed());
    }
    return run;
}

}  // namespace testsupport
