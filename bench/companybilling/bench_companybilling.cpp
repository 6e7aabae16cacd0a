// The allocation browser's payment list at the bench folder's size: as many company remittances
// as the folder has receivables, half of them partly allocated (two lines each). Measured: the
// list for one OR number, the first page of every remittance's list shown in its model (and the
// whole list read, for comparison), and the plan of the list's procedure.
//
// The batch allocation on the hospital-sized folder (`make bench-data`): billing statements of
// 117, 1,197 and 11,997 of its admissions paid by one company receipt. Measured: the save of the
// whole statement, every bill and every doctor's fee paid (PostBatch, which is what Allocate
// waits for), and the opening of the largest statement in the window (Load pressed until the
// grid lists every row with its totals), beside its work list made and read without the window
// and the same statements run on the folder's handle without the procedure runner. Every run
// is rolled back, so the folder stays as it was made (the posting's commit is not measured).

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "benchfolder.h"
#include "companybilling/batchallocation.h"
#include "companybilling/frmBatchAllocation.h"
#include "goals.h"
#include "common/recordsetmodel.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/rowcursor.h"
#include "platform/db/unicodecase.h"
#include "startup/globals.h"
#include "testdatabase.h"

namespace {

testsupport::TestDatabase* gDb = nullptr;
const QString kList = QStringLiteral("Billing..sp_ORVA_SearchAllocatedPayments");
double gListMs = 0, gListByOrMs = 0;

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
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        rows = gDb->connection().Call(kList, {QStringLiteral("OR0200000"), QStringLiteral("P")}).RecordCount();
    gListByOrMs = double(timer.nsecsElapsed()) / 1e6 / double(std::max<qint64>(1, state.iterations()));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PaymentListByOR)->Unit(benchmark::kMillisecond);

