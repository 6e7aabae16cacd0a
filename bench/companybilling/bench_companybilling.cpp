// The allocation browser's payment list at the bench folder's size: as many company remittances
// as the folder has receivables, half of them partly allocated (two lines each). Measured: the
// list for one OR number, for every remittance into the list's model, and the plan of the list's
// procedure (each remittance's allocated sum read through the lines' OR index).

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "benchfolder.h"
#include "common/recordsetmodel.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/unicodecase.h"
#include "testdatabase.h"

namespace {

testsupport::TestDatabase* gDb = nullptr;
const QString kList = QStringLiteral("Billing..sp_ORVA_SearchAllocatedPayments");

void buildRemittances(testsupport::TestDatabase& db)
{
    db.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                       "INSERT INTO Billing.tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, CheckNum, "
                       "TransDate, Amount, CollectorID) SELECT printf('OR%07d', i), printf('%04d', i % 900 + 1000), "
                       "'C004', printf('CHK-%07d', i), datetime('2024-01-01', '+' || (i % 700) || ' days'), "
                       "1000 + i % 50000, 'C01' FROM n"),
        {benchfolder::kReceivables});
    db.exec(QStringLiteral(
        "INSERT INTO Billing.tbOrvaAllocatedCharges (IDNum, HospNum, LineCode, Amount, ORNum, TransDate) "
        "SELECT '100003', '00008015', c.Code, 100, r.ORNum, r.TransDate "
        "FROM Billing.tbOrvaCompanyRemittance r, (SELECT 'CP' AS Code UNION ALL SELECT 'AI') c "
        "WHERE CAST(substr(r.ORNum, 3) AS INTEGER) % 2 = 0"));
}

void BM_PaymentListByOR(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = gDb->connection().Call(kList, {QStringLiteral("OR0200000"), QStringLiteral("P")}).RecordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PaymentListByOR)->Unit(benchmark::kMillisecond);

void BM_PaymentListIntoModel(benchmark::State& state)
{
    RecordsetModel model;
    for (auto _ : state) {
        model.setRows(gDb->connection().Call(kList, {QString(), QStringLiteral("P")}));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_PaymentListIntoModel)->Unit(benchmark::kMillisecond)->Iterations(3);

void printPlan()
{
    auto* backend = dynamic_cast<db::EmbeddedBackend*>(&gDb->connection().backend());
    const QString text = db::withOwnCollation(db::EmbeddedBackend::oneFileText(db::EmbeddedBackend::procedureText(
        QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/procedures/Billing/sp_ORVA_SearchAllocatedPayments.sql"))));
    const QByteArray sql = "EXPLAIN QUERY PLAN "
                           + text.section(QStringLiteral("\nWITH"), 1).prepend(QStringLiteral("WITH")).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(backend->handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        std::printf("cannot prepare: %s\n", sqlite3_errmsg(backend->handle()));
        return;
    }
    std::printf("Plan of Billing..sp_ORVA_SearchAllocatedPayments:\n");
    while (sqlite3_step(stmt) == SQLITE_ROW)
        std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        testsupport::TestDatabase db;
        gDb = &db;
        buildRemittances(db);
        benchmark::RunSpecifiedBenchmarks();
        printPlan();
        gDb = nullptr;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
