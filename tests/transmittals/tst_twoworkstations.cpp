/*
 * Starts two workers that open the same data folder, each on its own connection, and generate
 * fifty transmittals apiece, then checks the numbers they print. The test passes the folder,
 * count, meeting directory and head count as strings. A worker answers with one number per line on
 * stdout, or a nonzero code on failure. Marker files in the meeting directory hold both back until
 * the other is ready, so their loops overlap.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include "demotransmittal.h"
#include "hospitaldb/datafolder.h"
#include "platform/db/error.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transmittals/modtransmittal.h"
#include "workers.h"

namespace {

// A workstation generating transmittals on its own connection to the folder: args are the
// folder, the count, the meeting folder and how many meet there before they start.
int generationWorker(const QStringList& args)
{
    if (args.size() < 4)
        return 2;
    hospitaldb::Options options;
    options.demo = true;
    db::Connection connection = hospitaldb::openDataFolder(args.at(0), options);
    connection.setCommandTimeout(120);
    QDir meeting(args.at(2));
    // The process id keeps marker names distinct, so two workers leave two files to count.
    QFile ready(meeting.filePath(QStringLiteral("ready-%1").arg(QCoreApplication::applicationPid())));
    if (!ready.open(QIODevice::WriteOnly))
        return 6;
    ready.close();
    QDeadlineTimer deadline(60000);
    // Without this wait, one worker could finish before the other had opened its connection, and
    // the numbering would never be contended.
    while (meeting.entryList({QStringLiteral("ready-*")}, QDir::Files).size() < args.at(3).toInt()) {
        if (deadline.hasExpired())
            return 7;
        QThread::msleep(5);
    }
    QTextStream out(stdout);
    try {
        for (int i = 0; i < args.at(1).toInt(); ++i)
            out << transmittals::Generate(connection, demotransmittal::palayanTransmittal()).number << '\n';
    } catch (const db::Error& e) {
        // Errors go to stderr so that stdout carries only numbers.
        QTextStream(stderr) << e.Description() << '\n';
        return 5;
    }
    out.flush();
    return 0;
}

}  // namespace

ORVA_TEST_WORKER(transmittals, generationWorker)

// Two workstations generating at once never share a transmittal number.
class TstTwoWorkstations : public QObject {
    Q_OBJECT

private slots:
    void distinctNumbers()
    {
        constexpr int kEach = 50;
        testsupport::TestDatabase database(true);
        QTemporaryDir meeting;
        const testsupport::WorkerRun run = testsupport::runWorkers(
            QStringLiteral("transmittals"),
            {database.folder(), QString::number(kEach), meeting.path(), QStringLiteral("2")}, 2, 120000);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        // The set drops duplicates, so a number printed twice would leave it smaller than the
        // list.
        const QSet<QString> numbers(run.lines.begin(), run.lines.end());
        QCOMPARE(run.lines.size(), 2 * kEach);
        QCOMPARE(numbers.size(), 2 * kEach);
        // Numbering should continue after 00000041: 100 numbers starting at 42 end at 42 + 99 =
        // 141.
        QVERIFY(numbers.contains(QStringLiteral("00000042")));
        QVERIFY(numbers.contains(QStringLiteral("00000141")));
        // Every header is there with its reprint key.
        QCOMPARE(database.connection()
                     .Execute(QStringLiteral("select count(*) from Billing..tbOrvaInvoiceMaster m join "
                                             "Billing..tbEndorsementReprint r on r.InvoiceNumber = m.InvoiceNumber "
                                             "where m.InvoiceNumber > '00000041'"))
                     .Fields(0)
                     .toLongLong(),
                 qint64(2 * kEach));
    }
};

ORVA_TEST_CLASS(TstTwoWorkstations)
#include "tst_twoworkstations.moc"
