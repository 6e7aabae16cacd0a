// How fast the report engine lays out and writes a long statement, and how much memory it holds.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "goals.h"
#include "platform/db/currency.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/render.h"
#include "platform/reportengine/report.h"
#include "reporttimes.h"

namespace {

using db::Currency;

// A statement of account: headings on every page, lines grouped by department with subtotals,
// a running balance, totals and "Page N of M".
const char* const kStatement = R"json({
  "page": {"size": "A4", "margins": {"left": 36, "top": 36, "right": 36, "bottom": 36}},
  "font": {"family": "Arial", "size": 8},
  "title": "HOSPITAL NAME", "subTitle": "Hospital Address",
  "parameters": [{"name": "IDNum"}],
  "tables": [{"name": "Ledger", "location": "Billing.dbo.tbLedger"}],
  "query": {"sql": "select * from {table:Ledger} where IDNum = {?IDNum}"},
  "reportHeader": [{"height": 50, "elements": [
    {"text": "{Title}", "x": 0, "y": 0, "width": 523, "height": 16, "align": "center", "size": 12, "bold": true},
    {"text": "{SubTitle}", "x": 0, "y": 16, "width": 523, "height": 12, "align": "center"},
    {"text": "STATEMENT OF ACCOUNT", "x": 0, "y": 32, "width": 523, "height": 16, "align": "center", "bold": true}]}],
  "pageHeader": [{"height": 18, "elements": [
    {"text": "Date", "x": 0, "y": 2, "width": 60, "height": 14, "bold": true, "border": "bottom"},
    {"text": "Ref. No.", "x": 60, "y": 2, "width": 60, "height": 14, "bold": true, "border": "bottom"},
    {"text": "Description", "x": 120, "y": 2, "width": 163, "height": 14, "bold": true, "border": "bottom"},
    {"text": "Debit", "x": 283, "y": 2, "width": 80, "height": 14, "bold": true, "align": "right", "border": "bottom"},
    {"text": "Credit", "x": 363, "y": 2, "width": 80, "height": 14, "bold": true, "align": "right", "border": "bottom"},
    {"text": "Balance", "x": 443, "y": 2, "width": 80, "height": 14, "bold": true, "align": "right", "border": "bottom"}]}],
  "groups": [{"field": "Department", "repeatHeader": true,
    "header": [{"height": 15, "elements": [{"field": "Department", "x": 0, "y": 2, "width": 300, "height": 12, "bold": true}]}],
    "footer": [{"height": 18, "elements": [
      {"text": "Total {Department}", "x": 120, "y": 2, "width": 163, "height": 12},
      {"sum": "Debit", "scope": "Department", "x": 283, "y": 2, "width": 80, "height": 12, "format": "#,##0.00", "border": "top"},
      {"sum": "Credit", "scope": "Department", "x": 363, "y": 2, "width": 80, "height": 12, "format": "#,##0.00", "border": "top"}]}]}],
  "details": [{"height": 13, "elements": [
    {"field": "TransDate", "x": 0, "width": 60, "format": "mm/dd/yyyy"},
    {"field": "RefNum", "x": 60, "width": 60},
    {"field": "Description", "x": 120, "width": 163},
    {"field": "Debit", "x": 283, "width": 80, "align": "right", "format": "#,##0.00;(#,##0.00);\" \""},
    {"field": "Credit", "x": 363, "width": 80, "align": "right", "format": "#,##0.00;(#,##0.00);\" \""},
    {"sum": "Amount", "running": true, "x": 443, "width": 80, "format": "#,##0.00;(#,##0.00)"}]}],
  "reportFooter": [{"height": 26, "elements": [
    {"text": "TOTAL", "x": 120, "y": 6, "width": 163, "height": 14, "bold": true},
    {"sum": "Debit", "x": 283, "y": 6, "width": 80, "height": 14, "format": "#,##0.00", "bold": true},
    {"sum": "Credit", "x": 363, "y": 6, "width": 80, "height": 14, "format": "#,##0.00", "bold": true}]}],
  "pageFooter": [{"height": 16, "elements": [
    {"line": true, "x": 0, "y": 1, "width": 523, "height": 0},
    {"text": "Page {PageNumber} of {TotalPages}", "x": 323, "y": 3, "width": 200, "height": 12, "align": "right"}]}]
})json";

