// The patient search window's list on a hospital-sized folder (`make bench-data`): a one-letter
// search ("M", a tenth of every admission and consultation) from the call to the first screen
// painted, to the whole list held, and a sort by another column; with the memory the process holds.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTreeView>

#include <cstdio>

#include <sqlite3.h>

#include "benchfolder.h"
#include "goals.h"
#include "patients/patientlistmodel.h"
#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/unicodecase.h"

namespace {

double residentMb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The resident pages of the data folder's database files mapped into the process.
double mappedDatabasesMb()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    double kb = 0;
    bool database = false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (!line.isEmpty() && line.at(0) != ' ' && !line.contains(':'))
            continue;
        if (line.startsWith("Rss:")) {
            if (database)
                kb += line.mid(4).trimmed().split(' ').value(0).toDouble();
        } else if (line.size() > 0 && QByteArrayView("0123456789abcdef").contains(line.at(0)) && line.contains('-')
                   && line.indexOf(' ') > 0 && line.indexOf(':') > line.indexOf(' ')) {
            database = line.trimmed().endsWith(".db");
        }
    }
    return kb / 1024.0;
}

// The floor: the search procedure's own text on the connection's handle, each value of each row
// read as the text SQLite holds, nothing kept. What the connection and the list add is above it.
double bareHandleMs(db::Connection& connection, int& rows)
{
    auto* backend = dynamic_cast<db::EmbeddedBackend*>(&connection.backend());
    const QByteArray sql = db::withOwnCollation(
                               db::EmbeddedBackend::oneFileText(db::EmbeddedBackend::procedureText(QStringLiteral(
                                   ORVA_SOURCE_DIR "/hospitaldb/procedures/Billing/sp_ORVA_LoadAllAdmissions.sql"))))
                               .toUtf8();
    sqlite3* handle = backend->handle();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare handle: %s\n", sqlite3_errmsg(handle));
        return 0;
    }
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        sqlite3_bind_text(stmt, 1, "M", 1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, "", 0, SQLITE_STATIC);
        rows = 0;
        size_t bytes = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_text(stmt, c))
                    bytes += size_t(sqlite3_column_bytes(stmt, c));
            }
        }
        sqlite3_reset(stmt);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        best = round == 0 ? ms : std::min(best, ms);
        if (bytes == 0)
            rows = 0;
    }
    sqlite3_finalize(stmt);
    return best;
}

