// The doctor build file's type-ahead over ten thousand doctors: building the index as the list
// is read, and finding the first name from the top for one typed letter, a surname and a whole
// name, beside the walk down the list that it replaces. Then the same ten thousand doctors in a
// data folder: the list the window reads, and the look-ups its saves make by code and by name,
// each through the procedure the window calls, with their goals.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "doctors/moddoctors.h"
#include "doctors/typeahead.h"
#include "goals.h"
#include "platform/db/error.h"
#include "testdatabase.h"

namespace {

constexpr int kDoctors = 10000;

const QStringList& names()
{
    static const QStringList list = [] {
        // The draws below use bounded(22) and bounded(12), the lengths of these two arrays. A name
        // added to either is drawn only if its bound is raised too, and a bound above the length
        // would read past the end.
        static const char* const last[] = {"AGUILAR", "BALTAZAR",   "CABRERA",    "DELA PAZ", "ESTRADA", "FAJARDO",
                                           "GALVEZ",  "HERNANDO",   "IBARRA",     "JAVIER",   "LACSON",  "MAGBANUA",
                                           "NAVARRO", "OCAMPO",     "PANGANIBAN", "QUIMPO",   "SALAZAR", "TOLENTINO",
                                           "UMALI",   "VILLANUEVA", "YAMBAO",     "ZAMORA"};
        static const char* const first[] = {"ANTONIO",  "BEATRIZ",  "CARMELO", "DOLORES",  "EDUARDO", "FELICIDAD",
                                            "GREGORIO", "HERMINIA", "IGNACIO", "JOSEFINA", "LEANDRO", "MILAGROS"};
        // The fixed seed draws the same names in each run. The running number at the end of a name
        // keeps all ten thousand distinct, even where surname and first name repeat.
        QRandomGenerator random(9);
        QStringList out;
        out.reserve(kDoctors);
        // In name order, as the list procedure returns them.
        for (int i = 0; i < kDoctors; ++i)
            out << QStringLiteral("%1, %2 %3")
                       .arg(QLatin1String(last[random.bounded(22)]), QLatin1String(first[random.bounded(12)]))
                       .arg(i);
        out.sort();
        return out;
    }();
    return list;
}

// With the list sorted, V begins after nineteen of the 22 surnames, some 8,600 rows down, so the
// walk from the top is long. The last prefix also matches numbers that merely begin with 99, such
// as 990; if no name matches, the walk reads the whole list.
const char* const kPrefixes[] = {"V", "TOLENTINO", "ZAMORA, MILAGROS 99"};

void BM_BuildIndex(benchmark::State& state)
{
    for (auto _ : state) {
        doctors::TypeAhead typeAhead;
        typeAhead.setNames(names());
        benchmark::DoNotOptimize(typeAhead.count());
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// The index is built before the timed loop, so the figure is for the search alone; BM_BuildIndex
// measures the building.
void BM_TypeAhead(benchmark::State& state)
{
    doctors::TypeAhead typeAhead;
    typeAhead.setNames(names());
    const QString prefix = QString::fromLatin1(kPrefixes[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(typeAhead.firstRowStartingWith(prefix));
    state.SetLabel(prefix.toStdString());
}
BENCHMARK(BM_TypeAhead)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_WalkFromTheTop(benchmark::State& state)
{
    const QStringList& list = names();
    const QString prefix = QString::fromLatin1(kPrefixes[state.range(0)]);
    for (auto _ : state) {
        // Rows count from 1 here and 0 means not found, which is also what ends the inner loop at
        // the first match.
        int found = 0;
        for (int i = 0; i < list.size() && found == 0; ++i) {
            if (list.at(i).startsWith(prefix))
                found = i + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(prefix.toStdString());
}
BENCHMARK(BM_WalkFromTheTop)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

testsupport::TestDatabase* gDb = nullptr;
// The benchmarks leave their figures here for main to judge. Zero stands for not measured, and the
// goals test for more than zero so that a benchmark left out by a filter does not count as met.
double gListMs = 0, gByCodeUs = 0, gByNameUs = 0;

// The names of the list above, each a doctor of the folder under the code of its place.
void buildDoctors(testsupport::TestDatabase& db)
{
    // One transaction round all the inserts spares SQLite a separate commit for each of the ten
    // thousand rows.
    db.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < names().size(); ++i) {
        const QString& name = names().at(i);
        // Split at the comma first, because a surname may contain a space: "DELA PAZ, CARMELO 42"
        // gives DELA PAZ, then CARMELO as first name and 42 as middle name. BM_DoctorLookUp splits
        // the same way, so its names match the stored ones.
        const QString last = name.section(QStringLiteral(", "), 0, 0);
        const QString rest = name.section(QStringLiteral(", "), 1);
        db.exec(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                               "VALUES (?, ?, ?, ?, 'A')"),
                {QString::number(20000 + i), last, rest.section(QLatin1Char(' '), 0, 0),
                 rest.section(QLatin1Char(' '), 1)});
    }
    db.exec(QStringLiteral("COMMIT"));
}

void BM_DoctorListFromTheFolder(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        rows = doctors::DoctorList(gDb->connection()).RecordCount();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // Keeps the fastest of the passes, which other work on the machine disturbs least. The
        // first pass is taken as it is, since a minimum against the initial zero would stay zero.
        gListMs = gListMs > 0 ? std::min(gListMs, ms) : ms;
    }
    state.counters["doctors"] = rows;
}
BENCHMARK(BM_DoctorListFromTheFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DoctorLookUp(benchmark::State& state)
{
    const bool byName = state.range(0) == 1;
    int i = 0;
    qint64 found = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        const int n = 20000 + (i++ * 7919) % kDoctors;
        if (byName) {
            const QString& name = names().at(n - 20000);
            const QString rest = name.section(QStringLiteral(", "), 1);
            found += doctors::NameIsUsed(gDb->connection(), name.section(QStringLiteral(", "), 0, 0),
                                         rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1));
        } else {
            found += doctors::CodeIsUsed(gDb->connection(), QString::number(n));
        }
    }
    // The library may call this function several times with growing iteration counts; each call
    // overwrites the figure, so the last one stands. It is an average per look-up, unlike the
    // list's best time.
    const double us = double(timer.nsecsElapsed()) / 1e3 / double(std::max<qint64>(1, state.iterations()));
    (byName ? gByNameUs : gByCodeUs) = us;
    state.counters["found"] = double(found) / double(std::max<qint64>(1, state.iterations()));
    state.SetLabel(byName ? "by name" : "by code");
}
BENCHMARK(BM_DoctorLookUp)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        // The database lives only inside this block, so gDb is cleared before it goes. A db::Error
        // while building or running ends the program before any goal is recorded.
        testsupport::TestDatabase db;
        gDb = &db;
        buildDoctors(db);
        benchmark::RunSpecifiedBenchmarks();
        gDb = nullptr;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    benchgoals::record(QStringLiteral("doctors' list from the folder, 10,000 doctors <= 100 ms"),
                       QStringLiteral("%1 ms").arg(gListMs, 0, 'f', 1), gListMs > 0 && gListMs <= 100);
    benchgoals::record(QStringLiteral("doctor looked up by code in the folder <= 1 ms"),
                       QStringLiteral("%1 us").arg(gByCodeUs, 0, 'f', 0), gByCodeUs > 0 && gByCodeUs <= 1000);
    benchgoals::record(QStringLiteral("doctor looked up by name in the folder <= 1 ms"),
                       QStringLiteral("%1 us").arg(gByNameUs, 0, 'f', 0), gByNameUs > 0 && gByNameUs <= 1000);
    benchmark::Shutdown();
    return 0;
}