// Every value is worked out from the row number i, so each run gets the same rows. Every ninth row
// (i = 8, 17, 26) is a payment and the others are charges, so a row never carries both a debit and
// a credit.
report::RowSet ledger(int count)
{
    // Indexed by i % 4 below, so the divisor and the length of this array must change together.
    // Neighbouring rows never share a department, and each department gets a quarter of the 10,000
    // rows.
    static const char* departments[] = {"Laboratory", "Pharmacy", "Radiology", "Room and Board"};
    report::RowSet rows;
    // The order must be that of the values appended below, and the names are the ones the fields
    // and sums of kStatement refer to.
    rows.columns = {"TransDate", "RefNum", "Department", "Description", "Debit", "Credit", "Amount"};
    rows.rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const bool credit = i % 9 == 8;
        // A whole multiple of 10,000 raw units from 25 to 924, plus 2,500 for each step of i % 4.
        // Row 1 gives 10000 * (25 + 37) + 2500 = 622,500 raw; at row 25 the product 925 wraps to
        // 25, giving 502,500.
        const Currency debit = credit ? Currency()
                                      : Currency::fromRaw(10000LL * (25 + (i * 37) % 900) + 2500 * (i % 4));
        const Currency paid = credit ? Currency::fromUnits(500) : Currency();
        // Forty rows share a date, so 10,000 rows cover 250 days. Amount is the debit less the
        // payment, which the layout sums as its running balance: row 8 is CS100008, Laboratory,
        // credit 500, Amount -500.
        rows.rows.append({QDate(2024, 1, 2).addDays(i / 40), QStringLiteral("CS%1").arg(100000 + i),
                          QString::fromLatin1(departments[i % 4]), QStringLiteral("Charge line %1").arg(i),
                          QVariant::fromValue(debit), QVariant::fromValue(paid), QVariant::fromValue(debit - paid)});
    }
    return rows;
}

// The rows are generated and the layout parsed here, before the caller's timing loop, so neither
// cost enters the figures.
std::shared_ptr<report::Report> statement(int rows)
{
    auto r = std::make_shared<report::Report>(report::parseLayout(kStatement, QStringLiteral("rptStatement.rpt")));
    r->setDataSource(std::make_shared<report::MemoryDataSource>(ledger(rows)));
    r->setEnableParameterPrompting(false);
    // Fills IDNum, the only parameter kStatement declares. Index 0 needs that declaration to stay
    // first in the list.
    r->ParameterFields()[0].AddCurrentValue(QStringLiteral("0001234"));
    return r;
}

// The process's peak resident memory so far, in kilobytes.
double peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // The result is 0 where the file cannot be opened, as it is when no VmHWM line is found.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // From a line such as "VmHWM:   123456 kB", mid(6) cuts the label, trimmed() the blanks, and
    // the part before the next space is the number 123456.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// The whole road: query rows, fill, lay out and write the PDF.
void BM_StatementToPdf(benchmark::State& state)
{
    // The directory and the PDF in it are deleted when this object goes out of scope, so the
    // file's size has to be read before the function ends.
    QTemporaryDir dir;
    auto r = statement(int(state.range(0)));
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Refreshing inside the loop makes each iteration start again from the query. Without it,
        // later iterations could reuse the laid-out pages, which is what BM_StatementPdfStage
        // measures.
        r->refresh();
        r->writeFile(report::kFormatPdf, pdf);
        pages = r->PageCount();
    }
    state.counters["pages"] = pages;
    // The counter is given the pages of all iterations together and the library divides it by the
    // measured time: 250 pages in 4 iterations over 2 seconds make 500 pages/s. As UseRealTime is
    // not set, that time is CPU time.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["pdf_kb"] = double(QFile(pdf).size()) / 1024.0;
    // The peak belongs to the whole process and never falls. This benchmark is registered first,
    // so in the usual order its figure is not raised by the benchmarks after it.
    state.counters["peak_rss_kb"] = peakResidentKb();
}

