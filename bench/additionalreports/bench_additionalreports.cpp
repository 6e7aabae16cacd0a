// The heaviest of the hub's reports on the hospital-sized folder: the schedule of receivables of
// a month of discharges, each with its charges, credits and balance summed from both ledgers,
// grouped by payer, and the per-patient schedule, whose procedure gathers the month first. Each
// from its query to the first page on the screen and to the whole PDF, at the receivables' goals.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QApplication>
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
#include "reporttimes.h"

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

// From the query to the first page on the screen.
void BM_ScheduleFirstPage(benchmark::State& state)
{
    const QStringList p = period();
    auto r = schedule(QStringLiteral("ReceivableSchedule.rpt"), {p[0], p[1], QStringLiteral("BENCH"), QString()});
    reporttimes::Viewer viewer;
    int pages = 0;
    for (auto _ : state)
        pages = viewer.showFirstPage(r);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ScheduleFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the query to the whole report written to PDF.
void BM_ScheduleToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("schedule.pdf"));
    const QStringList p = period();
    auto r = schedule(QStringLiteral("ReceivableSchedule.rpt"), {p[0], p[1], QStringLiteral("BENCH"), QString()});
    int pages = 0;
    for (auto _ : state)
        pages = reporttimes::writeWholePdf(r, pdf);
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(QFile(pdf).size()) / 1024.0;
}
BENCHMARK(BM_ScheduleToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The per-patient schedule: its procedure gathers the month, then the layout reads what it gathered.
std::shared_ptr<report::Report> perPatientSchedule(const QStringList& p)
{
    connection().Call(QStringLiteral("BILLING..sp_ORVA_Load_ReceivableSchedule_Cutoff_CurrentDischarged"),
                      {p[0], p[1], p[1], QStringLiteral("1002")});
    return schedule(QStringLiteral("ReceivableSchedule_Patient.rpt"),
                    {p[0], p[1], p[1], QStringLiteral("1002"), QStringLiteral("BENCH"), QString()});
}

void BM_PerPatientScheduleFirstPage(benchmark::State& state)
{
    const QStringList p = period();
    reporttimes::Viewer viewer;
    int pages = 0;
    for (auto _ : state) {
        auto r = perPatientSchedule(p);
        pages = viewer.showFirstPage(r);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PerPatientScheduleFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PerPatientScheduleToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("perpatient.pdf"));
    const QStringList p = period();
    int pages = 0;
    for (auto _ : state) {
        auto r = perPatientSchedule(p);
        pages = reporttimes::writeWholePdf(r, pdf);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PerPatientScheduleToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The hub's reports are held to the receivables' goals.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const double ms = run.GetAdjustedRealTime();
            const double pages = run.counters.at("pages").value;
            if (name == "BM_ScheduleFirstPage")
                reporttimes::recordFirstPage(QStringLiteral("month's receivable schedule"), ms, pages);
            else if (name == "BM_ScheduleToPdf")
                reporttimes::recordWholePdf(QStringLiteral("month's receivable schedule"), ms, pages);
            else if (name == "BM_PerPatientScheduleFirstPage")
                reporttimes::recordFirstPage(QStringLiteral("month's per-patient schedule"), ms, pages);
            else if (name == "BM_PerPatientScheduleToPdf")
                reporttimes::recordWholePdf(QStringLiteral("month's per-patient schedule"), ms, pages);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
