// What the database layer costs on a look-up the windows make all day: the admissions of one
// hospital number joined to the patient's name, on a hospital-sized table. The same query runs
// through db::Connection (embedded backend), through the bare SQLite C API, and through the ODBC
// backend (QODBC with the SQLite ODBC driver) on the same file; the ratios are printed at the end.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/odbcbackend.h"
#include "platform/db/tsql.h"

#include "goals.h"

#include <algorithm>
#include <chrono>

namespace {

// BM_DatesReadBack reads admissions 00010001 to 00020000, so this must stay large enough for
// kPatients * 3 / 2 to reach 20,000; with no rows in that range it would ask the recordset for row
// -1.
constexpr int kPatients = 100000;
constexpr int kLookups = 4096;

// The bare SQLite variants read the two columns by position, 0 and 1, while the others read them
// by the names IDNum and LastName, so a change to the select list has to be carried into both
// kinds of loop.
const QString kLookupSql = QStringLiteral(
    "Select p.IDNum, m.LastName From Patient_Data..bench_tbPatient p "
    "join Patient_Data..bench_tbMaster m on m.HospNum = p.HospNum where p.HospNum = ?");

// The ODBC driver opens the data folder's one file on its own, where the tables are in `main`.
const QString kOdbcLookupSql = QStringLiteral("Select p.IDNum, m.LastName From bench_tbPatient p "
                                              "join bench_tbMaster m on m.HospNum = p.HospNum where p.HospNum = ?");

// Members are destroyed in reverse order: the connection first, then this hold on the backend, and
// last the temporary folder, whose destructor deletes the files. Moving dir below the others would
// delete the folder while they still hold its database.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<db::EmbeddedBackend> backend;
    db::Connection connection;
    std::vector<QString> hospNums;  // the look-ups, in the order every benchmark makes them
    qint64 admissions = 0;
    double buildSeconds = 0;
};

// Google Benchmark hands its functions nothing but a State, so they reach the fixture through this
// pointer. main sets it once the tables are built and clears it after the last run.
Fixture* gFixture = nullptr;

