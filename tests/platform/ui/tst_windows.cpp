/*
 * Drives the form registry, modal display, hourglass and lock-wait notice with windows that count
 * their loads, unloads and activations. A test gets its window through ui::Form, shows, closes or
 * unloads it, then compares what the registry says with those counters. Modal windows are answered
 * by a ScriptedDialogs handler or by a timer, and either has to be set up before ShowModal, which
 * returns only after the window is closed or hidden. The registry and the default parent outlive a
 * test, so cleanup resets both.
 */
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "platform/db/lockwait.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "testwindows.h"
#include "uidriver.h"

using testsupport::ScriptedDialogs;

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this after each test function, also when a QVERIFY made it return early, so
    // windows left open do not reach the next test.
    void cleanup()
    {
        testsupport::unloadAll();
        // windowsGetTheDefaultParent passes the address of a local widget, so the pointer has to
        // be dropped before another test creates a form.
        ui::setDefaultParent(nullptr);
    }

    void registryGivesOneInstanceUntilClosed()
    {
        // The counters are static and carry over from tests that ran before, so the checks below
        // compare differences and not totals.
        const int loadsBefore = CountedWindow::loads;
        const int unloadsBefore = CountedWindow::unloads;
        QVERIFY(!ui::IsLoaded<CountedWindow>());

        CountedWindow* first = ui::Form<CountedWindow>();
        QCOMPARE(ui::Form<CountedWindow>(), first);
        // Form was called twice but loaded once: the second call found the window already
        // registered.
        QCOMPARE(CountedWindow::loads, loadsBefore + 1);
        QVERIFY(ui::IsLoaded<CountedWindow>());
        QVERIFY(first->isWindow());
        QVERIFY(!first->isVisible());  // loaded, never shown
        first->txtName->setText(QStringLiteral("first"));

        // Closing unloads at once, though Qt destroys the window later.
        QPointer<CountedWindow> old(first);
        QVERIFY(first->close());
        QVERIFY(!ui::IsLoaded<CountedWindow>());
        CountedWindow* second = ui::Form<CountedWindow>();
        // The closed window still occupies its memory here, so a new one cannot happen to get the
        // same address.
        QVERIFY(second != first);
        QCOMPARE(CountedWindow::loads, loadsBefore + 2);
        QVERIFY(second->txtName->text().isEmpty());  // the load step ran again
        // Deferred deletes wait for the event loop, which does not run by itself inside a test
        // function. Sending them by hand destroys the first window now, so its pointer and the
        // unload count can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QCOMPARE(CountedWindow::unloads, unloadsBefore + 1);
        // The late destruction of the first window must not remove the entry that now belongs to
        // the second.
        QCOMPARE(ui::Form<CountedWindow>(), second);
        QCOMPARE(ui::loadedForms(), QList<QWidget*>{second});
    }

    void unloadRespectsARefusal()
    {
        CountedWindow* window = ui::Form<CountedWindow>();
        window->refuseClose = true;
        QVERIFY(!ui::Unload<CountedWindow>());
        QVERIFY(ui::IsLoaded<CountedWindow>());
        QCOMPARE(ui::Form<CountedWindow>(), window);
        // One window that refuses is enough for UnloadAll to report false.
        QVERIFY(!ui::UnloadAll());

        window->refuseClose = false;
        QVERIFY(ui::Unload<CountedWindow>());
        QVERIFY(!ui::IsLoaded<CountedWindow>());
        QVERIFY(ui::Unload<CountedWindow>());  // nothing loaded: nothing to refuse
    }

    void windowsGetTheDefaultParent()
    {
        QWidget main;
        ui::setDefaultParent(&main);
        CountedWindow* counted = ui::Form<CountedWindow>();  // takes a parent
        PickDialog* pick = ui::Form<PickDialog>();           // does not
        QCOMPARE(counted->parentWidget(), &main);
        QCOMPARE(pick->parentWidget(), &main);
        // A widget given a parent normally becomes a child drawn inside it, so having the parent
        // is not enough: both must still be windows of their own.
        QVERIFY(counted->isWindow());
        QVERIFY(pick->isWindow());
        QCOMPARE(ui::loadedForms(), (QList<QWidget*>{counted, pick}));
    }

    void showModalDrivesTheWindowThenActivatesTheOpener()
    {
        CountedWindow* opener = ui::Form<CountedWindow>();
        // showActive does not count as an activation by the ui functions: the opener's counter is
        // still 0 while the dialog is open.
        QVERIFY(testsupport::showActive(opener));
        QVERIFY(testsupport::focusOn(opener->txtName));
        const int pickLoads = PickDialog::loads;

        ScriptedDialogs dialogs;
        // Starts at -1 so that a handler that never ran cannot pass for a count of 0 or 1.
        int activationsWhileOpen = -1;
        bool modal = false;
        int openerActivationsWhileOpen = -1;
        // Runs inside ShowModal while the dialog is open. The readings go into locals because the
        // dialog no longer exists when ShowModal returns.
        dialogs.onModal<PickDialog>([&](PickDialog* pick) {
            QVERIFY(pick);
            activationsWhileOpen = pick->activations;
            openerActivationsWhileOpen = opener->activations;
            modal = pick->isModal() && pick->isVisible() && pick->isActiveWindow();
            QVERIFY(testsupport::type(pick, QStringLiteral("txtCode"), QStringLiteral("A1")));
            QCOMPARE(pick->txtCode->text(), QStringLiteral("A1"));
            pick->accept();
        });
        QPointer<PickDialog> pick(ui::Form<PickDialog>());
        ui::ShowModal(pick);

        QVERIFY(dialogs.verifyDone());
        QCOMPARE(activationsWhileOpen, 1);  // its own handler ran once it was shown
        QCOMPARE(openerActivationsWhileOpen, 0);
        QVERIFY(modal);
        QCOMPARE(opener->activations, 1);  // then the opener's, once
        QVERIFY(pick.isNull());            // closed: gone before ShowModal returned
        QVERIFY(!ui::IsLoaded<PickDialog>());
        // One load in all: neither ShowModal nor the IsLoaded question above made another dialog.
        QCOMPARE(PickDialog::loads, pickLoads + 1);
    }

    void showModalWaitsForQtsEventLoop()
    {
        // With Qt's own provider ShowModal waits in a real event loop. No check stands between
        // this swap and the one that undoes it, since an early return would leave the provider in
        // place for later tests.
        ui::DialogProvider* previous = ui::setDialogProvider(&ui::qtDialogProvider());
        CountedWindow* opener = ui::Form<CountedWindow>();
        QPointer<PickDialog> pick(ui::Form<PickDialog>());
        bool wasModal = false;
        // Has to be queued before ShowModal blocks; it fires once the loop inside that call runs,
        // and closing the dialog there is what lets the call return.
        QTimer::singleShot(0, [&] {
            wasModal = pick && pick->isVisible() && QApplication::activeModalWidget() == pick;
            if (pick)
                pick->close();
        });
        ui::ShowModal(pick, opener);
        ui::setDialogProvider(previous);
        QVERIFY(wasModal);
        QVERIFY(pick.isNull());
        QCOMPARE(opener->activations, 1);
    }

    // When a modal window closes, the window that opened it comes forward again, also when the
    // desktop had handed the focus to another window of the program.
    void theOpenerComesForwardAgain()
    {
        CountedWindow* opener = ui::Form<CountedWindow>();
        ui::ShowModeless(opener);
        QWidget other;
        other.setWindowTitle(QStringLiteral("main window"));
        other.show();
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmPick"), [&other](QWidget* pick) {
            other.activateWindow();
            pick->close();
        });
        ui::ShowModal(ui::Form<PickDialog>(), opener);
        QVERIFY(dialogs.verifyDone());
        // The window system reports activation with a delay, so the comparison is repeated until
        // it holds or times out.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(opener));
        QVERIFY(ui::Unload<CountedWindow>());
    }

    // A pick list that hides itself stays loaded for the caller to read, until unloaded.
    void aHiddenModalWindowStaysLoaded()
    {
        ScriptedDialogs dialogs;
        // Hiding ends the modal wait without a close, so the form stays registered and keeps the
        // text set here.
        dialogs.onModal(QStringLiteral("frmPick"), [](QWidget* window) {
            static_cast<PickDialog*>(window)->txtCode->setText(QStringLiteral("B2"));
            window->hide();
        });
        ui::ShowModal(ui::Form<PickDialog>());
        QVERIFY(ui::IsLoaded<PickDialog>());
        QCOMPARE(ui::Form<PickDialog>()->txtCode->text(), QStringLiteral("B2"));
        QVERIFY(ui::Unload<PickDialog>());
        QVERIFY(!ui::IsLoaded<PickDialog>());
    }

    // A modal window opened from the opener's activation handler does not run that handler
    // again when it closes (which would open it again, without end).
    void activationHandlerIsNotReentered()
    {
        CountedWindow* opener = ui::Form<CountedWindow>();
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmPick"));
        // Opens the dialog on the first activation only. If closing it ran this handler again, the
        // counter would be 2 when ShowModeless returns, not 1.
        opener->onActivate = [opener] {
            if (opener->activations == 1)
                ui::ShowModal(ui::Form<PickDialog>(), opener);
        };
        ui::ShowModeless(opener);
        QCOMPARE(opener->activations, 1);
        QVERIFY(dialogs.verifyDone());

        // Shown again with new inputs, it is activated again.
        ui::ShowModeless(opener);
        QCOMPARE(opener->activations, 2);
    }

    void anUnexpectedModalWindowIsClosed()
    {
        // No window is announced to this script. Record keeps the failure in a list to be read
        // below, since here the failure is the expected result.
        ScriptedDialogs dialogs(ScriptedDialogs::Failures::Record);
        QPointer<PickDialog> pick(ui::Form<PickDialog>());
        ui::ShowModal(pick);
        QVERIFY(pick.isNull());
        QCOMPARE(dialogs.failures().size(), 1);
        QVERIFY2(dialogs.failures().first().contains(QStringLiteral("unexpected modal window frmPick")),
                 qPrintable(dialogs.failures().first()));
    }

    void hourGlassNests()
    {
        QVERIFY(!ui::isHourGlass());
        {
            ui::HourGlass outer;
            QVERIFY(ui::isHourGlass());
            {
                ui::HourGlass inner;
                QVERIFY(ui::isHourGlass());
            }
            // The inner one has ended, but the outer one still holds the hourglass.
            QVERIFY(ui::isHourGlass());
        }
        QVERIFY(!ui::isHourGlass());
        // The exception leaves the block early, so it is the destructor, run by stack unwinding,
        // that must take the hourglass away.
        try {
            ui::HourGlass busy;
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) { }
        QVERIFY(!ui::isHourGlass());
    }

    // A save waiting for another workstation's lock shows the hourglass and says why, until the
    // wait ends.
    void lockWaitNotice()
    {
        db::noticeLockWait(db::LockWait::Began);
        QVERIFY(ui::isHourGlass());
        QVERIFY(ui::isLockWaitShowing());
        // A repeated notice must not add a second hourglass: the single Ended below has to clear
        // everything.
        db::noticeLockWait(db::LockWait::StillWaiting);
        QVERIFY(ui::isLockWaitShowing());
        db::noticeLockWait(db::LockWait::Ended);
        QVERIFY(!ui::isHourGlass());
        QVERIFY(!ui::isLockWaitShowing());
    }
};

ORVA_TEST_CLASS(TestWindows)

#include "tst_windows.moc"
