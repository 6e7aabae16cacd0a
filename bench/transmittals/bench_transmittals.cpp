// The transmittal window's "Add All" and "Remove All": the company's discharged patients of a
// period (1,200 and 12,000 bills) moved between the two lists, each list shown in a table view as
// the window shows it, the views' own work on the models' signals included.

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>

#include "goals.h"
#include "platform/db/recordset.h"
#include "transmittals/transmittalrows.h"

namespace {

// Fastest Add All in milliseconds, keyed by bill count: BM_AddAll fills it and main reads it once
// the benchmarks have run.
QMap<int, double> gAddAllMs;

// Makes `count` rows with distinct IDNum values; the day cycles through 1 to 28, so row 30 gets 30
// % 28 + 1 = 3, "2024-03-03".
db::Recordset searchRows(int count)
{
    QVector<db::Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << db::Row{QStringLiteral("PATIENT %1, GIVEN").arg(i), QStringLiteral("%1").arg(1000000 + i, 7),
                        QStringLiteral("2024-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                        QString::number(1000 + i % 9000), QStringLiteral("C0001"), QStringLiteral("K")};
    // The column names follow the order of the values in each row above; change both together.
    return db::Recordset({QStringLiteral("PatientName"), QStringLiteral("IDNum"), QStringLiteral("DcrDate"),
                          QStringLiteral("Amount"), QStringLiteral("Company"), QStringLiteral("Class")},
                         rows);
}

void BM_AddAll(benchmark::State& state)
{
    const int bills = int(state.range(0));
    const db::Recordset rows = searchRows(bills);
    transmittals::PatientRows patients, included;
    QTableView left, right;
    left.setModel(&patients);
    right.setModel(&included);
    left.resize(600, 400);
    right.resize(600, 400);
    left.show();
    right.show();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous run moved the rows out, so each run refills the list while the clock is
        // paused.
        patients.fill(rows);
        included.resetLayout();
        // Handles what the refill queued now, so that it isn't counted in the move.
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        patients.moveAllTo(included);
        // Events the move posted to the views are handled before the timer is read, so their cost
        // counts.
        QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // Keeps the least of the runs; without the contains() test a missing key would read as 0
        // and stay the minimum.
        gAddAllMs[bills] = gAddAllMs.contains(bills) ? std::min(gAddAllMs[bills], ms) : ms;
        benchmark::DoNotOptimize(included.rowCount());
    }
    state.counters["bills"] = included.rowCount();
}
BENCHMARK(BM_AddAll)->Arg(1200)->Arg(12000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before BM_AddAll creates its table views.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Only the 12,000 figure decides the goal; the 1,200 one shows how the time grows over ten
    // times the bills.
    benchgoals::record(QStringLiteral("transmittal Add All, 12,000 bills <= 50 ms"),
                       QStringLiteral("%1 ms (1,200: %2 ms)")
                           .arg(gAddAllMs.value(12000), 0, 'f', 1)
                           .arg(gAddAllMs.value(1200), 0, 'f', 1),
                       gAddAllMs.value(12000) <= 50);
    benchmark::Shutdown();
    return 0;
}