// 100,000 patients; every patient one admission and every second one a re-admission (150,000),
// all in one transaction. Names are invented.
void buildDatabase(Fixture& f)
{
    QElapsedTimer timer;
    timer.start();
    f.backend = db::EmbeddedBackend::open(f.dir.path(), QString());
    f.connection = db::Connection(f.backend);
    f.backend->beginTransaction();
    f.backend->executeNative(QStringLiteral(
        "CREATE TABLE Patient_Data.bench_tbMaster (HospNum TEXT PRIMARY KEY, LastName TEXT, FirstName TEXT, "
        "MiddleName TEXT, BirthDate DATE, Sex TEXT);"
        "CREATE TABLE Patient_Data.bench_tbPatient (IDNum TEXT PRIMARY KEY, HospNum TEXT NOT NULL, AdmDate DATETIME, "
        "DcrDate DATETIME, AccountNum TEXT, RoomID TEXT);"));
    // The recursive query counts i from 1 to kPatients and derives each column from i alone, so
    // every build gives the same rows. For i = 1 the surname number is 7919 % 5003 = 2916, giving
    // Lastname2916, and the birth date is 37 days after 1940-01-01, which is 1940-02-07.
    f.backend->executeNative(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
            "INSERT INTO Patient_Data.bench_tbMaster "
            "SELECT printf('%07d', i), printf('Lastname%04d', (i * 7919) % 5003), printf('Firstname%03d', i % 701), "
            "printf('M%02d', i % 97), date('1940-01-01', '+' || ((i * 37) % 29000) || ' days'), "
            "CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END FROM n"),
        {kPatients});
    // Rows up to ?2 give each patient a first admission; the rows after it go to the even hospital
    // numbers. Row 100001 belongs to patient 0000002 and row 150000 to patient 0100000, so an even
    // number has two admissions and an odd one has one. Discharge falls 0 to 8 days after
    // admission, from i % 9.
    f.backend->executeNative(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                       "INSERT INTO Patient_Data.bench_tbPatient "
                       "SELECT printf('%08d', i), printf('%07d', CASE WHEN i <= ?2 THEN i ELSE (i - ?2) * 2 END), "
                       "datetime('2015-01-01 08:00:00', '+' || (i % 3650) || ' days'), "
                       "datetime('2015-01-01 08:00:00', '+' || (i % 3650 + i % 9) || ' days'), "
                       "printf('A%07d', i), printf('R%03d', i % 450) FROM n"),
        {kPatients * 3 / 2, kPatients});
    // Made after the rows are in, so the index is built once instead of being kept up through
    // 150,000 inserts. HospNum is not the key of this table, and without the index a look-up by it
    // would have to scan the admissions.
    f.backend->executeNative(
        QStringLiteral("CREATE INDEX Patient_Data.bench_ixPatientHospNum ON bench_tbPatient (HospNum)"));
    f.backend->commitTransaction();
    // Run when the tables are full and the index exists, so that the statistics SQLite's planner
    // uses to order the join describe the real row counts.
    f.backend->executeNative(QStringLiteral("ANALYZE"));
    f.admissions = f.backend->executeNative(QStringLiteral("SELECT count(*) AS n FROM Patient_Data.bench_tbPatient"))
                       .Fields(QStringLiteral("n"))
                       .toLongLong();

    // A fixed seed gives the same look-ups in each run of the program, so figures from two runs
    // compare the same work. The arithmetic is unsigned, so it wraps at 32 bits by definition and
    // needs no guard.
    quint32 seed = 12345;
    f.hospNums.reserve(kLookups);
    for (int i = 0; i < kLookups; ++i) {
        // The first step turns 12345 into 3554416254; its remainder by 100,000 is 16254, and
        // adding 1 gives hospital number 0016255. The range is therefore 1 to kPatients, so each
        // look-up has at least one admission to find. Numbers may repeat.
        seed = seed * 1103515245u + 12345u;
        // Padded to seven digits to match the printf('%07d') of the inserts; the column is text,
        // so an unpadded 16255 would match nothing.
        f.hospNums.push_back(QStringLiteral("%1").arg(int(seed % kPatients) + 1, 7, 10, QLatin1Char('0')));
    }
    f.buildSeconds = double(timer.nsecsElapsed()) / 1e9;
}

void BM_ConnectionExecute(benchmark::State& state)
{
    Fixture& f = *gFixture;
    size_t i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset rs = f.connection.Execute(kLookupSql, {f.hospNums[i++ % f.hospNums.size()]});
        for (; !rs.Eof(); rs.MoveNext()) {
            // Both values are fetched by name and kept from the optimizer, so that the cost of
            // reading a row counts along with the cost of the query.
            benchmark::DoNotOptimize(rs.Fields(QStringLiteral("IDNum")).Value());
            benchmark::DoNotOptimize(rs.Fields(QStringLiteral("LastName")).Value());
            ++rows;
        }
    }
    // Near 1.5 when the look-ups spread evenly over odd and even patients. A very different figure
    // in one variant would mean that it is not doing the same work as the others.
    state.counters["rows/lookup"] = double(rows) / double(state.iterations());
}

// Works on the backend's own handle, so both variants share one SQLite connection and its page
// cache. The statement is prepared once, outside the timed loop; each pass pays for the reset, the
// bind, the steps and the conversion to QVariant.
void BM_BareSqlite(benchmark::State& state)
{
    Fixture& f = *gFixture;
    sqlite3* handle = f.backend->handle();
    const QByteArray sql =
        db::EmbeddedBackend::oneFileText(db::tsql::rewrite(kLookupSql)).toUtf8();  // the very text the backend runs
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(handle));
        return;
    }
    size_t i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QByteArray hospNum = f.hospNums[i++ % f.hospNums.size()].toUtf8();
        // SQLite refuses to bind to a statement that has been stepped and not reset, so this comes
        // before the bind. On the first pass it has no effect.
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, hospNum.constData(), int(hospNum.size()), SQLITE_TRANSIENT);
        std::vector<QVariant> values;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 2; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // The length is asked for after sqlite3_column_text, so it is the byte count of
                // the UTF-8 form. fromUtf8 copies the bytes, which is needed because SQLite's
                // pointer does not outlast the next step.
                values.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)));
            }
            ++rows;
        }
        benchmark::DoNotOptimize(values.data());
    }
    // A prepared statement belongs to the connection, and sqlite3_close will not close a handle
    // that still has one open.
    sqlite3_finalize(stmt);
    state.counters["rows/lookup"] = double(rows) / double(state.iterations());
}

