#pragma once

#include <QString>

#include "platform/db/connection.h"

// The hospital-sized data folder the benchmarks measure against, made by `make bench-data`
// (bench_data_generator) with a fixed seed, so that every run and every machine sees the same rows;
// with the demo's settings, staff and build files, so that the program logs in to it.
namespace benchfolder {

constexpr int kPatients = 1000000;
constexpr int kAdmissions = 1500000;
constexpr int kConsultations = 500000;
constexpr int kInPatientLines = 3000000;
constexpr int kOutPatientLines = 1000000;
constexpr int kReceivables = 400000;

// A patient of the folder with three admissions of many ledger lines (charges of the packages'
// revenue codes and items, doctors' fees, credits in turn), for the windows that read a whole
// admission: the package entry, the discount, the ledger.
const QString kLargeHospNum = QStringLiteral("00000001");
struct LargeAdmission {
    const char* idNum;
    int lines;
};
constexpr LargeAdmission kLargeAdmissions[] = {{"2000001", 500}, {"2000002", 2000}, {"2000003", 10000}};

// Inserts one such admission and its lines: ?1 hospital number, ?2 admission number, ?3 lines.
// Statements apart by ";\n\n".
QString largeAdmissionSql();

// ORVA_BENCH_DATA, else build-bench/bench-data under the source tree.
QString folder();

// True when the folder holds a complete generated data set of this shape.
bool isComplete(const QString& folder);

// The folder, brought up to this program (its upgrades and stand-in procedures) and opened without
// the demo rows, T-SQL only as the program's own connection is: a text of the program in SQLite's
// dialect fails its bench. Raises db::Error, naming `make bench-data` when the folder was never
// generated.
db::Connection open();

// A bench's own texts (its fixtures and the bare-handle floors), which may be SQLite's as well,
// on the very handle of `program` (one open() gave); it must not outlive that connection.
db::Connection tool(db::Connection& program);

// Builds the folder from nothing (any old one is removed first). Raises db::Error.
void generate(const QString& folder);

}  // namespace benchfolder
