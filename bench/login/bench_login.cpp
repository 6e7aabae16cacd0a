// The password check at login, at the program's number of PBKDF2 rounds: the largest share of the
// start-up to the main window. The derivation timed is first held to published PBKDF2-HMAC-SHA256
// vectors (RFC 7914 and the widely used 4,096-round one), so that a fast figure is never one of a
// wrong hash.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>

#include "goals.h"
#include "platform/components/passwordhash.h"

namespace {

struct Vector {
    const char* password;
    const char* salt;
    int iterations;
    int length;
    const char* hex;
};

const Vector kVectors[] = {
    {"passwd", "salt", 1, 64,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd5"
     "09112041d3a19783"},
    {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    {"Password", "NaCl", 80000, 64,
     "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d07"
     "8478f62b397f33c8d"},
};

// True when every vector derives as published.
bool derivesTheKnownVectors()
{
    bool all = true;
    for (const Vector& v : kVectors) {
        const QByteArray got = components::pbkdf2Sha256(v.password, v.salt, v.iterations, v.length).toHex();
        if (got != QByteArray(v.hex)) {
            std::printf("PBKDF2-HMAC-SHA256 of %s/%s, %d rounds: %s, published %s\n", v.password, v.salt,
                        v.iterations, got.constData(), v.hex);
            all = false;
        }
    }
    return all;
}

void BM_VerifyPassword(benchmark::State& state)
{
    const QString stored = components::hashPassword(QStringLiteral("correct#horse1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(components::verifyPassword(QStringLiteral("correct#horse1"), stored));
}
BENCHMARK(BM_VerifyPassword)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                benchgoals::record(QStringLiteral("password check at login, %1 rounds, <= 200 ms of the 0.3 s start-up")
                                       .arg(components::kPasswordIterations),
                                   QStringLiteral("%1 ms").arg(run.GetAdjustedRealTime(), 0, 'f', 1),
                                   run.GetAdjustedRealTime() <= 200);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool known = derivesTheKnownVectors();
    benchgoals::record(QStringLiteral("password hash derives the published PBKDF2-HMAC-SHA256 vectors"),
                       known ? QStringLiteral("all %1").arg(std::size(kVectors)) : QStringLiteral("differs"), known);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
