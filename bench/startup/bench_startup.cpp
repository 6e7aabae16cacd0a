// Start-up to the shown main window: the data folder opened, the login dialog answered (the
// password checked at the program's full number of rounds), the session's components and
// settings loaded, and the main window painted. Offscreen, on a demo hospital's folder.

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "goals.h"
#include "ledger/frmPatientsLedger.h"
#include "ledger/windows.h"
#include "patients/windows.h"
#include "platform/components/passwordhash.h"
#include "startup/modorva.h"
#include "startupsession.h"

// Exits with 1 as soon as one round fails to reach a visible window, before a goal is recorded, so
// a figure is never taken from fewer than kRounds complete starts.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ModORVA::setApplicationIdentity();
    patients::registerWindows();
    ledger::registerWindows();
    startuptest::TemporarySettings settings;
    testsupport::TestDatabase database(true);
    // The user's password as the program stores it, not the tests' quicker hash.
    database.exec(QStringLiteral("INSERT INTO Password.tbLoginUsers (EmployeeID, PasswordHash, CanEditUserSettings) "
                                 "VALUES (?1, ?2, 1) ON CONFLICT (EmployeeID) DO UPDATE SET PasswordHash = ?2"),
                  {QStringLiteral("1001"), components::hashPassword(startuptest::kPassword)});

    constexpr int kRounds = 5;
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        const startuptest::StartResult result = startuptest::startSession(database.folder(), QStringLiteral("1001"));
        if (!result.started) {
            std::fprintf(stderr, "Start-up did not reach the main window.\n");
            return 1;
        }
        ModORVA::showMainWindow();
        // The active window may be null, as on a platform that activates none; the loop below then
        // takes the first visible top-level widget it meets.
        QWidget* main = QApplication::activeWindow();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!main && w->isVisible())
                main = w;
        if (!main || !main->isVisible()) {
            std::fprintf(stderr, "No main window was shown.\n");
            return 1;
        }
        if (round == 0)
            std::printf("main window: %s\n", qPrintable(main->objectName()));
        // repaint() paints at once instead of queueing an update, so the painting falls inside the
        // measured time; processEvents() then works off what showing the window has queued. The
        // closing and resetting below come after the clock is read.
        main->repaint();
        app.processEvents();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        app.processEvents();
        // The connection is reached through gCurrentUser, so it is closed before the start-up
        // globals are reset for the next round.
        if (ModORVA::gCurrentUser && ModORVA::gCurrentUser->SQLCONNECTION().IsOpen())
            ModORVA::gCurrentUser->SQLCONNECTION().Close();
        startuptest::resetStartupGlobals();
    }
    // Sorting puts the middle round at index size / 2: with five rounds that is index 2, the third
    // fastest, so one slow first start does not move the result. The fastest and slowest are then
    // simply the two ends.
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("start-up to the main window: median %.0f ms of %d (fastest %.0f ms, slowest %.0f ms)\n", median,
                kRounds, times.front(), times.back());
    benchgoals::record(QStringLiteral("start-up to the shown main window (login at %1 rounds) <= 0.3 s")
                           .arg(components::kPasswordIterations),
                       QStringLiteral("%1 ms").arg(median, 0, 'f', 0), median <= 300);
    return 0;
}
