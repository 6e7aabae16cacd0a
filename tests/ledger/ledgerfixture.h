#pragma once

// What the tests of the receivable postings share: a window's session of its own for each test
// (the logged-in demo hospital on a recording connection, the posting windows registered), the
// save answered, the values each procedure was sent, and second workstations drawing numbers on
// one folder at the same time as the first.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "patientsfixture.h"
#include "platform/db/connection.h"

namespace ledgertest {

// The tests of one posting window: each test has a session of its own and leaves the window
// unregistered.
class PostingWindowTest : public QObject {
    Q_OBJECT

protected:
    explicit PostingWindowTest(QString window)
        : m_window(std::move(window))
    { }

    // Runs after each test's session has started: what a window needs beside it.
    virtual void sessionStarted() { }
    // Runs after each test, before its session ends: what the window's tests put back.
    virtual void sessionEnding() { }

    // Clicks the window's button and answers each message with OK, in order; false when a
    // message differs or one is missing.
    bool clickAnswering(QWidget* window, const QString& button, const QStringList& messages);
    // The values of every call of procedure since the last forget(), in order.
    QList<QStringList> calls(const QString& procedure) const;

    std::unique_ptr<patientstest::PatientSession> m_session;

private slots:
    void init();
    void cleanup();

private:
    QString m_window;
};

// The body of a second workstation (an ORVA_TEST_WORKER): opens the folder args[0] and runs
// `round` args[1] times, printing the number each gives. 2 without both arguments, 1 on a
// db::Error (its description on the error output), else 0.
int workstation(const QStringList& args, const std::function<QString(db::Connection&)>& round);

// Two second workstations, the test program run as worker, on the folder at once, each for
// perWorker rounds. ok when both ended well and printed perWorker numbers each, all distinct;
// why says what failed.
struct WorkstationRun {
    bool ok = false;
    QString why;
    QStringList numbers;
};
WorkstationRun runWorkstations(const QString& worker, const QString& folder, int perWorker);

}  // namespace ledgertest
