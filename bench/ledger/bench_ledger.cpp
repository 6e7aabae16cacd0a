// What opening a patient's ledger costs on the embedded backend: the whole load of the card (the
// admission through the patient component, the clerks, the audit remark, the patient, the bill
// summed from its lines, the payer split, the endorsement, the receivable row, the flags and the
// rights) for a confinement with 2,000 posted lines whose split fills all six payer slots, with a
// primary account other than the admission's own (seven accounts on the card). Measured, not
// asserted: the goal is a filled card in under 50 ms.

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "ledger/frmPatientsLedger.h"
#include "ledger/modledger.h"
#include "platform/db/error.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startupsession.h"

namespace {

constexpr int kLines = 2000;
const QString kHospNum = QStringLiteral("00008041");
const QString kAdmission = QStringLiteral("200001");

startuptest::Session* gSession = nullptr;

// The confinement: its lines (charges, doctors' fees, the insurer's share and payments in turn),
// its six-payer split and its receivable row.
void buildAdmission(testsupport::TestDatabase& db)
{
    db.exec(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, "
                           "AccountNum, RoomID, AttendingDr1, "
                           "AdmittingClerk, BillingClerk, DischargeClerk) VALUES (?1, ?2, '2025-09-01 08:00:00', "
                           "'2025-10-20 10:00:00', "
                           "'2025-10-20 09:00:00', 64, '2004', 'SP201', '104', '1002', '3001', '1004')"),
            {kAdmission, kHospNum});
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?3) "
                           "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, "
                           "Amount, UserID, RoomID, DrCr, "
                           "AccountNum, PostingDate, TransDate) "
                           "SELECT ?1, ?2, 'C' || (5000 + i) || 'AR', CASE i % 5 WHEN 0 THEN 'PY' WHEN 1 THEN 'MD' "
                           "WHEN 2 THEN 'MC' WHEN 3 THEN 'LB' ELSE 'PH' END, "
                           "'', 1, 10 + i % 90, '3001', 'SP201', CASE i % 5 WHEN 0 THEN 'C' WHEN 1 THEN 'P' WHEN 2 "
                           "THEN 'C' ELSE 'D' END, '2004', "
                           "date('2025-09-01', '+' || (i % 49) || ' days'), datetime('2025-09-01', '+' || (i % 49) || "
                           "' days') FROM n"),
            {kAdmission, kHospNum, kLines});
    db.exec(QStringLiteral(
                "INSERT INTO Billing.tbOrvaMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, Account2, Account3, "
                "Account4, Account5, "
                "PrimaryAccountAmount, Account1Amount, Account2Amount, Account3Amount, Account4Amount, Account5Amount) "
                "VALUES (?1, ?2, '1003', '0101', '1002', '1001', '3002', 1000, 2000, 3000, 4000, 5000, 6000)"),
            {kAdmission, kHospNum});
    db.exec(
        QStringLiteral(
            "INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AccountStatus, lateCharges, LastUpdateUser) "
            "VALUES (?1, ?2, '2004', 1, 1, '1002')"),
        {kAdmission, kHospNum});
}

// The audit remark grows with every opening, as a clerk's day does; it starts again now and
// then so that a long run measures the opening, not an ever longer remark.
void startTheRemarksAgain()
{
    gSession->database().exec(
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    startuptest::TemporarySettings settings;
    startuptest::Session session;
    if (!session.started()) {
        std::fprintf(stderr, "The demo session did not start.\n");
        return 1;
    }
    try {
        buildAdmission(session.database());
    } catch (const db::Error& e) {
        std::fprintf(stderr, "Could not build the admission: %s\n", qPrintable(e.Description()));
        return 1;
    }
    gSession = &session;
    ModORVA::gPickHasDcrDate = true;
    std::printf("Ledger of admission %s: %d posted lines, six payer slots filled\n", qPrintable(kAdmission), kLines);
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    gSession = nullptr;
    benchmark::Shutdown();
    return 0;
}
