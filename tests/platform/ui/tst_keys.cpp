/*
 * Checks the keyboard and focus rules a window can be given: Enter moving on as Tab, Escape
 * closing, characters changed while typing, and validation before the focus leaves a box; the last
 * test looks up control arrays by name. Each test opens an EntryWindow, installs the rules it
 * needs on the window or on single controls, and sends keys and clicks. The outcome is read from
 * the name of the focused control, the texts and the window's counters of button presses. Where a
 * window and one of its controls both have a rule, the control's own is expected to win. The
 * windows are unloaded after each test, so the next one begins with a new window and no rules.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "testwindows.h"
#include "uidriver.h"

using namespace testsupport;

// How the focus is asked to leave a control.
enum class Move { Tab, Backtab, Enter, SendTab, ClickAccount0, ClickCount, ClickSave, ClickCancel, AltA, AltS, AltC };
// Lets a Move be stored in a test data column, which keeps its values as QVariant.
Q_DECLARE_METATYPE(Move)

class TestKeys : public QObject {
    Q_OBJECT

private:
    // Set by open and cleared by cleanup. The tests do not delete it; unloadAll takes the window
    // down.
    EntryWindow* window = nullptr;

    // Every test calls this before it touches window. The result has to be checked, because key
    // presses need an active window to arrive in.
    bool open()
    {
        window = ui::Form<EntryWindow>();
        return showActive(window);
    }

    // Makes one attempt to leave the current control. The results of click and pressKey are
    // dropped on purpose: a refused move is a valid outcome here, and the caller judges it by the
    // focus and the counters.
    static void perform(EntryWindow* w, Move move)
    {
        switch (move) {
        case Move::Tab:
            pressKey(Qt::Key_Tab);
            break;
        // Qt delivers Shift+Tab as Key_Backtab with the shift modifier, not as Key_Tab.
        case Move::Backtab:
            pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Move::Enter:
            pressKey(Qt::Key_Return);
            break;
        // The one move that does not come from an input event: it asks the code under test to
        // produce the Tab.
        case Move::SendTab:
            ui::sendTab();
            break;
        case Move::ClickAccount0:
            click(w->txtAccount0);
            break;
        // The text part of a spin box is a line edit inside it, so the widget under the mouse may
        // be that child, while the focus is expected to be reported for the spin box.
        case Move::ClickCount:
            click(w->spnCount);
            break;
        case Move::ClickSave:
            click(w->cmdSave);
            break;
        case Move::ClickCancel:
            click(w->cmdCancel);
            break;
        // Alt+A belongs to a label and moves the focus to the box it stands for, whereas Alt+S and
        // Alt+C press a button.
        case Move::AltA:
            pressKey(Qt::Key_A, Qt::AltModifier);
            break;
        case Move::AltS:
            pressKey(Qt::Key_S, Qt::AltModifier);
            break;
        case Move::AltC:
            pressKey(Qt::Key_C, Qt::AltModifier);
            break;
        }
    }

private slots:
    // Qt Test runs this even when a check ended the test early, so no window carries its rules
    // into the next test. The pointer is cleared because it must not be used after the unload.
    void cleanup()
    {
        unloadAll();
        window = nullptr;
    }

    void enterMovesOnAsTab()
    {
        QVERIFY(open());
        ui::installEnterAsTab(window);
        QVERIFY(focusOn(window->txtAccount0));
        // Each name is where the focus stands after one more Enter. The starting box,
        // txtAccount_0, is therefore not in the list.
        const QStringList order = {QStringLiteral("txtAccount_1"), QStringLiteral("cboKind"),
                                   QStringLiteral("spnCount"),     QStringLiteral("dtpFrom"),
                                   QStringLiteral("chkActive"),    QStringLiteral("txtRemarks")};
        for (const QString& next : order) {
            QVERIFY(pressKey(Qt::Key_Return));
            QCOMPARE(focusedName(), next);
        }
        // Enter passed through the check box on the way to the remarks and must only have moved
        // on, not ticked it.
        QVERIFY(!window->chkActive->isChecked());

        // A multi-line box keeps Enter for a new line.
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(focusedName(), QStringLiteral("txtRemarks"));
        QCOMPARE(window->txtRemarks->toPlainText(), QStringLiteral("\n"));

        // A grid handles Enter itself, also in its cell editor.
        window->grdItems->setItem(0, 0, new QTableWidgetItem);
        // An empty cell has no item, and item(0, 1) would return null, so both cells are filled
        // before the edit and the text check below.
        window->grdItems->setItem(0, 1, new QTableWidgetItem);
        QVERIFY(focusOn(window->grdItems));
        window->grdItems->setCurrentCell(0, 0);
        // Key_Enter is the key on the number pad and Key_Return the main one. The grid gets the
        // first, its editor the second.
        QVERIFY(pressKey(Qt::Key_Enter));
        QCOMPARE(focusedName(), QStringLiteral("grdItems"));
        window->grdItems->editItem(window->grdItems->item(0, 1));
        // The grid creates its editor when the edit starts, so the test can get at it only as the
        // widget that now has the focus. The ancestor check makes sure it belongs to the grid.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && window->grdItems->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("7"));
        QVERIFY(pressKey(Qt::Key_Return));
        ui::DoEvents();  // the grid commits its editor on the next turn of the event loop
        QCOMPARE(window->grdItems->item(0, 1)->text(), QStringLiteral("7"));
        QCOMPARE(focusedName(), QStringLiteral("grdItems"));

        // On a button Enter presses it, and the focus stays.
        QVERIFY(focusOn(window->cmdSave));
        QVERIFY(pressKey(Qt::Key_Return));
        // Exactly one save for one Enter: the rule must not press the button again on top of
        // another press.
        QCOMPARE(window->saves, 1);
        QCOMPARE(focusedName(), QStringLiteral("cmdSave"));
    }

    // Puts one rule on the window and others on two of its controls. txtAccount0 has none of its
    // own and follows the window, txtAccount1 is set to press only, and the remark box is given
    // its own press and move.
    void enterRulesOnControls()
    {
        QVERIFY(open());
        ui::installEnterAsTab(window, ui::Enter::PressThenTab);
        ui::installEnterAsTab(window->txtAccount1, ui::Enter::Press);
        ui::installEnterAsTab(window->txtRemarks, ui::Enter::PressThenTab);
        int returns = 0;
        // returnPressed shows that Enter reached the box itself, which the focus alone cannot
        // tell. Both boxes share the counter, so it reads 1 after the first Enter and 2 after the
        // second.
        connect(window->txtAccount0, &QLineEdit::returnPressed, window, [&] { ++returns; });
        connect(window->txtAccount1, &QLineEdit::returnPressed, window, [&] { ++returns; });

        // The box sees Enter first, then the focus moves on.
        QVERIFY(focusOn(window->txtAccount0));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(returns, 1);
        QCOMPARE(focusedName(), QStringLiteral("txtAccount_1"));

        // Switched off for this box: Enter is only Enter.
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(returns, 2);
        QCOMPARE(focusedName(), QStringLiteral("txtAccount_1"));

        // Installed on the remark box: a new line, then on to the grid.
        QVERIFY(focusOn(window->txtRemarks));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(window->txtRemarks->toPlainText(), QStringLiteral("\n"));
        QCOMPARE(focusedName(), QStringLiteral("grdItems"));
    }

    void escapeClosesTheWindow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("closes");
        QTest::newRow("in a box") << QStringLiteral("box") << true;
        // By itself, Escape in a cell editor ends only the edit; with the rule installed it has to
        // close the whole window.
        QTest::newRow("in a grid's editor") << QStringLiteral("editor") << true;
        // An open list uses Escape up for itself: the list closes and the window stays, although
        // the rule is installed.
        QTest::newRow("in an open drop-down") << QStringLiteral("drop-down") << false;
        QTest::newRow("rule not installed") << QStringLiteral("none") << false;
    }

    void escapeClosesTheWindow()
    {
        QFETCH(QString, where);
        QVERIFY(open());
        if (where != QStringLiteral("none"))
            ui::installEscapeCloses(window);
        // Serves the "box" and "none" rows as it is; the other two replace it with the widget that
        // takes the keys in their situation.
        QWidget* receiver = window->txtAccount0;
        if (where == QStringLiteral("editor")) {
            window->grdItems->setItem(0, 0, new QTableWidgetItem);
            QVERIFY(focusOn(window->grdItems));
            window->grdItems->editItem(window->grdItems->item(0, 0));
            receiver = QApplication::focusWidget();
            // Had no editor opened, the focus would still be on the grid, and the row would pass
            // or fail for the wrong widget.
            QVERIFY(receiver && receiver != window->grdItems);
        } else if (where == QStringLiteral("drop-down")) {
            QVERIFY(focusOn(window->cboKind));
            window->cboKind->showPopup();
            // The list may need some turns of the event loop to appear. Sent too early, Escape
            // would not meet an open list, which is what this row is about.
            QVERIFY(QTest::qWaitFor([&] { return window->cboKind->view()->isVisible(); }));
            receiver = window->cboKind->view();
        } else {
            QVERIFY(focusOn(receiver));
        }
        // Sent to the chosen widget directly, because an open drop-down is a window of its own,
        // apart from the one being tested.
        QTest::keyClick(receiver, Qt::Key_Escape);
        QFETCH(bool, closes);
        // Closing has to do both: take the form off the loaded ones and hide it. A window that was
        // merely hidden would still count as loaded.
        QCOMPARE(!ui::IsLoaded<EntryWindow>(), closes);
        QCOMPARE(!window->isVisible(), closes);
        if (where == QStringLiteral("drop-down"))
            QVERIFY(!window->cboKind->view()->isVisible());
    }

    void typingRules_data()
    {
        QTest::addColumn<bool>("onWindow");
        // The two enums travel as int, so they need no metatype declaration; typingRules casts
        // them back.
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("apostrophe");
        QTest::addColumn<QString>("first");   // typed "o'Brien 2-b" into txtAccount_0
        QTest::addColumn<QString>("second");  // and into txtAccount_1
        const auto upper = int(ui::LetterCase::Upper);
        const auto keep = int(ui::LetterCase::Keep);
        // In this row o'Brien 2-b loses its apostrophe and gets capitals, giving OBRIEN 2-B. The
        // digit, the blank and the hyphen come through unchanged in each row.
        QTest::newRow("window: capitals, apostrophe refused")
            << true << upper << int(ui::Apostrophe::Refuse) << QStringLiteral("OBRIEN 2-B")
            << QStringLiteral("OBRIEN 2-B");
        QTest::newRow("window: capitals, apostrophe replaced")
            << true << upper << int(ui::Apostrophe::ReplaceWithBackQuote) << QStringLiteral("O`BRIEN 2-B")
            << QStringLiteral("O`BRIEN 2-B");
        QTest::newRow("window: case kept, apostrophe refused")
            << true << keep << int(ui::Apostrophe::Refuse) << QStringLiteral("oBrien 2-b")
            << QStringLiteral("oBrien 2-b");
        // The rule is on txtAccount_0 alone, so the second box keeps the text exactly as typed.
        QTest::newRow("one box only") << false << upper << int(ui::Apostrophe::Refuse) << QStringLiteral("OBRIEN 2-B")
                                      << QStringLiteral("o'Brien 2-b");
    }

    void typingRules()
    {
        QFETCH(bool, onWindow);
        QFETCH(int, letters);
        QFETCH(int, apostrophe);
        QVERIFY(open());
        // The cast gives the conditional a common type, since the window's and the box's pointer
        // types do not convert into each other.
        ui::installTyping(onWindow ? static_cast<QWidget*>(window) : window->txtAccount0, ui::LetterCase(letters),
                          ui::Apostrophe(apostrophe));
        QVERIFY(type(window->txtAccount0, QStringLiteral("o'Brien 2-b")));
        QVERIFY(type(window->txtAccount1, QStringLiteral("o'Brien 2-b")));
        // QTEST takes the expected value from the named column itself, which is why first and
        // second are not fetched above.
        QTEST(window->txtAccount0->text(), "first");
        QTEST(window->txtAccount1->text(), "second");
    }

    // The window's rule alone would turn it's into ITS. The remark box keeps the text because its
    // own rule is used instead, while txtAccount1, with no rule of its own, turns x' into X.
    void aControlsTypingRuleOverridesTheWindows()
    {
        QVERIFY(open());
        ui::installUpperCase(window, ui::Apostrophe::Refuse);
        ui::installTyping(window->txtRemarks, ui::LetterCase::Keep, ui::Apostrophe::Keep);
        QVERIFY(type(window->txtRemarks, QStringLiteral("it's")));
        QVERIFY(type(window->txtAccount1, QStringLiteral("x'")));
        QCOMPARE(window->txtRemarks->toPlainText(), QStringLiteral("it's"));
        QCOMPARE(window->txtAccount1->text(), QStringLiteral("X"));
    }

    void validateGuardsTheFocus_data()
    {
        QTest::addColumn<Move>("move");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("validations");
        // Where the focus has to be after a refused move: still in the box that has the handler.
        const QString stay = QStringLiteral("txtAccount_1");
        const struct {
            const char* name;
            Move move;
            const char* target;
        } moves[] = {
            {"Tab", Move::Tab, "cboKind"},
            {"Shift+Tab", Move::Backtab, "txtAccount_0"},
            {"Enter as Tab", Move::Enter, "cboKind"},
            {"synthesised Tab", Move::SendTab, "cboKind"},
            {"click on a box", Move::ClickAccount0, "txtAccount_0"},
            {"click inside a spin box", Move::ClickCount, "spnCount"},
            {"click on a button", Move::ClickSave, "cmdSave"},
            {"mnemonic of a label", Move::AltA, "txtAccount_0"},
            // Qt presses a button for its mnemonic without giving it the focus.
            {"mnemonic of a button", Move::AltS, "txtAccount_1"},
        };
        // Each of the nine moves gives two rows, one refused and one passed. The handler has to
        // run once in both, so asking twice during a single move would fail the test.
        for (const auto& m : moves) {
            QTest::addRow("%s, refused", m.name) << m.move << false << stay << 1;
            QTest::addRow("%s, passed", m.name) << m.move << true << QString::fromLatin1(m.target) << 1;
        }
        // Cancel does not cause validation: the handler is not asked and Cancel acts.
        QTest::newRow("click on Cancel") << Move::ClickCancel << false << QStringLiteral("cmdCancel") << 0;
        // Expects the focus to stay, though nothing refused it: a mnemonic presses the button
        // without moving the focus. The count of 0 is what shows that the handler was not asked.
        QTest::newRow("mnemonic of Cancel") << Move::AltC << false << stay << 0;
    }

    void validateGuardsTheFocus()
    {
        QFETCH(Move, move);
        QFETCH(bool, passes);
        QVERIFY(open());
        // The Enter row depends on this; without the rule Enter would not try to leave the box.
        ui::installEnterAsTab(window);
        ui::setCausesValidation(window->cmdCancel, false);
        int validations = 0;
        // The handler sits on txtAccount1 because that box has a control before and after it, so
        // both directions of Tab have somewhere to go.
        ui::setValidateHandler(window->txtAccount1, [&] {
            ++validations;
            return passes;
        });
        QVERIFY(focusOn(window->txtAccount1));
        perform(window, move);

        QTEST(focusedName(), "focus");
        QTEST(validations, "validations");
        // A mnemonic presses its button a moment later; a refused one leaves it up.
        const bool toSave = move == Move::ClickSave || move == Move::AltS;
        // The wait is only for a press that is expected. The plain comparison after it covers
        // every row and also catches a second press, or one that should have been refused.
        if (toSave && passes)
            QTRY_COMPARE(window->saves, 1);
        QCOMPARE(window->saves, toSave && passes ? 1 : 0);
        QVERIFY(!(move == Move::AltS && !passes && window->cmdSave->isDown()));
        const bool toCancel = move == Move::ClickCancel || move == Move::AltC;
        if (toCancel)
            QTRY_COMPARE(window->cancels, 1);
        QCOMPARE(window->cancels, toCancel ? 1 : 0);
    }

    // Entering the box, typing and clicking inside it leave the count at 0. The attempted Tab
    // makes it 1, and validateNow, which asks without moving the focus, makes it 2.
    void validateRunsOnlyWhenLeaving()
    {
        QVERIFY(open());
        int validations = 0;
        ui::setValidateHandler(window->txtAccount1, [&] {
            ++validations;
            return false;
        });
        QVERIFY(focusOn(window->txtAccount1));
        QVERIFY(type(window->txtAccount1, QStringLiteral("abc")));
        QVERIFY(click(window->txtAccount1));  // a click in the box itself
        QCOMPARE(validations, 0);
        // sendTab returns false when the handler refuses, so a caller can tell that the focus has
        // not moved.
        QVERIFY(!ui::sendTab());
        QCOMPARE(validations, 1);

        // A save button calls for it before it acts; a window without the focus has none pending.
        QVERIFY(!ui::validateNow(window));
        QCOMPARE(validations, 2);
        QWidget other;
        QVERIFY(ui::validateNow(&other));
        QCOMPARE(validations, 2);

        // An empty handler takes the rule off again, and the same Tab that was refused above now
        // goes through.
        ui::setValidateHandler(window->txtAccount1, {});
        QVERIFY(ui::sendTab());
        QCOMPARE(focusedName(), QStringLiteral("cboKind"));
    }

    // The handler opens a message box in the middle of a focus change. Once the box is answered,
    // the focus has to be back where the refused move began.
    void validateMayAskTheUser()
    {
        QVERIFY(open());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please enter a valid amount!"), ui::OK)
            .title(QStringLiteral("Warning"))
            .icon(ui::Information);
        ui::setValidateHandler(window->txtAccount1, [this] {
            bool ok = false;
            window->txtAccount1->text().toDouble(&ok);
            if (!ok)
                ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::Information, QStringLiteral("Warning"));
            return ok;
        });
        QVERIFY(type(window->txtAccount1, QStringLiteral("12x")));
        QVERIFY(pressKey(Qt::Key_Tab));
        QCOMPARE(focusedName(), QStringLiteral("txtAccount_1"));
        // The refused Tab left the cursor behind the x, so one Backspace turns 12x into 12, and
        // the next Tab is let through.
        QVERIFY(pressKey(Qt::Key_Backspace));
        QVERIFY(pressKey(Qt::Key_Tab));
        QCOMPARE(focusedName(), QStringLiteral("cboKind"));
        QVERIFY(dialogs.verifyDone());
    }

    // A handler that throws counts as one that refused: the error is shown and the focus stays in
    // the box.
    void anErrorInValidateIsShownAndCancels()
    {
        QVERIFY(open());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Invalid object name 'tbX'."), ui::OK)
            .title(QStringLiteral("Error!"))
            .icon(ui::Critical);
        // The return type is written out because a lambda that only throws would be deduced as
        // returning void, while the handler has to give a bool.
        ui::setValidateHandler(window->txtAccount1,
                               []() -> bool { throw std::runtime_error("Invalid object name 'tbX'."); });
        QVERIFY(focusOn(window->txtAccount1));
        QVERIFY(pressKey(Qt::Key_Tab));
        QCOMPARE(focusedName(), QStringLiteral("txtAccount_1"));
        QVERIFY(dialogs.verifyDone());
    }

    void controlArraysByName()
    {
        QVERIFY(open());
        const QList<QLineEdit*> txtAccount = ui::controlArray<QLineEdit>(window, QStringLiteral("txtAccount"));
        // The list comes back in index order, so a position in it matches the control's index
        // here.
        QCOMPARE(txtAccount, (QList<QLineEdit*>{window->txtAccount0, window->txtAccount1}));
        QCOMPARE(ui::controlIndex(window->txtAccount1), 1);
        // A control outside any array gives -1, which has to be ruled out before the result is
        // used as a position.
        QCOMPARE(ui::controlIndex(window->cmdSave), -1);
        // Tests may write an element with round or square brackets; both forms lead to the same
        // kind of object name, txtAccount(1) to txtAccount_1.
        QCOMPARE(findControl(window, QStringLiteral("txtAccount(1)")), window->txtAccount1);
        QCOMPARE(findControl<QLineEdit>(window, QStringLiteral("txtAccount[0]")), window->txtAccount0);
        // The conversion works on the text alone and takes no window, so the control need not
        // exist.
        QCOMPARE(controlObjectName(QStringLiteral("cmdOptions(3)")), QStringLiteral("cmdOptions_3"));
    }
};

ORVA_TEST_CLASS(TestKeys)

#include "tst_keys.moc"
