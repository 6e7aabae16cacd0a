// `make bench-data`: builds the hospital-sized data folder the benchmarks read, unless it is there.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "benchfolder.h"
#include "platform/db/error.h"

// Exits with 0 both when the folder was already complete and when it has just been built, and with
// 1 when building raised db::Error, so that a make step running it stops there.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : benchfolder::folder();
    // Tested before generate(), which removes any old folder first: a complete set is kept, and
    // one left half built is made again from nothing.
    if (benchfolder::isComplete(folder)) {
        std::printf("bench data: %s is ready\n", qPrintable(folder));
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    try {
        benchfolder::generate(folder);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench data: %s\n", qPrintable(e.Description()));
        return 1;
    }
    std::printf("bench data: %s: %d patients, %d admissions, %d consultations, %d + %d ledger lines in %.1f s\n",
                qPrintable(folder), benchfolder::kPatients, benchfolder::kAdmissions, benchfolder::kConsultations,
                benchfolder::kInPatientLines, benchfolder::kOutPatientLines, double(timer.elapsed()) / 1000.0);
    return 0;
}
