#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

namespace testsupport {

// Every QtTest class of a test executable registers itself; main() runs them all in turn.
struct TestRegistry {
    using Factory = std::function<QObject*()>;
    static std::vector<std::pair<const char*, Factory>>& classes();
    static int add(const char* name, Factory factory);

    // A worker is this same executable started again by a test (a second workstation, say):
    // `ORVA_TEST_WORKER=name` in its environment runs the worker instead of the tests, with the
    // remaining command-line arguments; its result is the process's exit code.
    using Worker = std::function<int(const QStringList& args)>;
    static std::vector<std::pair<const char*, Worker>>& workers();
    static int addWorker(const char* name, Worker worker);
};

}  // namespace testsupport

#define ORVA_TEST_CLASS(Class)                                                                                         \
    static const int orva_registered_##Class = ::testsupport::TestRegistry::add(                                       \
        #Class, [] { return static_cast<QObject*>(new Class); });

#define ORVA_TEST_WORKER(name, function)                                                                               \
    static const int orva_worker_##name = ::testsupport::TestRegistry::addWorker(#name, function);
