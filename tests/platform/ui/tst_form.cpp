/*
 * Drives two small windows built on the form base with clicks and key presses, and checks what
 * reaches the database, which dialogs appear and whether the window is still open. Each test
 * starts with a fresh database and a window already shown and activated. The window writes through
 * a connection whose backend records the statements, while rows are counted through the test
 * database's own connection. Expected dialogs are queued before the action that raises them and
 * checked after it. Tests that need another caption or other form properties build a second window
 * themselves and delete it at the end.
 */
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/form.h"
#include "platform/ui/formrules.h"
#include "recordingbackend.h"
#include "scripteddialogs.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "uidriver.h"

using namespace testsupport;

namespace {

// A window of the form base: a code array of two boxes, Save and Cancel. The save writes two
// rows; the code box counts its LostFocus runs.
class frmFormTest : public QWidget, public ui::FormBase {
public:
    explicit frmFormTest(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        for (int i = 0; i < 2; ++i) {
            auto* box = new QLineEdit(this);
            // The array lookup goes by object name: index 1 gives txtCode_1, which is the name
            // control() and controls() find the box under.
            box->setObjectName(ui::indexedName(QStringLiteral("txtCode"), i));
            layout->addWidget(box);
        }
        cmdSave = new QPushButton(QStringLiteral("&Save"), this);
        cmdSave->setObjectName(QStringLiteral("cmdSave"));
        cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
        cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        // Moving to Cancel then does not ask the box being left to validate first.
        ui::setCausesValidation(cmdCancel, false);
        layout->addWidget(cmdSave);
        layout->addWidget(cmdCancel);
        applySetup(this, QStringLiteral("frmFormTest"), ui::FormSetup{.flags = Qt::Window});
        // Closing deletes the window by a deferred delete, not at once. A test that closes it has
        // to hold it in a QPointer and let that event run before it expects null.
        setAttribute(Qt::WA_DeleteOnClose);

        onLostFocus(control<QLineEdit>(QStringLiteral("txtCode"), 0), [this] { ++lostFocus; });
        // The connection is read when the button is clicked, not here, because init sets it only
        // after construction. save returns true only if its writes went through, so a failed save
        // leaves the window open.
        onClick(cmdSave, [this] {
            if (save(*connection, [this] {
                    // The two values differ so that a trigger can accept the first row and refuse
                    // the second within one save.
                    connection->Execute(QStringLiteral("INSERT INTO formtest (x) VALUES (?)"), {QStringLiteral("one")});
                    connection->Execute(QStringLiteral("INSERT INTO formtest (x) VALUES (?)"), {QStringLiteral("two")});
                }))
                close();
        });
        onClick(cmdCancel, [this] { cancelWithQuestion(); });
    }

    // Form_Activate leads here the first time and to Form_Reactivate after that; the two counters
    // tell the tests which branch was taken.
    void Form_FirstActivate() override { ++firstActivations; }
    void Form_Reactivate() override { ++reactivations; }

    using FormBase::control;
    using FormBase::controls;
    using FormBase::onClick;
    using FormBase::save;

    // Borrowed, not owned: null until init sets it, and the owner must outlive the window.
    db::Connection* connection = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Counts for box 0 only, since box 1 has no LostFocus handler.
    int lostFocus = 0;
    int firstActivations = 0;
    int reactivations = 0;
};

// A window whose only box refuses to be left and whose one button leaves it; the button's
// caption and the form's own ControlBox and EscapeCloses are the test's.
class frmLeaveTest : public QWidget, public ui::FormBase {
public:
    // An invalid variant leaves its property unset, so the base's default applies. That differs
    // from passing false, which is a valid variant and is set on the form.
    frmLeaveTest(const QString& caption, const QVariant& controlBox, const QVariant& escapeCloses)
    {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        layout->addWidget(box);
        leave = new QPushButton(caption, this);
        layout->addWidget(leave);
        if (controlBox.isValid())
            setProperty(ui::kControlBoxProperty, controlBox);
        if (escapeCloses.isValid())
            setProperty(ui::kEscapeClosesProperty, escapeCloses);
        // Has to follow the two setProperty calls: the window flags that depend on them are
        // already expected to be right when the constructor returns.
        applySetup(this, QStringLiteral("frmLeaveTest"));
        // Refuses every attempt to leave, so the button can close the window only when the base
        // lets it act without asking the box.
        onValidate(box, [] { return false; });
        onClick(leave, [this] { close(); });
    }

