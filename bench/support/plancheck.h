#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// The plan check the benchmarks share: the plan SQLite makes of a text on the hospital-sized
// folder, and each table that grows with the hospital it reads whole.
namespace benchplans {

// Every table that grows with the hospital.
extern const QStringList kGrowing;

struct PlanResult {
    QString name;
    QStringList plan;
    QStringList scans;  // growing tables read whole
};

// The plan of each statement of `sqliteText` (SQLite's own dialect, as the connection runs it).
PlanResult explain(sqlite3* handle, const QString& name, const QString& sqliteText);

// "PLAN name", with the growing tables it reads whole, then its steps.
void print(const PlanResult& result);

}  // namespace benchplans