// What the window waits for before the list shows: the cursor opened, its first page read into
// the model and the cells of a screenful of rows laid out.
void BM_PaymentListIntoModel(benchmark::State& state)
{
    RecordsetModel model;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        model.setCursor(db::OpenCursor(gDb->connection(), kList, {QString(), QStringLiteral("P")}));
        for (int r = 0; r < std::min(model.rowCount(), 40); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        gListMs = gListMs > 0 ? std::min(gListMs, ms) : ms;
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_PaymentListIntoModel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every remittance read into the model, as a sort of the whole list asks for: no goal, the
// figure beside the first page's.
void BM_PaymentListWhole(benchmark::State& state)
{
    RecordsetModel model;
    for (auto _ : state) {
        model.setCursor(db::OpenCursor(gDb->connection(), kList, {QString(), QStringLiteral("P")}));
        model.fetchAll();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_PaymentListWhole)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- the batch allocation on the hospital-sized folder ----------------------------------------

db::Connection gFolder;
db::EmbeddedBackend* gFolderBackend = nullptr;
const QString kUser = QStringLiteral("BENCH");
const QString kAccount = QStringLiteral("C0001");
constexpr int kStatementSizes[] = {117, 1197, 11997};
QMap<int, double> gSaveMs;     // statement size -> ms of the save
double gOpenMs = 0, gOpenBareMs = 0, gSaveBareMs = 0, gWindowOpenMs = 0;

QString statementOf(int bills)
{
    return QStringLiteral("BS%1").arg(bills, 6, 10, QLatin1Char('0'));
}
QString receiptOf(int bills)
{
    return QStringLiteral("ORBATCH%1").arg(bills, 6, 10, QLatin1Char('0'));
}

void native(const QString& sql, const db::Params& params = {})
{
    gFolderBackend->executeNative(sql, params);
}

// The statements and their receipts: discharged admissions of the early years, every fifth one a company's, as the statements
// take them.
void buildStatements()
{
    int from = 1;
    for (const int bills : kStatementSizes) {
        native(QStringLiteral("INSERT INTO Billing.tbOrvaInvoiceDetail (IDNum, AccountNum, InvoiceNumber, PatientType) "
                              "SELECT IDNum, ?, ?, 'I' FROM Patient_Data.tbPatient WHERE rowid >= ? AND rowid < ?"),
               {kAccount, statementOf(bills), from, from + bills});
        native(QStringLiteral("INSERT INTO Billing.tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, CheckNum, "
                              "TransDate, Amount, CollectorID) VALUES (?, ?, 'C001', 'CHK-BATCH', '2024-01-02', "
                              "900000000, 'C01')"),
               {receiptOf(bills), kAccount});
        from += bills;
    }
}

// What the fee window leaves in the work list when every doctor is paid his open fee.
void payEveryDoctor()
{
    native(QStringLiteral("UPDATE Billing.tbOrvaBatchDoctorWork SET FP = MedFee WHERE UserID = ? AND MedFee > 0"),
           {kUser});
}

// The statements and their receipts in a transaction of the bench's own, rolled back when it
// ends, so that each run finds the folder as it was made. A posting joins it as it joins any
// open transaction: a savepoint for each procedure it calls, as under its own.
struct FolderWork {
    FolderWork()
    {
        gFolder.BeginTrans();
        buildStatements();
    }
    ~FolderWork() { gFolder.RollbackTrans(); }
    FolderWork(const FolderWork&) = delete;
    FolderWork& operator=(const FolderWork&) = delete;
};

void BM_BatchAllocationSave(benchmark::State& state)
{
    const int bills = int(state.range(0));
    int rows = 0;
    for (auto _ : state) {
        const FolderWork work;
        companybilling::DumpBatchInvoice(gFolder, statementOf(bills), kAccount, kUser);
        payEveryDoctor();
        companybilling::BatchPosting posting{kUser, receiptOf(bills), kAccount, QStringLiteral("C001"),
                                             QStringLiteral("A"),
                                             companybilling::LoadBatchPatients(gFolder, kUser, QStringLiteral("A"))};
        rows = int(posting.rows.size());
        QElapsedTimer timer;
        timer.start();
        companybilling::PostBatch(gFolder, posting);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        gSaveMs[bills] = gSaveMs.contains(bills) ? std::min(gSaveMs[bills], ms) : ms;
    }
    state.counters["bills"] = rows;
}
BENCHMARK(BM_BatchAllocationSave)->Arg(117)->Arg(1197)->Arg(11997)->UseManualTime()->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Statements as they run on the folder's handle, prepared once; finalised with it.
struct BareStatements {
    std::vector<sqlite3_stmt*> statements;
    explicit BareStatements(const QString& sqliteText)
    {
        QString text = sqliteText;
        // The comments go first: a semicolon in one is no statement's end.
        text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        for (const QString& statement : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QByteArray sql = statement.toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(gFolderBackend->handle(), sql.constData(), int(sql.size()), &stmt, nullptr)
                != SQLITE_OK)
                throw db::Error(QString::fromUtf8(sqlite3_errmsg(gFolderBackend->handle())));
            if (stmt)
                statements.push_back(stmt);
        }
    }
    // A procedure file's statements.
    explicit BareStatements(const char* file)
        : BareStatements(db::withOwnCollation(db::EmbeddedBackend::oneFileText(db::EmbeddedBackend::procedureText(
              QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/procedures/Billing/%1.sql").arg(QLatin1String(file))))))
    { }
    ~BareStatements()
    {
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
    }
    BareStatements(const BareStatements&) = delete;
    BareStatements& operator=(const BareStatements&) = delete;
    // Each statement run with `values` bound to its ?N (or its place) as texts, numbers or Nulls.
    void run(const QVariantList& values)
    {
        for (sqlite3_stmt* stmt : statements) {
            for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
                const char* name = sqlite3_bind_parameter_name(stmt, i);
                const int at = name ? QByteArray(name + 1).toInt() - 1 : i - 1;
                const QVariant v = values.value(at);
                if (v.isNull()) {
                    sqlite3_bind_null(stmt, i);
                } else if (v.typeId() == QMetaType::Double) {
                    sqlite3_bind_double(stmt, i, v.toDouble());
                } else if (v.typeId() == QMetaType::Int) {
                    sqlite3_bind_int(stmt, i, v.toInt());
                } else {
                    const QByteArray u = v.toString().toUtf8();
                    sqlite3_bind_text(stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                }
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) { }
            if (sqlite3_reset(stmt) != SQLITE_OK)
                throw db::Error(QString::fromUtf8(sqlite3_errmsg(gFolderBackend->handle())));
        }
    }
};

// The posting's writes for the largest statement on the folder's handle, each statement
// translated and prepared once and run as it stands (no savepoint, no procedure runner): the
// bills' statements, the receivable refresh of each bill that pays and the doctors' fees, the
// floor of the save beside its figure. Its open-figure check is left out.
void BM_BatchAllocationSaveBare(benchmark::State& state)
{
    const int bills = kStatementSizes[2];
    for (auto _ : state) {
        const FolderWork work;
        companybilling::DumpBatchInvoice(gFolder, statementOf(bills), kAccount, kUser);
        payEveryDoctor();
        const companybilling::BatchPosting posting{
            kUser, receiptOf(bills), kAccount, QStringLiteral("C001"), QStringLiteral("A"),
            companybilling::LoadBatchPatients(gFolder, kUser, QStringLiteral("A"))};
        const QList<companybilling::BatchBill> settled = companybilling::batchBills(posting);
        const QList<companybilling::BatchStatement> statements =
            companybilling::batchLineStatements(posting, settled);
        std::map<QString, std::unique_ptr<BareStatements>> prepared;
        for (const companybilling::BatchStatement& s : statements) {
            std::unique_ptr<BareStatements>& p = prepared[s.sql];
            if (!p)
                p = std::make_unique<BareStatements>(gFolderBackend->statementText(s.sql));
        }
        BareStatements receivable("spOrva_UpdateReceivableInfo"), fees("BatchAllocationSaveProf");
        QElapsedTimer timer;
        timer.start();
        for (const companybilling::BatchStatement& s : statements)
            prepared[s.sql]->run(s.values);
        for (const companybilling::BatchBill& bill : settled) {
            if (!db::Currency::parse(bill.payment).value_or(db::Currency()).isZero())
                receivable.run({bill.admission, QVariant(), kUser});
        }
        fees.run({kUser, receiptOf(bills), QStringLiteral("A")});
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        gSaveBareMs = gSaveBareMs > 0 ? std::min(gSaveBareMs, ms) : ms;
    }
}
BENCHMARK(BM_BatchAllocationSaveBare)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The opening of the largest statement: the work list made from the ledgers and its rows read, as
// Load does before the grid shows them.
void BM_BatchAllocationOpening(benchmark::State& state)
{
    const int bills = kStatementSizes[2];
    int rows = 0;
    for (auto _ : state) {
        const FolderWork work;
        QElapsedTimer timer;
        timer.start();
        companybilling::DumpBatchInvoice(gFolder, statementOf(bills), kAccount, kUser);
        rows = int(companybilling::LoadBatchPatients(gFolder, kUser, QStringLiteral("A")).size());
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        gOpenMs = gOpenMs > 0 ? std::min(gOpenMs, ms) : ms;
    }
    state.counters["bills"] = rows;
}
BENCHMARK(BM_BatchAllocationOpening)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The window's opening of the largest statement as the clerk waits for it: the number typed and
// Load pressed, the statement checked, the work list made, every row listed in the grid with its
// totals and the window drawn once.
void BM_BatchAllocationWindowOpening(benchmark::State& state)
{
    const int bills = kStatementSizes[2];
    const ModORVA::LentConnection lent(gFolder);
    int rows = 0;
    for (auto _ : state) {
        const FolderWork work;
        native(QStringLiteral("INSERT INTO Billing.tbOrvaInvoiceMaster (InvoiceNumber, InvoiceDate, AccountNum, "
                              "PatientType) VALUES (?, '2024-01-02', ?, 'I')"),
               {statementOf(bills), kAccount});
        frmBatchAllocation window;
        window.resize(1020, 640);
        window.show();
        window.findChild<QLineEdit*>(QStringLiteral("txtInvoiceNumber"))->setText(statementOf(bills));
        QElapsedTimer timer;
        timer.start();
        window.cmdLoad_Click();
        window.repaint();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        gWindowOpenMs = gWindowOpenMs > 0 ? std::min(gWindowOpenMs, ms) : ms;
        rows = int(window.rows().size());
    }
    state.counters["bills"] = rows;
}
BENCHMARK(BM_BatchAllocationWindowOpening)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same statements on the folder's handle, each run as it stands with its values bound: the
// floor the procedure runner and the recordset add to. Each statement's own time (the least of
// the runs) is listed after the goals, with its first words.
std::vector<double> gOpenBareStatementMs;
QStringList gOpenBareStatements;

void BM_BatchAllocationOpeningBare(benchmark::State& state)
{
    const int bills = kStatementSizes[2];
    QStringList statements;
    for (const char* file : {"ORVA_DumpBatchInvoicePayment", "ORVA_LoadBatchPatientListDetails"}) {
        QString text = db::withOwnCollation(db::EmbeddedBackend::oneFileText(db::EmbeddedBackend::procedureText(
            QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/procedures/Billing/%1.sql").arg(QLatin1String(file)))));
        // The comments go first: a semicolon in one is no statement's end.
        text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        for (const QString& statement : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty())
                statements << statement;
    }
    gOpenBareStatements.clear();
    for (const QString& statement : statements)
        gOpenBareStatements << statement.simplified().section(QLatin1Char(' '), 0, 2);
    gOpenBareStatementMs.assign(size_t(statements.size()), 0.0);
    sqlite3* handle = gFolderBackend->handle();
    for (auto _ : state) {
        const FolderWork work;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < statements.size(); ++i) {
            const qint64 started = timer.nsecsElapsed();
            const bool load = statements[i].contains(QStringLiteral("ORDER BY w.IDNum"));
            const QByteArray sql = statements[i].toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(handle));
                return;
            }
            const QByteArray first = (load ? kUser : statementOf(bills)).toUtf8();
            const QByteArray second = (load ? QStringLiteral("A") : kAccount).toUtf8();
            const QByteArray third = kUser.toUtf8();
            const int count = sqlite3_bind_parameter_count(stmt);
            if (count >= 1)
                sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC);
            if (count >= 2)
                sqlite3_bind_text(stmt, 2, second.constData(), int(second.size()), SQLITE_STATIC);
            if (count >= 3)
                sqlite3_bind_text(stmt, 3, third.constData(), int(third.size()), SQLITE_STATIC);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            sqlite3_finalize(stmt);
            double& own = gOpenBareStatementMs[size_t(i)];
            const double statementMs = double(timer.nsecsElapsed() - started) / 1e6;
            own = own > 0 ? std::min(own, statementMs) : statementMs;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        gOpenBareMs = gOpenBareMs > 0 ? std::min(gOpenBareMs, ms) : ms;
    }
}
BENCHMARK(BM_BatchAllocationOpeningBare)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void recordBatchGoals()
{
    benchgoals::record(QStringLiteral("payment allocation list, one OR number <= 5 ms"),
                       QStringLiteral("%1 ms").arg(gListByOrMs, 0, 'f', 3), gListByOrMs > 0 && gListByOrMs <= 5);
    benchgoals::record(QStringLiteral("payment allocation list, every open remittance (400,000) <= 100 ms"),
                       QStringLiteral("%1 ms").arg(gListMs, 0, 'f', 0), gListMs > 0 && gListMs <= 100);
    const double largest = gSaveMs.value(11997), middle = gSaveMs.value(1197);
    benchgoals::record(QStringLiteral("batch allocation save, 11,997 bills <= 2 s"),
                       QStringLiteral("%1 ms (117: %2 ms, 1,197: %3 ms; bare handle %4 ms)")
                           .arg(largest, 0, 'f', 0)
                           .arg(gSaveMs.value(117), 0, 'f', 0)
                           .arg(middle, 0, 'f', 0)
                           .arg(gSaveBareMs, 0, 'f', 0),
                       largest > 0 && largest <= 2000);
    // Linear: ten times the bills take at most fifteen times as long.
    const double ratio = middle > 0 ? largest / middle : 0;
    benchgoals::record(QStringLiteral("batch allocation save, 11,997 / 1,197 bills <= 15 (linear)"),
                       QStringLiteral("%1").arg(ratio, 0, 'f', 1), ratio > 0 && ratio <= 15);
    // What the clerk waits for is the window's opening; beside it the work list made and read
    // without the window, and the same statements on the bare handle.
    benchgoals::record(QStringLiteral("batch allocation opening, 11,997 bills <= 300 ms"),
                       QStringLiteral("%1 ms (work list made and read %2 ms; bare handle %3 ms)")
                           .arg(gWindowOpenMs, 0, 'f', 0)
                           .arg(gOpenMs, 0, 'f', 0)
                           .arg(gOpenBareMs, 0, 'f', 0),
                       gWindowOpenMs > 0 && gWindowOpenMs <= 300);
    if (!gOpenBareStatementMs.empty()) {
        std::printf("Bare handle, batch allocation opening, statement by statement:\n");
        for (qsizetype i = 0; i < gOpenBareStatements.size(); ++i)
            std::printf("  %7.1f ms  %s\n", gOpenBareStatementMs[size_t(i)], qPrintable(gOpenBareStatements[i]));
    }
}

void printPlan()
{
    auto* backend = dynamic_cast<db::EmbeddedBackend*>(&gDb->connection().backend());
    const QString text = db::withOwnCollation(db::EmbeddedBackend::oneFileText(db::EmbeddedBackend::procedureText(
        QStringLiteral(ORVA_SOURCE_DIR "/hospitaldb/procedures/Billing/sp_ORVA_SearchAllocatedPayments.sql"))));
    const QByteArray sql = "EXPLAIN QUERY PLAN "
                           + text.section(QStringLiteral("\nSELECT"), 1).prepend(QStringLiteral("SELECT")).toUtf8();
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
        gFolder = benchfolder::open();
        gFolderBackend = dynamic_cast<db::EmbeddedBackend*>(&gFolder.backend());
        gFolderBackend->setCommandTimeout(0);
        benchmark::RunSpecifiedBenchmarks();
        gFolder.Close();
        recordBatchGoals();
        printPlan();
        gDb = nullptr;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
