// The receivable reports on the hospital-sized folder (`make bench-data`): the aging of a month of
// every account and of the largest company over every year, the statement of that company, the
// posted transactions, the overall collection and the daily charges of a month, the unpaid bills
// of that company, the doctors' fees posted in a month and remitted on a day, the promissory notes
// of a month and all of them, every lump-sum payment and the doctors' charges of a month; the
// collectors' areas of a month's discharges; the doctors' receivable, aging and referral reports
// of a month, a month's referral document and its ER and OB share statements; the fee register of
// half a month and of a cashier's month, and the doctors' fee reports of a month and of one
// doctor's every year. Each from its query to the first page on the screen and to the whole PDF;
// and the plan of each query.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <memory>

#include "benchfolder.h"
#include "goals.h"
#include "plancheck.h"
#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/report.h"
#include "reporttimes.h"

namespace {

db::Connection gConnection;

// The company of the folder with the most receivables (5,000).
const QString kLargeCompany = QStringLiteral("C0000");

struct Case {
    const char* label;
    const char* file;
    QVariantList values;
};

const Case kCases[] = {
    {"aging, every account, one month",
     "Aging_Ver2.rpt",
     {"03/01/2020", "03/31/2020 23:59:59.99", "Demo Address", "", "", "1", "0", "0"}},
    {"aging, the large company, every year",
     "Aging_Ver2.rpt",
     {"01/01/2012", "12/31/2025 23:59:59.99", "Demo Address", kLargeCompany, "", "1", "0", "0"}},
    {"statement of the large company, every year",
     "OverAllStatementOfAccount.rpt",
     {kLargeCompany, "Demo Address", "01/01/2012", "12/31/2025", "SIGNATORY", "TITLE", "COMPANY", "ADDRESS", "A",
      "HOSPITAL"}},
    {"posted transactions, every department, one month",
     "PostedTransactions.rpt",
     {"03/01/2020", "03/31/2020", "", "", "A", "Demo Address", ""}},
    {"overall collection with fees, one month",
     "OverAllCollection.rpt",
     {"03/01/2020", "03/31/2020", "1", "HOSPITAL", "Demo Address", "2"}},
    {"daily charges, every account, one month",
     "DailyOPDCharges.rpt",
     {"", "Demo Address", "", "", "", "", "03/01/2020", "03/31/2020", "A", ""}},
    {"unpaid bills of the large company, every year",
     "UnpaidBills_byPeriod.rpt",
     {"01/01/2012", "12/31/2025", kLargeCompany, "Demo Address", "COMPANY", "USER", "HEAD", "01/01/2012"}},
    {"doctors' fees posted by card, one month",
     "rptDoctorsReport_AR_POSTED_Details.rpt",
     {"03/01/2020", "03/31/2020", "", "COMPANY", "0", "Demo Address", "USER", "", "", "A", "CC", "TITLE"}},
    {"doctors' fees remitted on one day",
     "rptDoctorsReport_Acctng_Consolidated_Details.rpt",
     {"03/20/2020", "COMPANY", "", "03/01/2020", "03/31/2020"}},
    {"promissory notes of one month", "ListOfPromisory.rpt", {"03/01/2020", "03/31/2020", "", "Demo Address", ""}},
    {"every promissory note", "ListOfPromisory.rpt", {"03/01/2020", "03/31/2020", "", "Demo Address", "Y"}},
    {"every lump-sum payment", "ListOfLumpsumPayments.rpt", {"A", "A", "Demo Address"}},
    {"doctors' charges of every doctor, one month",
     "DoctorsReportDetailed.rpt",
     {"", "03/01/2020", "03/31/2020", "HOSPITAL", "Demo Address", "", "", "0"}},
    {"collectors' areas, every zone, one month",
     "CollectorsAssignedArea.rpt",
     {"03/01/2020", "03/31/2020", "", "0", "Demo Address"}},
    {"collectors' areas, one zone, one month",
     "CollectorsAssignedArea.rpt",
     {"03/01/2020", "03/31/2020", "Z007", "0", "Demo Address"}},
    {"doctors' receivable summary, one month",
     "DoctorOutstandingBalanceSummary.rpt",
     {"03/01/2020", "03/31/2020", "[ALL]"}},
    {"doctors' receivable detailed, one month",
     "DoctorOutstandingBalanceDetailed.rpt",
     {"03/01/2020", "03/31/2020", "[ALL]"}},
    {"doctors' aging with invoice number, one month",
     "AgingWAdd_Ver2_ByDrcrDate.rpt",
     {"03/01/2020", "03/31/2020", "Demo Address", "", "", "", "0"}},
    {"doctors' aging by discharge date, one month",
     "AgingWAdd_Ver2_New.rpt",
     {"03/01/2020", "03/31/2020", "Demo Address", "", "", "", "0"}},
    {"referral discounts of one month",
     "DoctorsReferralDiscountReportSummary.rpt",
     {"03/01/2020", "03/31/2020", "", "1"}},
    // Document 99 is March 2020's.
    {"referral document of one month, by number",
     "DoctorsReferralDiscountReportDetailed.rpt",
     {"03/01/2020", "03/31/2020", "99", ""}},
    {"referral document of one month, by its period",
     "DoctorsReferralDiscountReportDetailed.rpt",
     {"03/01/2020", "03/31/2020", "", ""}},
    // Statement 99 of each kind holds March 2020's charges.
    {"ER share statement of one month", "ERShare.rpt", {"00000099", "Demo Address", "03/01/2020", "03/31/2020", "ALL"}},
    {"OB share statement of one month", "OBShare.rpt", {"00000099", "Demo Address", "03/01/2020", "03/31/2020", "ALL"}},
    {"fee register, every cashier, half a month",
     "MedicalFeeCollection.rpt",
     {"03/01/2020", "03/15/2020", "Demo Address", "HEAD", "TITLE", "COLLECTION HEAD", "TITLE", "ALL", "ALL USERS",
      "00000687", ""}},
    {"fee register, one cashier, one month",
     "MedicalFeeCollection.rpt",
     {"03/01/2020", "03/31/2020", "Demo Address", "HEAD", "TITLE", "COLLECTION HEAD", "TITLE", "2003", "CASHIER",
      "00000690", ""}},
    {"doctors' report of every doctor, one month",
     "DoctorsReport.rpt",
     {"", "03/01/2020", "03/31/2020", "HOSPITAL", "Demo Address"}},
    {"doctors' report with balances, every doctor, one month",
     "DoctorsReport_WBalances.rpt",
     {"", "03/01/2020", "03/31/2020", "HOSPITAL", "Demo Address"}},
    {"doctors' charges with balances, every doctor, one month",
     "DoctorsReportDetailed_WBalances.rpt",
     {"", "03/01/2020", "03/31/2020", "HOSPITAL", "Demo Address"}},
    {"outstanding doctors' charges, every doctor, one month",
     "DoctorsPayment.rpt",
     {"", "03/01/2020", "03/31/2020", "2", "", ""}},
    {"doctors' fee receivable aging, every doctor, one month",
     "PFARReportVer2.rpt",
     {"03/01/2020", "03/31/2020", "", "", "HOSPITAL", "Demo Address"}},
    {"fee ledger of one doctor's patients, every year",
     "DoctorsPFAccountLedger.rpt",
     {"151", "01/01/2012", "12/31/2025", "", ""}},
};

// The source that keeps the last query it ran, for its plan.
class RecordingSource : public report::DataSource {
public:
    report::RowSet fetch(const report::Query& query) override
    {
        last = query;
        QElapsedTimer clock;
        clock.start();
        report::RowSet rows = m_inner.fetch(query);
        fetchMs += double(clock.nsecsElapsed()) / 1e6;
        return rows;
    }
    double fetchMs = 0;  // every fetch's, summed
    report::Query last;

private:
    report::ConnectionDataSource m_inner{gConnection};
};

std::shared_ptr<report::Report> open(const Case& c, std::shared_ptr<RecordingSource> source)
{
    auto r = report::Report::OpenReport(QStringLiteral(ORVA_SOURCE_DIR "/layouts/REPORTS_DEFAULT/")
                                        + QLatin1String(c.file));
    r->setDataSource(std::move(source));
    r->setEnableParameterPrompting(false);
    int i = 0;
    for (auto& field : r->ParameterFields())
        if (i < c.values.size())
            field.AddCurrentValue(c.values[i++]);
    return r;
}

// From the query to the first page on the screen.
void BM_FirstPage(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    auto source = std::make_shared<RecordingSource>();
    auto r = open(c, source);
    reporttimes::Viewer viewer;
    int pages = 0;
    for (auto _ : state)
        pages = viewer.showFirstPage(r);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FirstPage)->DenseRange(0, int(std::size(kCases)) - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the query to the whole report written to PDF.
void BM_WholePdf(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    QTemporaryDir dir;
    auto source = std::make_shared<RecordingSource>();
    auto r = open(c, source);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    reporttimes::PdfSplit split;
    for (auto _ : state)
        pages = reporttimes::writeWholePdf(r, pdf, &split);
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    // Each run's split: the rows read, the fill and layout, and the drawing to the file.
    state.counters["query_ms"] = benchmark::Counter(source->fetchMs, benchmark::Counter::kAvgIterations);
    state.counters["layout_ms"] = benchmark::Counter(split.laidOutMs - source->fetchMs,
                                                     benchmark::Counter::kAvgIterations);
    state.counters["pdf_ms"] = benchmark::Counter(split.drawnMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholePdf)->DenseRange(0, int(std::size(kCases)) - 1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The OS's cached pages of the folder's files dropped, as after a night: the first report of the
// day reads the folder from disk. Written pages go to disk first, since only clean ones can go.
void dropFolderCache(const QString& folder)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        const int fd = ::open(QFile::encodeName(file.filePath()).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// The aging of the largest company over every year as the first report of the day: a workstation
// just logged in (a connection of its own, nothing in its cache) on a folder the OS holds nothing of.
void BM_AgingFirstOfTheDay(benchmark::State& state)
{
    const Case& c = kCases[1];
    state.SetLabel(c.label);
    reporttimes::Viewer viewer;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Connection connection = benchfolder::open();
        dropFolderCache(benchfolder::folder());
        auto r = report::Report::OpenReport(QStringLiteral(ORVA_SOURCE_DIR "/layouts/REPORTS_DEFAULT/")
                                            + QLatin1String(c.file));
        r->setDataSource(std::make_shared<report::ConnectionDataSource>(connection));
        r->setEnableParameterPrompting(false);
        int i = 0;
        for (auto& field : r->ParameterFields())
            if (i < c.values.size())
                field.AddCurrentValue(c.values[i++]);
        state.ResumeTiming();
        // A query that outlasts the connection's time limit fails the clerk's report as it fails here.
        try {
            pages = viewer.showFirstPage(r);
        } catch (const db::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            benchgoals::record(QStringLiteral("%1, first report of the day: first page shown <= 1 s").arg(c.label),
                               e.Description(), false);
            break;
        }
        state.PauseTiming();
        viewer.clear();
        r.reset();
        connection.Close();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_AgingFirstOfTheDay)->Unit(benchmark::kMillisecond)->Iterations(3);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const QString label = QString::fromStdString(run.report_label);
            const double ms = run.GetAdjustedRealTime();
            const double pages = run.counters.at("pages").value;
            if (name == "BM_FirstPage")
                reporttimes::recordFirstPage(label, ms, pages);
            else if (name == "BM_WholePdf")
                reporttimes::recordWholePdf(label, ms, pages);
            else if (name == "BM_AgingFirstOfTheDay")
                reporttimes::recordFirstPage(label + QStringLiteral(", first report of the day"), ms, pages);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The plan of each case's query, with every full scan of a growing table named.
void printPlans()
{
    auto& backend = dynamic_cast<db::EmbeddedBackend&>(gConnection.backend());
    for (const Case& c : kCases) {
        // A case whose query fails says so and leaves the others their plans.
        try {
            auto source = std::make_shared<RecordingSource>();
            auto r = open(c, source);
            r->refresh();
            r->PageCount();
            benchplans::print(benchplans::explain(backend.handle(), QStringLiteral("%1 (%2)").arg(c.label, c.file),
                                                  backend.statementText(source->last.text)));
        } catch (const db::Error& e) {
            std::printf("PLAN %s (%s)\n       failed: %s\n", c.label, c.file, qPrintable(e.Description()));
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        gConnection = benchfolder::open();
        GoalReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printPlans();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    gConnection.Close();
    benchmark::Shutdown();
    return 0;
}
