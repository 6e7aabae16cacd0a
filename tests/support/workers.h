#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// What the workers printed: every process's non-empty lines, trimmed, process by process; and,
// when one did not end well (it timed out or exited other than 0), why, with its error output.
struct WorkerRun {
    QStringList lines;
    QString failure;
};

// Starts count copies of this test program at once as the worker name (ORVA_TEST_WORKER, see
// testregistry.h), each given args, and waits for every one, each up to timeoutMs.
WorkerRun runWorkers(const QString& name, const QStringList& args, int count = 2, int timeoutMs = 240000);

}  // namespace testsupport
