// The bank's diskette of the AR patients' doctors' fees for one month on the hospital-sized
// folder: the procedure that prepares the month's records (one per doctor, of the fees posted
// within the month) and the report's read of them, as the clerk waits for them before the file is
// written. A month early in the folder's history and its last month: the time must not grow with
// the years of fees that lie before the month.
//
// The folder's fees carry their half-month documents; the month's cash fees are numbered as the
// AR patients' posting numbers them (AyymmddAR), and the doctors given bank accounts, inside a
// transaction that is rolled back at the end, so the folder is left as it was.
#include <QCoreApplication>
#include <QDate>

#include <cstdio>

#include <benchmark/benchmark.h>

#include "benchfolder.h"
#include "goals.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace {

db::Connection& connection()
{
    static db::Connection c = benchfolder::open();
    return c;
}

// The first and the last whole month of the folder's postings.
QList<QDate> months()
{
    static const QList<QDate> list = [] {
        db::Recordset rs = connection().Execute(
            QStringLiteral("select min(PostingDate) as First, max(PostingDate) as Last from "
                           "Billing..tbOrvaDoctorsFeePaid where PayType = 'CC' and PatientType = 'A'"));
        const QDate first = rs.Fields(QStringLiteral("First")).toDate();
        const QDate last = rs.Fields(QStringLiteral("Last")).toDate();
        return QList<QDate>{QDate(first.year(), first.month(), 1).addMonths(1),
                            QDate(last.year(), last.month(), 1).addMonths(-1)};
    }();
    return list;
}

QString mdy(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

void BM_BankFileOfAMonth(benchmark::State& state)
{
    db::Connection& c = connection();
    const QDate start = months().at(int(state.range(0)));
    const QDate end = start.addMonths(1).addDays(-1);
    db::Transaction transaction(c);
    // Every doctor paid through the bank, as the hospital's doctors are.
    c.Execute(QStringLiteral("update Build_File..tbCoDoctor set BankAccount = '0071' + DoctorID + '88' where "
                             "IsNull(BankAccount, '') = ''"));
    QStringList numbers;
    for (db::Recordset rs = c.Execute(QStringLiteral("select distinct DocNumber from Billing..tbOrvaDoctorsFeePaid "
                                                     "where PayType = 'CC' and PatientType = 'A' and PostingDate >= ? "
                                                     "and PostingDate <= ?"),
                                      {mdy(start), mdy(end)});
         !rs.Eof(); rs.MoveNext())
        numbers << rs.Fields(0).toString();
    for (const QString& number : numbers)
        c.Execute(QStringLiteral("update Billing..tbOrvaDoctorsFeePaid set DocNumber = ? where DocNumber = ? and "
                                 "PayType = 'CC' and PostingDate >= ? and PostingDate <= ?"),
                  {number.left(7) + QStringLiteral("AR"), number, mdy(start), mdy(end)});
    const qint64 fees = c.Execute(QStringLiteral("select count(*) from Billing..tbOrvaDoctorsFeePaid where "
                                                 "PayType = 'CC' and PatientType = 'A' and DocNumber like 'A%AR'"))
                            .Fields(0)
                            .toLongLong();
    int records = 0;
    for (auto _ : state) {
        c.Call(QStringLiteral("Billing..sp_Report_BankRemittance_Disk_AR"), {mdy(start), mdy(end)});
        db::Recordset lines = c.Execute(
            QStringLiteral("select BankRecord from Billing..tbOrvaBankDiskette where Source = 'A' order by LineNo"));
        records = 0;
        for (; !lines.Eof(); lines.MoveNext())
            ++records;
        benchmark::DoNotOptimize(records);
    }
    state.counters["fees"] = double(fees);
    state.counters["records"] = records;
    state.SetLabel(start.toString(QStringLiteral("yyyy-MM")).toStdString());
    // transaction rolls back: the folder keeps its own numbers
}
BENCHMARK(BM_BankFileOfAMonth)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_name.function_name != "BM_BankFileOfAMonth")
                continue;
            const double ms = run.GetAdjustedRealTime();
            benchgoals::record(QStringLiteral("bank file's lines for a month (%1) <= 100 ms")
                                   .arg(QString::fromStdString(run.report_label)),
                               QStringLiteral("%1 ms, %2 fees, %3 doctors")
                                   .arg(ms, 0, 'f', 1)
                                   .arg(run.counters.at("fees").value)
                                   .arg(run.counters.at("records").value),
                               ms <= 100);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
