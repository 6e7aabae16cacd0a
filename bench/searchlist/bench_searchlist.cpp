// The patient search window's list on a hospital-sized folder (`make bench-data`): a one-letter
// search ("M", a tenth of every admission and consultation) from the call to the first screen
// painted, to the whole list held, and a sort by another column; with the memory the process holds.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTreeView>

#include <cstdio>

#include "benchfolder.h"
#include "goals.h"
#include "hospitaldb/datafolder.h"
#include "patients/patientlistmodel.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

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

QIcon square(const QColor& colour)
{
    QPixmap p(16, 16);
    p.fill(colour);
    return QIcon(p);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = benchfolder::folder();
    if (!benchfolder::isComplete(folder)) {
        std::fprintf(stderr, "No generated data folder at %s: run `make bench-data`.\n", qPrintable(folder));
        return 1;
    }
    db::Connection connection;
    try {
        hospitaldb::Options options;
        options.demo = false;
        connection = hospitaldb::openDataFolder(folder, options);
        // Once, so that the measured search finds the pages in memory as a clerk's second search does.
        connection.Call(QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions"), {QStringLiteral("M"), QString(), QString()});
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    const double baseMb = residentMb("VmRSS:");

    QVector<patients::PatientListModel::Column> columns;
    for (const char* f : {"HospNum", "IDNum", "LastName", "FirstName", "MiddleName", "AdmDate", "dcrDate", "BillingDate", "AccountNum"})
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

    double callMs = 0, firstScreenMs = 0, wholeMs = 0, sortMs = 0;
    int rows = 0;
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        model.clear();
        app.processEvents();
        QElapsedTimer t;
        t.start();
        db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions"), {QStringLiteral("M"), QString(), QString()});
        const double called = double(t.nsecsElapsed()) / 1e6;
        double first = 0;
        model.load(rs, in, out, {}, [&] {
            view.viewport()->repaint();
            first = double(t.nsecsElapsed()) / 1e6;
        });
        rs.Close();
        model.sortBy(1, Qt::AscendingOrder);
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
        firstScreenMs += (first - called) / kRounds;
        wholeMs += (whole + sorted) / kRounds;
        sortMs += sorted / kRounds;
    }
    const double heldMb = residentMb("VmRSS:") - baseMb;
    const double peakMb = residentMb("VmHWM:");
    std::printf("search \"M\": %d rows; procedure %.0f ms, rows to first screen %.1f ms, whole list with a sort %.0f ms "
                "(sort %.0f ms); list holds %.0f MB, process peak %.0f MB\n",
                rows, callMs, firstScreenMs, wholeMs, sortMs, heldMb, peakMb);
    benchgoals::record(QStringLiteral("search list \"M\": rows in hand to first screen <= 50 ms"),
                       QStringLiteral("%1 ms (%2 rows)").arg(firstScreenMs, 0, 'f', 1).arg(rows), firstScreenMs <= 50);
    benchgoals::record(QStringLiteral("search list \"M\": call to whole list, sorted by a column, <= 1 s"),
                       QStringLiteral("%1 ms (procedure %2 ms)").arg(wholeMs, 0, 'f', 0).arg(callMs, 0, 'f', 0), wholeMs <= 1000);
    benchgoals::record(QStringLiteral("search list \"M\": memory of the held list <= 150 MB"),
                       QStringLiteral("%1 MB held, peak %2 MB").arg(heldMb, 0, 'f', 0).arg(peakMb, 0, 'f', 0), heldMb <= 150);
    connection.Close();
    return 0;
}
