// The heaviest of the hub's reports on the hospital-sized folder: the schedule of receivables of
// a month of discharges, each with its charges, credits and balance summed from both ledgers,
// grouped by payer. Its first page (the query and the first page laid out) and the whole report
// written to PDF; and the per-patient schedule, whose procedure gathers the month first.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

#include "benchfolder.h"
#include "goals.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/render.h"
#include "platform/reportengine/report.h"

namespace {

db::Connection& connection()
{
    static db::Connection c = benchfolder::open();
    return c;
}

// A month of the bench folder's discharges (about ten thousand).
QStringList period()
{
    return {QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024")};
}

std::shared_ptr<report::Report> schedule(const QString& layout, const QVariantList& params)
{
    report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(connection()));
    auto r = report::Report::OpenReport(QStringLiteral(ORVA_SOURCE_DIR "/layouts/REPORTS_DEFAULT/") + layout);
    for (int i = 0; i < params.size(); ++i)
        r->ParameterFields()[i].AddCurrentValue(params[i]);
    return r;
}

// The viewer shows the first page once the report is filled and laid out.
void BM_ScheduleFirstPage(benchmark::State& state)
{
    const QStringList p = period();
    auto r = schedule(QStringLiteral("ReceivableSchedule.rpt"), {p[0], p[1], QStringLiteral("BENCH"), QString()});
    for (auto _ : state) {
        r->refresh();
        benchmark::DoNotOptimize(r->PageCount());
    }
    state.counters["pages"] = r->PageCount();
}
BENCHMARK(BM_ScheduleFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScheduleToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("schedule.pdf"));
    const QStringList p = period();
    auto r = schedule(QStringLiteral("ReceivableSchedule.rpt"), {p[0], p[1], QStringLiteral("BENCH"), QString()});
    int pages = 0;
    for (auto _ : state) {
        r->refresh();
        r->writeFile(report::kFormatPdf, pdf);
        pages = r->PageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(pdf).size()) / 1024.0;
}
BENCHMARK(BM_ScheduleToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PerPatientScheduleToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("perpatient.pdf"));
    const QStringList p = period();
    for (auto _ : state) {
        connection().Call(QStringLiteral("BILLING..sp_ORVA_Load_ReceivableSchedule_Cutoff_CurrentDischarged"),
                          {p[0], p[1], p[1], QStringLiteral("1002")});
        auto r = schedule(QStringLiteral("ReceivableSchedule_Patient.rpt"),
                          {p[0], p[1], p[1], QStringLiteral("1002"), QStringLiteral("BENCH"), QString()});
        r->writeFile(report::kFormatPdf, pdf);
        state.counters["pages"] = r->PageCount();
    }
}
BENCHMARK(BM_PerPatientScheduleToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double ms = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "BM_ScheduleFirstPage")
                benchgoals::record(QStringLiteral("month's receivable schedule, first page <= 2 s"),
                                   QStringLiteral("%1 ms").arg(ms, 0, 'f', 0), ms <= 2000);
            if (run.run_name.function_name == "BM_ScheduleToPdf")
                benchgoals::record(
                    QStringLiteral("month's receivable schedule to PDF <= 10 s"),
                    QStringLiteral("%1 ms, %2 pages").arg(ms, 0, 'f', 0).arg(run.counters.at("pages").value),
                    ms <= 10000);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    try {
        connection();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