// Opens the file a second time through the driver, which works because buildDatabase has already
// committed. Where the driver cannot be opened the benchmark is skipped with a message, and main
// then leaves out its ratio line.
void BM_OdbcBackend(benchmark::State& state)
{
    Fixture& f = *gFixture;
    std::shared_ptr<db::OdbcBackend> odbc;
    try {
        db::OdbcSettings settings;
        settings.connectionString =
            QStringLiteral("DRIVER=SQLite3;Database=%1;")
                .arg(QDir(f.backend->folder()).filePath(db::EmbeddedBackend::fileNameOf(QStringLiteral("Default"))));
        odbc = db::OdbcBackend::open(settings, QString());
    } catch (const db::Error& e) {
        state.SkipWithError(qPrintable(QStringLiteral("SQLite ODBC driver unavailable: ") + e.Description()));
        return;
    }
    size_t i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset rs = odbc->execute(kOdbcLookupSql, {f.hospNums[i++ % f.hospNums.size()]});
        for (; !rs.Eof(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs.Fields(QStringLiteral("IDNum")).Value());
            benchmark::DoNotOptimize(rs.Fields(QStringLiteral("LastName")).Value());
            ++rows;
        }
    }
    state.counters["rows/lookup"] = double(rows) / double(state.iterations());
}

// The two variants alternated within each round (and which goes first alternates too), so that a
// burst of other work on the machine weighs on both alike: each round gives one ratio, and the
// median of the rounds is the figure.
std::vector<double> gRoundRatios;

void BM_ConnectionAgainstBareAlternated(benchmark::State& state)
{
    Fixture& f = *gFixture;
    // Sixteen rounds of 256 go through the 4096 look-ups once, so the 200 rounds pass over the
    // list twelve and a half times.
    constexpr int kPerRound = 256;
    sqlite3* handle = f.backend->handle();
    const QByteArray sql =
        db::EmbeddedBackend::oneFileText(db::tsql::rewrite(kLookupSql)).toUtf8();  // the very text the backend runs
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(handle));
        return;
    }
    // Both lambdas take the same starting place, so within a round they look up the same 256
    // patients, and the ratio compares equal work.
    auto viaConnection = [&](size_t from) {
        for (int k = 0; k < kPerRound; ++k) {
            db::Recordset rs = f.connection.Execute(kLookupSql, {f.hospNums[(from + size_t(k)) % f.hospNums.size()]});
            for (; !rs.Eof(); rs.MoveNext()) {
                benchmark::DoNotOptimize(rs.Fields(QStringLiteral("IDNum")).Value());
                benchmark::DoNotOptimize(rs.Fields(QStringLiteral("LastName")).Value());
            }
        }
    };
    auto viaBare = [&](size_t from) {
        for (int k = 0; k < kPerRound; ++k) {
            const QByteArray hospNum = f.hospNums[(from + size_t(k)) % f.hospNums.size()].toUtf8();
            sqlite3_reset(stmt);
            sqlite3_bind_text(stmt, 1, hospNum.constData(), int(hospNum.size()), SQLITE_TRANSIENT);
            std::vector<QVariant> values;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < 2; ++c) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    values.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)));
                }
            }
            benchmark::DoNotOptimize(values.data());
        }
    };
    using Clock = std::chrono::steady_clock;
    size_t from = 0;
    bool connectionFirst = true;
    for (auto _ : state) {
        double connectionNs = 0, bareNs = 0;
        for (int half = 0; half < 2; ++half) {
            // With connectionFirst true, half 0 runs the connection and half 1 the bare API; with
            // it false, half 0 gives true == false, so the bare API runs first. Either way each
            // variant runs exactly once a round.
            const bool connection = (half == 0) == connectionFirst;
            const auto t0 = Clock::now();
            connection ? viaConnection(from) : viaBare(from);
            const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
            (connection ? connectionNs : bareNs) = ns;
        }
        from += kPerRound;
        connectionFirst = !connectionFirst;
        gRoundRatios.push_back(connectionNs / bareNs);
    }
    sqlite3_finalize(stmt);
}
// A fixed iteration count avoids the library's trial runs, which would add their own rounds to
// gRoundRatios.
BENCHMARK(BM_ConnectionAgainstBareAlternated)->Iterations(200)->Unit(benchmark::kMillisecond);