    QLineEdit* box = nullptr;
    QPushButton* leave = nullptr;
};

}  // namespace

// The form base: the save in one transaction, the error guard, control arrays, LostFocus and the
// first activation.
class TestForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Shared with m_connection, which sends its statements through it, while the tests read the
    // recorded list from here.
    std::shared_ptr<RecordingBackend> m_recorder;
    std::unique_ptr<db::Connection> m_connection;
    // Turns null by itself when the window is deleted, which is how a test sees that a save closed
    // it.
    QPointer<frmFormTest> m_window;

    // Goes past the recorder, so the count shows what the database holds and the SELECT does not
    // join the recorded statements.
    int rows() { return m_db->connection().Execute(QStringLiteral("SELECT x FROM formtest")).RecordCount(); }

private slots:
    // Builds from the inside out: the database, its table, a recorder around the database's
    // backend, a connection on the recorder, and then the window using that connection. The table
    // is created through m_db, so the record holds nothing of it. Showing the window also uses up
    // its first activation, which theFirstActivationRunsOnce counts on.
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_db->exec(QStringLiteral("CREATE TABLE formtest (x TEXT)"));
        m_recorder = std::make_shared<RecordingBackend>(m_db->connection().sharedBackend());
        m_connection = std::make_unique<db::Connection>(m_recorder);
        m_window = new frmFormTest;
        m_window->connection = m_connection.get();
        ui::ShowModeless(m_window);
        QVERIFY(showActive(m_window));
    }
    // Goes in the reverse order of init, because the window keeps a bare pointer to the connection
    // and the connection works through the recorder. After a test that closed the window the
    // pointer is null, and deleting null does nothing.
    void cleanup()
    {
        delete m_window;
        m_connection.reset();
        m_recorder.reset();
        m_db.reset();
    }

    void aSaveCommitsItsWritesOnceAndCloses()
    {
        QVERIFY(click(m_window->cmdSave));
        // Ordinary event processing can hold a deferred delete back, so it is sent here
        // explicitly; otherwise m_window could still be set at the last check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The recorder puts the bound value in brackets behind the statement, so this one list
        // checks the order of the writes, their values, and that a single BEGIN and COMMIT enclose
        // both.
        QCOMPARE(writesOf(m_recorder->statements), (QStringList{"BEGIN", "INSERT INTO formtest (x) VALUES (?)(one)",
                                                                "INSERT INTO formtest (x) VALUES (?)(two)", "COMMIT"}));
        QCOMPARE(rows(), 2);
        QVERIFY(!m_window);
    }

    void aFailedSaveRollsBackShowsTheErrorAndStaysOpen()
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
            .title(QStringLiteral("Error!"))
            .icon(ui::Critical);
        QString why;
        // The helper gets the recorder, the statement that is to fail and the click that leads to
        // it. It explains a failure in why, which the macro prints.
        QVERIFY2(failedSaveRollsBack(
                     *m_recorder, QStringLiteral("INSERT INTO formtest"), m_window,
                     [this] { click(m_window->cmdSave); }, &why),
                 qPrintable(why));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(rows(), 0);
    }

    // In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger and leaves the
    // transaction open. The first row therefore disappears only if save itself rolls back.
    void aFailedSecondWriteLeavesNothing()
    {
        // The database itself refuses the second row: the first is undone with it.
        m_db->exec(QStringLiteral("CREATE TRIGGER formtest_refuse BEFORE INSERT ON formtest WHEN NEW.x = 'two' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("refused"), ui::OK).title(QStringLiteral("Error!"));
        QVERIFY(click(m_window->cmdSave));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(writesOf(m_recorder->statements).last(), QStringLiteral("ROLLBACK"));
        QCOMPARE(rows(), 0);
        // The pointer is tested first, since a window that had closed might already be deleted.
        QVERIFY(m_window && m_window->isVisible());
    }

    // A module's write that keeps its own transaction runs inside the save's one: the failure
    // after its commit still undoes it.
    void aWriteWithItsOwnTransactionJoinsTheSave()
    {
        m_db->exec(QStringLiteral("CREATE TRIGGER formtest_refuse BEFORE INSERT ON formtest WHEN NEW.x = 'two' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db::Connection& connection = *m_connection;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("refused"), ui::OK).title(QStringLiteral("Error!"));
        // save is static, so it can be called with other writes than the button's and without
        // going through the window.
        QVERIFY(!frmFormTest::save(connection, [&connection] {
            // Opened while save's transaction is running, so it starts none of its own, and its
            // commit sends no COMMIT. The record shows this as one BEGIN and no COMMIT, with
            // ROLLBACK at the end.
            db::Transaction own(connection);
            connection.Execute(QStringLiteral("INSERT INTO formtest (x) VALUES (?)"), {QStringLiteral("one")});
            own.commit();
            // The write the trigger refuses. It comes after own.commit(), so row one survives
            // unless the outer rollback covers it.
            connection.Execute(QStringLiteral("INSERT INTO formtest (x) VALUES (?)"), {QStringLiteral("two")});
        }));
        QVERIFY(dialogs.verifyDone());
        const QStringList writes = writesOf(m_recorder->statements);
        QCOMPARE(writes.count(QStringLiteral("BEGIN")), 1);
        QVERIFY(!writes.contains(QStringLiteral("COMMIT")));
        QCOMPARE(writes.last(), QStringLiteral("ROLLBACK"));
        QCOMPARE(rows(), 0);
    }

    void aFailedSaveShowsTheWindowsMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withDescription");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the error's own") << "" << false << "Deadlock victim.";
        QTest::newRow("the window's") << "Nothing was posted." << false << "Nothing was posted.";
        // withDescription puts the error's text behind the window's own, separated by a blank
        // line; with false, as in the row before, the error's text is dropped.
        QTest::newRow("the window's, then the error's")
            << "Nothing was posted." << true << "Nothing was posted.\n\nDeadlock victim.";
    }
    void aFailedSaveShowsTheWindowsMessage()
    {
        QFETCH(QString, text);
        QFETCH(bool, withDescription);
        QFETCH(QString, shown);
        ScriptedDialogs dialogs;
        // Title and icon come from the message given to save and take the place of the Error!
        // title and critical icon that a save without one shows.
        dialogs.expectMessage(shown, ui::OK).title(QStringLiteral("Notification")).icon(ui::Exclamation);
        QVERIFY(
            !frmFormTest::save(*m_connection, [] { throw db::Error(QStringLiteral("Deadlock victim.")); },
                               {text, QStringLiteral("Notification"), ui::OKOnly | ui::Exclamation, withDescription}));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.messages(), QStringList{shown});
        // Nothing was executed before the throw, yet both statements appear: the transaction is
        // opened before the writes run and is ended even when there is nothing to undo.
        QCOMPARE(writesOf(m_recorder->statements), (QStringList{"BEGIN", "ROLLBACK"}));
    }

    void handlerErrorsAreShownTitledError_data()
    {
        QTest::addColumn<bool>("database");
        QTest::newRow("a database error") << true;
        QTest::newRow("any other error") << false;
    }
    void handlerErrorsAreShownTitledError()
    {
        QFETCH(bool, database);
        auto* button = new QPushButton(QStringLiteral("Fail"), m_window);
        // onClick guards the handler, so either exception ends in a message box. Without the guard
        // it would escape from a slot into Qt's event handling, which does not support exceptions.
        m_window->onClick(button, [database] {
            if (database)
                throw db::Error(QStringLiteral("Invalid use of Null"));
            throw std::runtime_error("Object required");
        });
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QLatin1String(database ? "Invalid use of Null" : "Object required"), ui::OK)
            .title(QStringLiteral("Error!"))
            .icon(ui::Critical);
        // Calls the button directly because it was added to a window already shown and is
        // therefore still hidden, so there is nothing for a mouse click to hit.
        button->click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(m_window);
    }

    void controlArraysAreFoundByGroupAndIndex()
    {
        QCOMPARE(m_window->control<QLineEdit>(QStringLiteral("txtCode"), 1)->objectName(), QStringLiteral("txtCode_1"));
        // An index past the end gives null, not an error, so a caller that is unsure of the index
        // has to test the result.
        QVERIFY(!m_window->control<QLineEdit>(QStringLiteral("txtCode"), 2));
        QCOMPARE(m_window->controls<QLineEdit>(QStringLiteral("txtCode")).size(), 2);
    }

    void lostFocusRunsOnTabButNotForAClickOnCancel()
    {
        QVERIFY(focusOn(m_window->control<QLineEdit>(QStringLiteral("txtCode"), 0)));
        QVERIFY(pressKey(Qt::Key_Tab));
        QCOMPARE(m_window->lostFocus, 1);

        // Puts the focus back into the box, because the click on Cancel has to leave that very box
        // for the unchanged count of 1 to prove anything.
        QVERIFY(focusOn(m_window->control<QLineEdit>(QStringLiteral("txtCode"), 0)));
        ScriptedDialogs dialogs;
        // The scripted answer is No, after which the window has to stay open.
        dialogs.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::No)
            .title(QStringLiteral("Vreification"));
        QVERIFY(click(m_window->cmdCancel));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_window->lostFocus, 1);
        QVERIFY(m_window->isVisible());
    }

    // However the form forgot to say so, a button that leaves the window does not wait on the
    // box the clerk is in.
    void leavingButtonsClosePastARefusedBox_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("closes");
        // The captions differ in letter case, in the place of the ampersand and in trailing
        // blanks, so recognising them has to ignore all three: "E&XIT" counts as exit and
        // "Re&ject" as reject.
        QTest::newRow("cancel") << QStringLiteral("&Cancel  ") << true;
        QTest::newRow("exit") << QStringLiteral("E&XIT") << true;
        QTest::newRow("reject") << QStringLiteral("Re&ject") << true;
        QTest::newRow("ok waits on the box") << QStringLiteral("&OK") << false;
    }
    void leavingButtonsClosePastARefusedBox()
    {
        QFETCH(QString, caption);
        QFETCH(bool, closes);
        // Neither property is set, and the button is not marked as skipping validation, so only
        // the caption can decide the outcome.
        QPointer<frmLeaveTest> window = new frmLeaveTest(caption, {}, {});
        window->setAttribute(Qt::WA_DeleteOnClose);
        ui::ShowModeless(window);
        QVERIFY(showActive(window));
        QVERIFY(focusOn(window->box));
        QVERIFY(click(window->leave));
        // A closed window is either hidden and waiting for its deferred delete or already gone.
        // The null test has to come first, because the second half uses the pointer.
        QCOMPARE(window.isNull() || !window->isVisible(), closes);
        // Takes down the window that the OK row leaves open; if it has already been deleted, the
        // pointer is null and this does nothing.
        delete window;
    }

    // The form's own properties give or take the close box and Escape.
    void theFormSaysWhetherItHasACloseBoxAndWhetherEscapeClosesIt_data()
    {
        QTest::addColumn<QVariant>("controlBox");
        QTest::addColumn<QVariant>("escapeCloses");
        QTest::addColumn<bool>("closeButton");
        QTest::addColumn<bool>("escapeShuts");
        // The first row sets the baseline: no close button, but Escape closes. Each of the other
        // rows sets one property and expects the result of the other to stay as it was.
        QTest::newRow("the kit's defaults") << QVariant() << QVariant() << false << true;
        QTest::newRow("a close box") << QVariant(true) << QVariant() << true << true;
        QTest::newRow("Escape stays") << QVariant() << QVariant(false) << false << false;
    }
    void theFormSaysWhetherItHasACloseBoxAndWhetherEscapeClosesIt()
    {
        QFETCH(QVariant, controlBox);
        QFETCH(QVariant, escapeCloses);
        QFETCH(bool, closeButton);
        QFETCH(bool, escapeShuts);
        QPointer<frmLeaveTest> window = new frmLeaveTest(QStringLiteral("&OK"), controlBox, escapeCloses);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Read before the window is shown, so the flags must have been settled during
        // construction.
        QCOMPARE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint), closeButton);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowTitleHint));
        ui::ShowModeless(window);
        QVERIFY(showActive(window));
        // Puts the focus on the button so that the box which refuses to be left is not the control
        // Escape is pressed in.
        QVERIFY(focusOn(window->leave));
        QVERIFY(pressKey(Qt::Key_Escape));
        QCOMPARE(window.isNull() || !window->isVisible(), escapeShuts);
        delete window;
    }

    // init has already activated the window, so the counts start at 1 and 0. The direct call acts
    // as a later activation and has to take the other branch, giving 1 and 1.
    void theFirstActivationRunsOnce()
    {
        QCOMPARE(m_window->firstActivations, 1);
        QCOMPARE(m_window->reactivations, 0);
        m_window->Form_Activate();
        QCOMPARE(m_window->firstActivations, 1);
        QCOMPARE(m_window->reactivations, 1);
    }
};

ORVA_TEST_CLASS(TestForm)
#include "tst_form.moc"
