#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

// The plan check the benchmarks share: the plan SQLite makes of a text on the hospital-sized
// folder, and each table that grows with the hospital it reads whole.
namespace benchplans {

// Every table that grows with the hospital.
extern const QStringList kGrowing;

// A report that lists every row of a growing table by design: the layout (or procedure) as the
// check names it, the table it reads whole, and why nothing narrower serves.
struct EveryRowReport {
    const char* name;
    const char* table;
    const char* reason;
};
extern const std::vector<EveryRowReport> kEveryRowReports;

struct PlanResult {
    QString name;
    QStringList plan;
    QStringList scans;         // growing tables read whole
    QStringList everyRow;      // growing tables read whole by a report of every row (kEveryRowReports)
    QStringList partialReads;  // partial indexes read whole: only the rows of their condition
    QString failure;           // why the text has no plan (it cannot be prepared); empty when it has one
};

// The plan of each statement of `sqliteText` (SQLite's own dialect, as the connection runs it).
// `name` is a layout's file name or a procedure's, or a case's label with the file in brackets.
PlanResult explain(sqlite3* handle, const QString& name, const QString& sqliteText);

// "PLAN name", with the growing tables it reads whole, then its steps.
void print(const PlanResult& result);

// The entries of kEveryRowReports that none of the results read whole any more (a list kept
// true names only reports that still need it).
std::vector<EveryRowReport> unusedEveryRow(const std::vector<PlanResult>& results);

}  // namespace benchplans
