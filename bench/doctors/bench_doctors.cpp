// The doctor build file's type-ahead over ten thousand doctors: building the index as the list
// is read, and finding the first name from the top for one typed letter, a surname and a whole
// name, beside the walk down the list that it replaces.

#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

#include "doctors/typeahead.h"

namespace {

constexpr int kDoctors = 10000;

const QStringList& names()
{
    static const QStringList list = [] {
        static const char* const last[] = {"AGUILAR", "BALTAZAR",   "CABRERA",    "DELA PAZ", "ESTRADA", "FAJARDO",
                                           "GALVEZ",  "HERNANDO",   "IBARRA",     "JAVIER",   "LACSON",  "MAGBANUA",
                                           "NAVARRO", "OCAMPO",     "PANGANIBAN", "QUIMPO",   "SALAZAR", "TOLENTINO",
                                           "UMALI",   "VILLANUEVA", "YAMBAO",     "ZAMORA"};
        static const char* const first[] = {"ANTONIO",  "BEATRIZ",  "CARMELO", "DOLORES",  "EDUARDO", "FELICIDAD",
                                            "GREGORIO", "HERMINIA", "IGNACIO", "JOSEFINA", "LEANDRO", "MILAGROS"};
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

}  // namespace

BENCHMARK_MAIN();
