// What opening a patient's ledger costs, logged in to the hospital-sized folder (`make bench-data`:
// three million ledger lines): the whole load of the card (the admission through the patient
// component, the clerks, the audit remark, the patient, the bill summed from its lines, the payer
// split, the endorsement, the receivable row, the flags and the rights) for the folder's
// 10,000-line confinement, its split filling all six payer slots, with a primary account other
// than the admission's own (seven accounts on the card). The goal is a filled card in 100 ms.

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "benchfolder.h"
#include "benchsession.h"
#include "goals.h"
#include "ledger/frmPatientsLedger.h"
#include "ledger/modledger.h"
#include "platform/db/error.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"

namespace {

const QString kHospNum = benchfolder::kLargeHospNum;
const QString kAdmission = QStringLiteral("2000003");
constexpr int kLines = 10000;

benchsession::Session* gSession = nullptr;

// The confinement's six-payer split and its receivable row, put in place as often as the bench runs.
void completeAdmission(benchsession::Session& session)
{
    session.exec(QStringLiteral(
                     "INSERT OR REPLACE INTO Billing.tbOrvaMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, "
                     "Account2, Account3, Account4, Account5, PrimaryAccountAmount, Account1Amount, Account2Amount, "
                     "Account3Amount, Account4Amount, Account5Amount) "
                     "VALUES (?1, '2004', '1003', '0101', '1002', '1001', '3002', 1000, 2000, 3000, 4000, 5000, 6000)"),
                 {kAdmission});
    session.exec(QStringLiteral("DELETE FROM Billing.tbOrvaMaster WHERE IDNum = ?1"), {kAdmission});
    session.exec(QStringLiteral("INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AccountStatus, "
                                "lateCharges, LastUpdateUser) VALUES (?1, ?2, '2004', 1, 1, '1002')"),
                 {kAdmission, kHospNum});
}

// The audit remark grows with every opening, as a clerk's day does; it starts again now and
// then so that a long run measures the opening, not an ever longer remark.
void startTheRemarksAgain()
{
    gSession->exec(
        QStringLiteral("UPDATE Billing.tbBilling_UserLogin SET Remarks = '' WHERE LogOutDate IS NULL"));
}

void BM_LoadLedgerCard(benchmark::State& state)
{
    db::Connection connection = ModORVA::LoginConnection();
    const ledger::LedgerInputs inputs{kHospNum, kAdmission, QStringLiteral("2004")};
    int opened = 0;
    for (auto _ : state) {
        const ledger::LedgerCard card = ledger::LoadLedgerCard(
            connection, inputs, QDate::currentDate(),
            [](const QString& remark) { ModORVA::gPatientList.Update_LogFile(ModORVA::gEmployeeCode, remark); });
        benchmark::DoNotOptimize(card.bill.hospitalBill);
        if (++opened % 100 == 0) {
            state.PauseTiming();
            startTheRemarksAgain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LoadLedgerCard)->Unit(benchmark::kMillisecond);

// The same through the window: created, handed its inputs, loaded and shown on the card (boxes,
// payer rows, flags and the rights applied), then closed.
void BM_OpenLedgerWindow(benchmark::State& state)
{
    int opened = 0;
    for (auto _ : state) {
        auto* window = new frmPatientsLedger;
        window->setAdmission(components::AdmissionRef::of(kAdmission, kHospNum, {}));
        window->LoadLedgerCard();
        benchmark::DoNotOptimize(window->card().payers);
        state.PauseTiming();
        delete window;
        if (++opened % 100 == 0)
            startTheRemarksAgain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLedgerWindow)->Unit(benchmark::kMillisecond);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double ms = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "BM_LoadLedgerCard")
                benchgoals::record(QStringLiteral("ledger: the card of a 10,000-line confinement, six payers <= 100 ms"),
                                   QStringLiteral("%1 ms").arg(ms, 0, 'f', 1), ms <= 100);
            else if (run.run_name.function_name == "BM_OpenLedgerWindow")
                benchgoals::record(QStringLiteral("ledger: its window opened and shown <= 150 ms"),
                                   QStringLiteral("%1 ms").arg(ms, 0, 'f', 1), ms <= 150);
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        benchsession::Session session;
        if (!session.started()) {
            std::fprintf(stderr, "The session on the bench folder did not start.\n");
            return 1;
        }
        completeAdmission(session);
        gSession = &session;
        ModORVA::gPickHasDcrDate = true;
        std::printf("Ledger of admission %s: %d posted lines, six payer slots filled\n", qPrintable(kAdmission),
                    kLines);
        std::fflush(stdout);
        GoalReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        gSession = nullptr;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
