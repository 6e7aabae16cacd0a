// The password check at login, at the program's number of PBKDF2 rounds: the largest share of the
// start-up to the main window.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "goals.h"
#include "platform/components/passwordhash.h"

namespace {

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
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
