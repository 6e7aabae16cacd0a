#pragma once

#include <QString>

// The hospital-sized data folder the benchmarks measure against, made by `make bench-data`
// (bench_data_generator) with a fixed seed, so that every run and every machine sees the same rows.
namespace benchfolder {

constexpr int kPatients = 1000000;
constexpr int kAdmissions = 1500000;
constexpr int kConsultations = 500000;
constexpr int kInPatientLines = 3000000;
constexpr int kOutPatientLines = 1000000;
constexpr int kReceivables = 400000;

// ORVA_BENCH_DATA, else build-bench/bench-data under the source tree.
QString folder();

// True when the folder holds a complete generated data set of this shape.
bool isComplete(const QString& folder);

// Builds the folder from nothing (any old one is removed first). Raises db::Error.
void generate(const QString& folder);

}  // namespace benchfolder
