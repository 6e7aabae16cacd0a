// The patient search on a hospital-sized folder (`make bench-data`): each search procedure from the
// call to the rows, and the plan of every stored procedure and report layout query on that folder,
// naming each full scan of a table that grows with the hospital.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "benchfolder.h"
#include "goals.h"
#include "plancheck.h"
#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/tsql.h"
#include "platform/db/unicodecase.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/report.h"

namespace {

// Opened in main before any benchmark runs, shared by all of them and by reportPlans, and closed
// only after the plans are printed.
db::Connection gConnection;

// Takes the last name, hospital number and admission number by position, in the order of the
// strings in Search.
const QString kAll = QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions");

// Each case fills one of the three strings and leaves the others empty, so that each figure
// belongs to one way of searching. The label is also what GoalReporter knows the case by.
struct Search {
    const char* label;
    QString lastName, hospNum, admission;
};

// The label "hospital number 00123457" is compared word for word in GoalReporter, which holds that
// case to a second, tighter goal. Rewording it here alone would drop that goal silently.
const Search kSearches[] = {
    {"surname \"MARIN\"", QStringLiteral("MARIN"), {}, {}},
    {"surname and first name \"MARIN, ADELA\"", QStringLiteral("MARIN, ADELA"), {}, {}},
    {"hospital number 123457 (no leading zeros)", {}, QStringLiteral("123457"), {}},
    {"hospital number 00123457", {}, QStringLiteral("00123457"), {}},
    {"admission number 0750001", {}, {}, QStringLiteral("0750001")},
    {"consultation number 0250001B", {}, {}, QStringLiteral("0250001B")},
};

// The benchmark's argument is an index into kSearches. Each iteration makes the whole call and
// counts its rows.
void BM_Search(benchmark::State& state)
{
    const Search& s = kSearches[state.range(0)];
    state.SetLabel(s.label);
    int rows = 0;
    for (auto _ : state) {
        // Declared inside the loop, so releasing the rows is timed along with fetching them.
        db::Recordset rs = gConnection.Call(kAll, {s.lastName, s.hospNum, s.admission});
        rows = rs.RecordCount();
    }
    // GoalReporter reads this counter with at(), which throws if the name is not there.
    state.counters["rows"] = rows;
}
// DenseRange includes both ends, hence the - 1: six cases give the indexes 0 to 5. A case added to
// the table is picked up without a change here.
BENCHMARK(BM_Search)->DenseRange(0, int(std::size(kSearches)) - 1)->Unit(benchmark::kMillisecond);

// The broad counterpart of BM_Search, with a single letter as the surname. It is reported for
// information, with no limit on its time.
void BM_SearchOneLetter(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = gConnection.Call(kAll, {QStringLiteral("M"), QString(), QString()});
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}
// Fixed at three iterations instead of letting the library choose how many to run.
BENCHMARK(BM_SearchOneLetter)->Unit(benchmark::kMillisecond)->Iterations(3);

// The master patient search of registration, by each argument it can start from. Its rows are
// patients, not admissions: a first name alone or a birth month finds tens of thousands of them.
const QString kMaster = QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch");

// The strings and the two ages stand in the order of the procedure's arguments, as BM_MasterSearch
// passes them on.
struct MasterSearch {
    const char* label;
    QString lastName, firstName, middleName, sex, hospNum, birthDate;
    int lowestAge, highestAge;
    bool small;  // few rows: held to the searches' 10 ms
};

// Only the last case sets the ages; the others pass 0 for both. Four of the eight cases are marked
// small and so have a time limit.
const MasterSearch kMasterSearches[] = {
    {"surname \"MARIN\"", QStringLiteral("MARIN"), {}, {}, {}, {}, {}, 0, 0, true},
    {"hospital number 00123457", {}, {}, {}, {}, QStringLiteral("00123457"), {}, 0, 0, true},
    {"first name \"ADELA\", sex F", {}, QStringLiteral("ADELA"), {}, QStringLiteral("F"), {}, {}, 0, 0, false},
    {"middle name \"RIN\"", {}, {}, QStringLiteral("RIN"), {}, {}, {}, 0, 0, false},
    {"birth date 1985.06.24", {}, {}, {}, {}, {}, QStringLiteral("1985.06.24"), 0, 0, true},
    {"birth month and day .06.24", {}, {}, {}, {}, {}, QStringLiteral(".06.24"), 0, 0, false},
    {"birth month .06", {}, {}, {}, {}, {}, QStringLiteral(".06"), 0, 0, false},
    {"age 30", {}, {}, {}, {}, {}, {}, 30, 30, true},
};

void BM_MasterSearch(benchmark::State& state)
{
    const MasterSearch& s = kMasterSearches[state.range(0)];
    state.SetLabel(s.label);
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = gConnection.Call(
            kMaster, {s.lastName, s.firstName, s.middleName, s.sex, s.hospNum, s.birthDate, s.lowestAge, s.highestAge});
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
    // The reporter sees only the finished run, not the table, so the flag travels to it as a
    // counter of 1 or 0.
    state.counters["small"] = s.small ? 1 : 0;
}
BENCHMARK(BM_MasterSearch)->DenseRange(0, int(std::size(kMasterSearches)) - 1)->Unit(benchmark::kMillisecond);

// ---- query plans ------------------------------------------------------------------------------

// A value of the parameter's own type: a layout refuses a date for a number.
QVariant sampleValue(report::ParamType type)
{
    // The values are all given as text, numbers and dates included; the parameter's type decides
    // only what the text looks like.
    switch (type) {
    case report::ParamType::Number:
    case report::ParamType::Currency:
        return QStringLiteral("1");
    case report::ParamType::Boolean:
        return QStringLiteral("True");
    case report::ParamType::Date:
        return QStringLiteral("01/01/2024");
    case report::ParamType::Text:
        // Text leaves the switch for the general value below, as would a type that has no case
        // here.
        break;
    }
    return QStringLiteral("0000001");
}

// A search or look-up: a procedure that writes nothing and is no report ("Rep" in its name).
bool isSearchOrLookUp(const QString& name, const QString& body)
{
    // MultilineOption lets ^ match at the start of each line, so a write anywhere in the body is
    // found as long as its keyword opens a line. "select replace(a, b, c)" on one line is no
    // write. The expression is static so that it is compiled once for all procedures.
    static const QRegularExpression write(QStringLiteral(R"(^\s*(INSERT|UPDATE|DELETE|REPLACE)\b)"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::MultilineOption);
    // The test for "Rep" is case-sensitive and looks at the whole name as reportPlans builds it,
    // the folder part included.
    return !name.contains(QStringLiteral("Rep")) && !write.match(body).hasMatch();
}

// Works in two stages: first the plans of all procedures and layout queries are gathered, then
// they are printed and counted into three goals. Nothing here is timed.
int reportPlans(db::EmbeddedBackend& backend)
{
    sqlite3* handle = backend.handle();
    std::vector<benchplans::PlanResult> results;
    // Runs parallel to results: entry i says whether plan i belongs to a search or look-up. Every
    // push to one needs a push to the other, or the counting below would put scans under the wrong
    // goal.
    std::vector<bool> lookUp;
    QDirIterator procs(QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/procedures"), {QStringLiteral("*.sql")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QStringList files;
    while (procs.hasNext())
        files << procs.next();
    // QDirIterator promises no order, so sorting keeps the printed plans in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const QString& path : files) {
        const QString body = db::EmbeddedBackend::procedureText(path);
        // The folder stands for the database: Billing/sp_ORVA_LoadAllAdmissions.sql becomes
        // "Billing..sp_ORVA_LoadAllAdmissions", the form used in kAll.
        const QString name = QFileInfo(path).dir().dirName() + QStringLiteral("..")
                             + QFileInfo(path).completeBaseName();
        // As the backend runs it: in the one file, without the database qualifiers.
        results.push_back(
            benchplans::explain(handle, name, db::withOwnCollation(db::EmbeddedBackend::oneFileText(body))));
        // Judged on the procedure's text as read, before it is rewritten for the plan.
        lookUp.push_back(isSearchOrLookUp(name, body));
    }
    QDirIterator layouts(QStringLiteral(ORVA_SOURCE_DIR "/layouts"), {QStringLiteral("*.rpt")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList layoutFiles;
    while (layouts.hasNext())
        layoutFiles << layouts.next();
    std::sort(layoutFiles.begin(), layoutFiles.end());
    int unread = 0;
    for (const QString& path : layoutFiles) {
        try {
            const report::Layout layout = report::loadLayout(path);
            auto r = std::make_shared<report::Report>(layout);
            // Holds no rows: it serves to collect the requests the report makes, whose SQL is then
            // explained against the real folder.
            auto source = std::make_shared<report::MemoryDataSource>();
            r->setDataSource(source);
            r->setEnableParameterPrompting(false);
            for (auto& p : r->ParameterFields())
                p.AddCurrentValue(sampleValue(p.Type()));
            // Only the query matters here: what the layout does with no rows afterwards is its own.
            try {
                // Together these two calls drive the report as far as its query. If it fails after
                // asking, the request is already kept in the source and can still be planned.
                r->refresh();
                r->PageCount();
            } catch (...) { }
            bool asked = false;
            for (const report::Query& q : source->requests()) {
                // Requests of another kind are passed over. A layout whose own query is not SQL
                // therefore adds no plan and is not counted as unread either.
                if (q.kind != report::Query::Kind::Sql)
                    continue;
                results.push_back(
                    benchplans::explain(handle, QFileInfo(path).fileName(), backend.statementText(q.text)));
                lookUp.push_back(false);
                asked = true;
                // The first SQL request is enough, so a layout adds at most one plan however many
                // requests it makes.
                break;
            }
            // A layout of a query that never asked it refused what it was given.
            if (layout.query.kind == report::QueryDef::Kind::Sql && !asked) {
                std::printf("PLAN %s: the layout never asked its query\n", qPrintable(QFileInfo(path).fileName()));
                ++unread;
            }
        } catch (...) {
            // One layout that fails does not stop the others, but it is counted, and a single
            // unread layout makes the goal below fail.
            std::printf("PLAN %s: cannot read the layout\n", qPrintable(QFileInfo(path).fileName()));
            ++unread;
        }
    }
    int lookUpScans = 0, reportScans = 0, everyRow = 0, unplanned = 0;
    std::printf("\n== query plans on the generated folder\n");
    for (size_t i = 0; i < results.size(); ++i) {
        const benchplans::PlanResult& r = results[i];
        benchplans::print(r);
        // A text without a plan is counted apart, because its lack of scans proves nothing.
        if (!r.failure.isEmpty())
            ++unplanned;
        // Each result is counted at most once here: one with both a scan and a table read whole by
        // design goes under the scans only.
        if (!r.scans.isEmpty())
            (lookUp[i] ? lookUpScans : reportScans) += 1;
        else if (!r.everyRow.isEmpty())
            ++everyRow;
    }
    // The exceptions are checked the other way round too: an entry of the list that no plan bears
    // out is printed and fails the last goal, so the list cannot go stale.
    const std::vector<benchplans::EveryRowReport> unused = benchplans::unusedEveryRow(results);
    for (const benchplans::EveryRowReport& u : unused)
        std::printf("PLAN %s reads %s whole no more: take it off the list of reports of every row\n", u.name, u.table);
    benchgoals::record(QStringLiteral("search/look-up procedures with a full scan of a growing table"),
                       QString::number(lookUpScans), lookUpScans == 0);
    // No scans is not enough: a result of "0 (1 of 120 layouts unread, 0 texts unplanned)" still
    // fails, since one query was never looked at. The unplanned texts include those of searches
    // and look-ups.
    benchgoals::record(QStringLiteral("report layouts and other procedures with such a full scan"),
                       QStringLiteral("%1 (%2 of %3 layouts unread, %4 texts unplanned)")
                           .arg(reportScans)
                           .arg(unread)
                           .arg(layoutFiles.size())
                           .arg(unplanned),
                       reportScans == 0 && unread == 0 && unplanned == 0);
    benchgoals::record(QStringLiteral("reports of every row by design (named, apart)"),
                       QStringLiteral("%1 of %2 named").arg(everyRow).arg(benchplans::kEveryRowReports.size()),
                       unused.empty());
    return lookUpScans;
}

// Turns each finished run into a goal, chosen by the benchmark's function name and, for one
// search, by its label.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double ms = run.GetAdjustedRealTime();  // in the benchmark's unit, milliseconds
            const std::string name = run.run_name.function_name;
            // Stands apart from the chain below, so this case is recorded twice: 0.05 ms meets
            // both goals, while 4 ms meets only the one of 10 ms.
            if (name == "BM_Search" && run.report_label == "hospital number 00123457")
                benchgoals::record(QStringLiteral("search hospital number 00123457, cached statement, <= 0.1 ms"),
                                   QStringLiteral("%1 ms").arg(ms, 0, 'f', 3), ms <= 0.1);
            if (name == "BM_Search")
                benchgoals::record(
                    QStringLiteral("search ") + QString::fromStdString(run.report_label) + QStringLiteral(" <= 10 ms"),
                    QStringLiteral("%1 ms, %2 rows").arg(ms, 0, 'f', 2).arg(run.counters.at("rows").value), ms <= 10.0);
            else if (name == "BM_MasterSearch" && run.counters.at("small").value > 0)
                benchgoals::record(
                    QStringLiteral("master search ") + QString::fromStdString(run.report_label)
                        + QStringLiteral(" <= 10 ms"),
                    QStringLiteral("%1 ms, %2 rows").arg(ms, 0, 'f', 2).arg(run.counters.at("rows").value), ms <= 10.0);
            else if (name == "BM_MasterSearch")
                benchgoals::record(
                    QStringLiteral("master search ") + QString::fromStdString(run.report_label)
                        + QStringLiteral(" (no goal of its own)"),
                    QStringLiteral("%1 ms, %2 rows").arg(ms, 0, 'f', 1).arg(run.counters.at("rows").value), true);
            else if (name == "BM_SearchOneLetter")
                benchgoals::record(
                    QStringLiteral("search \"M\" (procedure only, no goal of its own)"),
                    QStringLiteral("%1 ms, %2 rows").arg(ms, 0, 'f', 1).arg(run.counters.at("rows").value), true);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// The timings come first and the plans after them, on the same connection.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        // Without the generated folder there is nothing to measure, so a failure to open it ends
        // the program with its message and exit code 1.
        gConnection = benchfolder::open();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The plans are made on the SQLite handle, which only the embedded backend offers, hence the
    // cast from the general type.
    auto* backend = dynamic_cast<db::EmbeddedBackend*>(&gConnection.backend());
    reportPlans(*backend);
    // Must stay after reportPlans, which still uses the handle of this connection.
    gConnection.Close();
    benchmark::Shutdown();
    return 0;
}