// A listing's worth of stored date-times read back as dates: 10,000 admissions, two each.
void BM_DatesReadBack(benchmark::State& state)
{
    Fixture& f = *gFixture;
    // The comparison is between texts, and it selects the right range only because each IDNum is
    // padded to eight digits.
    const QString sql = QStringLiteral(
        "Select IDNum, AdmDate, DcrDate From Patient_Data..bench_tbPatient where IDNum between ? and ?");
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset rs = f.connection.Execute(sql, {QStringLiteral("00010001"), QStringLiteral("00020000")});
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rs.row(rows - 1).value(1));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DatesReadBack)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);

// Other work on the machine disturbs single runs; the median of five is what the ratios use.
BENCHMARK(BM_ConnectionExecute)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
// The time kept for a run is expressed in that benchmark's unit, so the benchmarks that main
// divides by one another must share the same one.
BENCHMARK(BM_BareSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_OdbcBackend)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// Keeps each benchmark's median time per look-up (all in microseconds), for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The default options include colour, which is dropped when the output goes to a file or a
    // pipe.
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    { }
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.error_occurred)
                continue;
            // This is the bare function name, without suffixes such as the repetition count, so
            // timeOf can be asked for plain names.
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !medians.count(name))
                single[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(reports);
    }
    // Prefers the median of the repetitions and falls back on a single run. Zero means that the
    // benchmark was filtered out or failed; callers test for it before dividing.
    double timeOf(const std::string& name) const
    {
        if (auto it = medians.find(name); it != medians.end())
            return it->second;
        auto it = single.find(name);
        return it == single.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, double> single;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // QtSql loads its ODBC driver as a plugin
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    Fixture fixture;
    try {
        buildDatabase(fixture);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "Could not build the benchmark database: %s\n", qPrintable(e.Description()));
        return 1;
    }
    gFixture = &fixture;
    std::printf("Benchmark database: %d patients, %lld admissions, built in %.2f s\n", kPatients,
                static_cast<long long>(fixture.admissions), fixture.buildSeconds);
    std::fflush(stdout);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double bare = reporter.timeOf("BM_BareSqlite");
    if (bare > 0) {
        for (const auto& [name, label] : {std::pair<std::string, const char*>{"BM_ConnectionExecute", "Connection"},
                                          std::pair<std::string, const char*>{"BM_OdbcBackend", "ODBC backend"}}) {
            const double t = reporter.timeOf(name);
            if (t > 0)
                std::printf("%s/bare SQLite time ratio: %.2f\n", label, t / bare);
        }
    }
    if (!gRoundRatios.empty()) {
        std::sort(gRoundRatios.begin(), gRoundRatios.end());
        // For an even count this is the upper of the two middle values: index 100 of 200 sorted
        // ratios.
        const double median = gRoundRatios[gRoundRatios.size() / 2];
        std::printf(
            "Connection/bare SQLite, alternated within each round: median %.3f over %zu rounds (%.3f to %.3f)\n",
            median, gRoundRatios.size(), gRoundRatios.front(), gRoundRatios.back());
        // The goal is judged on the unrounded median, so 1.2003 is recorded as 1.200x and still
        // misses it.
        benchgoals::record(QStringLiteral("Connection::Execute against bare SQLite <= 1.2x (alternated)"),
                           QStringLiteral("%1x").arg(median, 0, 'f', 3), median <= 1.2);
    }
    gFixture = nullptr;
    fixture.connection.Close();
    benchmark::Shutdown();
    return 0;
}