// The goals of the 10,000-line statement to PDF and to its first page, from the reporter's figures.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Each pass picks its runs by function name, which leaves out the "/10000" of the argument.
    // BM_StatementLayout is matched by none of them: it is printed but has no goal.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_name.function_name != "BM_StatementToPdf")
                continue;
            // at() throws when a counter is missing, so these names must stay the ones the
            // benchmark sets. Failed runs are skipped first, since they may have stopped before
            // setting them.
            const double rate = run.counters.at("pages_per_s").value;
            const double peakMb = run.counters.at("peak_rss_kb").value / 1024.0;
            // The figure is rounded for display only, while the comparison uses the full value:
            // 399.6 is shown as 400 pages/s and still misses the goal.
            benchgoals::record(QStringLiteral("10,000-row report to PDF >= 400 pages/s"),
                               QStringLiteral("%1 pages/s").arg(rate, 0, 'f', 0), rate >= 400);
            benchgoals::record(QStringLiteral("10,000-row report to PDF <= 200 MB"),
                               QStringLiteral("%1 MB peak").arg(peakMb, 0, 'f', 0), peakMb <= 200);
        }
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_name.function_name == "BM_StatementPdfStage") {
                // The limit is twice that of the whole PDF because the query and the layout are
                // outside this benchmark's timing.
                const double rate = run.counters.at("pages_per_s").value;
                benchgoals::record(QStringLiteral("10,000-row report, its laid-out pages to PDF >= 800 pages/s"),
                                   QStringLiteral("%1 pages/s").arg(rate, 0, 'f', 0), rate >= 800);
            }
        // The time comes in the unit the benchmark was registered with, so the milliseconds here
        // depend on the Unit call at BM_StatementFirstPage.
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_name.function_name == "BM_StatementFirstPage")
                reporttimes::recordFirstPage(QStringLiteral("10,000-row report"), run.GetAdjustedRealTime(),
                                             run.counters.at("pages").value);
        // The base class prints the usual console table; without this call only the goals would be
        // reported.
        ConsoleReporter::ReportRuns(runs);
    }
};
// The goal texts in GoalReporter say 10,000 rows, so a change of this argument needs a change
// there too.
BENCHMARK(BM_StatementToPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

// The drawing of the laid-out pages to the file only: what a whole PDF spends past the query and
// the layout (each cell's text is made as its page is drawn).
void BM_StatementPdfStage(benchmark::State& state)
{
    QTemporaryDir dir;
    auto r = statement(int(state.range(0)));
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    // Asking for the page count forces the fill and layout before the loop starts. With no
    // refresh() inside the loop, each iteration then draws the same finished pages.
    const int pages = r->PageCount();
    for (auto _ : state)
        r->writeFile(report::kFormatPdf, pdf);
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StatementPdfStage)->Arg(10000)->Unit(benchmark::kMillisecond);

// Filling and laying out only, without drawing.
void BM_StatementLayout(benchmark::State& state)
{
    auto r = statement(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        // Needed in each iteration, or PageCount() could answer from the layout already made.
        r->refresh();
        pages = r->PageCount();
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    // Being the peak of the whole process, this also covers any PDF benchmarks that ran earlier in
    // it.
    state.counters["peak_rss_kb"] = peakResidentKb();
}
BENCHMARK(BM_StatementLayout)->Arg(10000)->Unit(benchmark::kMillisecond);

// From the query to the first page on the screen: every page laid out ("Page N of M"), page 1 drawn.
void BM_StatementFirstPage(benchmark::State& state)
{
    auto r = statement(int(state.range(0)));
    // One viewer serves all iterations, so creating it is not part of the time.
    reporttimes::Viewer viewer;
    int pages = 0;
    for (auto _ : state)
        pages = viewer.showFirstPage(r);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_StatementFirstPage)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Lets the benchmark run without a display, while a platform set by the user still wins. It
    // must come before QApplication is constructed, which is when Qt chooses its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize() has removed the flags it knows, so anything left is a mistake, and the run ends
    // before a long measurement with the wrong settings.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