QIcon square(const QColor& colour)
{
    QPixmap p(16, 16);
    p.fill(colour);
    return QIcon(p);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    db::Connection connection;
    try {
        connection = benchfolder::open();
        // Once, so that the measured search finds the pages in memory as a clerk's second search does.
        // Stepped, not held: a held result would set the process's peak before the list is built.
        struct Skip : db::RowSink {
            void columns(const QStringList&) override { }
            void row(const db::Row&) override { }
        } skip;
        connection.Call(QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions"),
                        {QStringLiteral("M"), QString(), QString()}, skip);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    const double baseMb = residentMb("VmRSS:");
    const double baseOwnMb = baseMb - mappedDatabasesMb();

    QVector<patients::PatientListModel::Column> columns;
    for (const char* f :
         {"HospNum", "IDNum", "LastName", "FirstName", "MiddleName", "AdmDate", "dcrDate", "BillingDate", "AccountNum"})
        columns.append({QString::fromLatin1(f), QString::fromLatin1(f)});
    patients::PatientListModel model(columns);
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(1200, 700);
    view.show();
    app.processEvents();
    const QIcon in = square(Qt::blue), out = square(Qt::green);

    double callMs = 0, firstScreenMs = 0, wholeMs = 0, sortMs = 0, numberSortMs = 0;
    int rows = 0;
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        model.clear();
        app.processEvents();
        QElapsedTimer t;
        t.start();
        // As the window does: the rows go into the list as they are stepped, and the list is
        // sorted by the admission number when the last is in. Both the first row and the first
        // screen are counted from the call.
        double called = 0, first = 0;
        patients::PatientListModel::Filler filler(model, in, out, {}, [&] {
            view.viewport()->repaint();
            first = double(t.nsecsElapsed()) / 1e6;
        });
        struct Timed : db::RowSink {
            db::RowSink& to;
            QElapsedTimer& clock;
            double& firstRow;
            Timed(db::RowSink& sink, QElapsedTimer& t, double& at)
                : to(sink)
                , clock(t)
                , firstRow(at)
            { }
            void columns(const QStringList& names) override { to.columns(names); }
            void row(const db::Row& values) override
            {
                if (firstRow == 0)
                    firstRow = double(clock.nsecsElapsed()) / 1e6;
                to.row(values);
            }
        } timed(filler, t, called);
        connection.Call(QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions"),
                        {QStringLiteral("M"), QString(), QString()}, timed);
        filler.finish();
        const qint64 beforeNumberSort = t.nsecsElapsed();
        model.sortBy(1, Qt::AscendingOrder);
        numberSortMs += double(t.nsecsElapsed() - beforeNumberSort) / 1e6 / kRounds;
        view.setCurrentIndex(model.index(0, 0));
        view.viewport()->repaint();
        app.processEvents();
        const double whole = double(t.nsecsElapsed()) / 1e6;
        QElapsedTimer s;
        s.start();
        model.sortBy(2, Qt::DescendingOrder);
        view.viewport()->repaint();
        app.processEvents();
        const double sorted = double(s.nsecsElapsed()) / 1e6;
        rows = model.rowCount();
        callMs += called / kRounds;
        firstScreenMs += first / kRounds;
        wholeMs += (whole + sorted) / kRounds;
        sortMs += sorted / kRounds;
    }
    int bareRows = 0;
    const double bareMs = bareHandleMs(connection, bareRows);
    const double heldMb = residentMb("VmRSS:") - baseMb;
    const double peakMb = residentMb("VmHWM:");
    // The database files are read through a mapping: their pages count in the resident size but
    // are the system's file cache, shared and given back under pressure, not the program's own.
    const double mappedMb = mappedDatabasesMb();
    std::printf(
        "search \"M\": %d rows; call to its first row %.1f ms, call to first screen %.1f ms, whole "
        "list with a sort %.0f ms "
        "(sort %.0f ms, by number %.0f ms); list holds %.0f MB, process peak %.0f MB; bare handle %.0f ms (%d rows)\n",
        rows, callMs, firstScreenMs, wholeMs, sortMs, numberSortMs, heldMb, peakMb, bareMs, bareRows);
    benchgoals::record(QStringLiteral("search list \"M\": call to first screen <= 50 ms"),
                       QStringLiteral("%1 ms (%2 rows)").arg(firstScreenMs, 0, 'f', 1).arg(rows), firstScreenMs <= 50);
    benchgoals::record(QStringLiteral("search list \"M\": call to whole list, sorted by a column, <= 1 s"),
                       QStringLiteral("%1 ms (first row at %2 ms; sort %3 ms; bare handle %4 ms)")
                           .arg(wholeMs, 0, 'f', 0)
                           .arg(callMs, 0, 'f', 1)
                           .arg(sortMs, 0, 'f', 0)
                           .arg(bareMs, 0, 'f', 0),
                       wholeMs <= 1000);
    benchgoals::record(QStringLiteral("search list \"M\": memory of the held list <= 150 MB"),
                       QStringLiteral("%1 MB held, peak %2 MB").arg(heldMb, 0, 'f', 0).arg(peakMb, 0, 'f', 0),
                       heldMb <= 150);
    // What the search adds at its height over the opened folder: result and list never coexist.
    const double peakGrowthMb = peakMb - mappedMb - baseOwnMb;
    benchgoals::record(QStringLiteral("search list \"M\": process peak over the open folder <= 150 MB"),
                       QStringLiteral("%1 MB (open folder %2 MB, mapped files aside)")
                           .arg(peakGrowthMb, 0, 'f', 0)
                           .arg(baseOwnMb, 0, 'f', 0),
                       peakGrowthMb <= 150);
    // A surname search as the window takes it: the whole list held, its columns fitted to what
    // they show and sorted by the admission number; then the first screen painted, apart.
    double surnameMs = 0, paintMs = 0;
    int surnameRows = 0;
    for (int round = 0; round < kRounds; ++round) {
        model.clear();
        app.processEvents();
        QElapsedTimer t;
        t.start();
        patients::PatientListModel::Filler filler(model, in, out, {}, [] {});
        connection.Call(QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions"),
                        {QStringLiteral("MARIN"), QString(), QString()}, filler);
        filler.finish();
        patients::fitColumns(view, model, {});
        model.sortBy(1, Qt::AscendingOrder);
        const double listed = double(t.nsecsElapsed()) / 1e6;
        view.setCurrentIndex(model.index(0, 0));
        view.viewport()->repaint();
        app.processEvents();
        surnameMs += listed / kRounds;
        paintMs += (double(t.nsecsElapsed()) / 1e6 - listed) / kRounds;
        surnameRows = model.rowCount();
    }
    std::printf("search \"MARIN\": %d rows, whole list with its columns fitted %.1f ms, then its first screen "
                "painted in %.1f ms\n",
                surnameRows, surnameMs, paintMs);
    benchgoals::record(QStringLiteral("search list \"MARIN\": whole list, columns fitted, sorted, <= 15 ms"),
                       QStringLiteral("%1 ms (%2 rows)").arg(surnameMs, 0, 'f', 1).arg(surnameRows), surnameMs <= 15);
    connection.Close();
    return 0;
}
