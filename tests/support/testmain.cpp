#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

#include "scripteddialogs.h"
#include "testregistry.h"

namespace testsupport {

std::vector<std::pair<const char*, TestRegistry::Factory>>& TestRegistry::classes()
{
    static std::vector<std::pair<const char*, Factory>> list;
    return list;
}

int TestRegistry::add(const char* name, Factory factory)
{
    classes().emplace_back(name, std::move(factory));
    return int(classes().size());
}

std::vector<std::pair<const char*, TestRegistry::Worker>>& TestRegistry::workers()
{
    static std::vector<std::pair<const char*, Worker>> list;
    return list;
}

int TestRegistry::addWorker(const char* name, Worker worker)
{
    workers().emplace_back(name, std::move(worker));
    return int(workers().size());
}

}  // namespace testsupport

// Runs every registered test class. "-class Name" runs one class; the other arguments go to
// QTest as usual (a test function name, -v2, …).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVA tests"));
    // A message or dialog that no test scripted fails the test instead of waiting for a person.
    testsupport::installUnscriptedDialogs();

    const QByteArray worker = qgetenv("ORVA_TEST_WORKER");
    if (!worker.isEmpty()) {
        for (auto& [name, function] : testsupport::TestRegistry::workers())
            if (worker == name)
                return function(QApplication::arguments().mid(1));
        return 3;
    }

    const char* only = nullptr;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc)
            only = argv[++i];
        else
            args.push_back(argv[i]);
    }

    int failures = 0;
    int run = 0;
    for (auto& [name, factory] : testsupport::TestRegistry::classes()) {
        if (only && std::strcmp(only, name) != 0)
            continue;
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
        ++run;
    }
    // A class named that is not here is a failure, not an empty pass.
    if (run == 0) {
        std::fprintf(stderr, "no test class %s\n", only ? only : "");
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
