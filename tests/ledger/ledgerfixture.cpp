/*
 * Gives each posting window test its own session and runs number-drawing workers side by side.
 * init() builds the session whose recorded statements calls() later reads, and cleanup() takes it
 * down. workstation() prints one number a line; runWorkstations() gathers those lines from two
 * processes and judges them.
 */
#include "ledgerfixture.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include "ledger/postingwindows.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "postingtest.h"
#include "scripteddialogs.h"
#include "startup/windowcatalog.h"
#include "uidriver.h"
#include "workers.h"

namespace ledgertest {

void PostingWindowTest::init()
{
    m_session = std::make_unique<patientstest::PatientSession>(QStringLiteral("1001"));
    QVERIFY(m_session->started());
    posting::registerWindows();
    sessionStarted();
}

void PostingWindowTest::cleanup()
{
    // The hook runs while m_session still exists; the window is unregistered last, once the
    // session is gone.
    sessionEnding();
    m_session.reset();
    orva::unregisterWindow(m_window);
}

bool PostingWindowTest::clickAnswering(QWidget* window, const QString& button, const QStringList& messages)
{
    // The answers are queued before the click that brings the messages up.
    testsupport::ScriptedDialogs dialogs;
    for (const QString& message : messages)
        dialogs.expectMessage(message, ui::OK);
    return testsupport::click(window, button) && dialogs.verifyDone();
}

QList<QStringList> PostingWindowTest::calls(const QString& procedure) const
{
    return postingtest::callsOf(m_session->recorder().statements, procedure);
}

int workstation(const QStringList& args, const std::function<QString(db::Connection&)>& round)
{
    if (args.size() < 2)
        return 2;
    try {
        db::Connection c(db::EmbeddedBackend::open(args[0]));
        QTextStream out(stdout);
        // toInt() gives 0 for text that is no number, so such a count runs no round and still
        // returns 0.
        for (int i = 0, count = args[1].toInt(); i < count; ++i)
            out << round(c) << '\n';
        return 0;
    } catch (const db::Error& e) {
        QTextStream(stderr) << e.Description() << '\n';
        return 1;
    }
}

WorkstationRun runWorkstations(const QString& worker, const QString& folder, int perWorker)
{
    WorkstationRun run;
    const testsupport::WorkerRun workers = testsupport::runWorkers(worker, {folder, QString::number(perWorker)}, 2,
                                                                   120000);
    run.why = workers.failure;
    run.numbers = workers.lines;
    const qsizetype distinct = QSet<QString>(run.numbers.begin(), run.numbers.end()).size();
    // With perWorker 30, 60 lines of which 59 are distinct add a line to why, and that alone makes
    // ok false.
    if (run.numbers.size() != 2 * perWorker || distinct != run.numbers.size())
        run.why += QStringLiteral("%1 numbers of %2 expected, %3 distinct\n")
                       .arg(run.numbers.size())
                       .arg(2 * perWorker)
                       .arg(distinct);
    run.ok = run.why.isEmpty();
    return run;
}

}  // namespace ledgertest
