/*
 * Drives the grid with real key and mouse events and checks what it raises in return. Before a
 * test, init builds a fresh Host: a shown window with the grid, a second control and a log that
 * the signal handlers fill. A test picks the current cell, types into whatever has the focus, then
 * compares the log, EntryText and CellText. The grid keeps typed text in its editor, and the
 * host's commit handler is what writes it into the cell. The window has to be active first, since
 * keys go to the focus widget.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "platform/components/prjgrendal.h"
#include "platform/db/error.h"
#include "testregistry.h"

namespace {

// Indexes into the five columns that Host lays out. Column 0 holds the row numbers and column 1
// has width 0, so the first column a user can type into is 2.
constexpr int kCode = 2;    // editable code column
constexpr int kName = 3;    // not editable
constexpr int kAmount = 4;  // editable amount column, format 2

// A fee grid as the entry windows lay it out, in a window with one more control to move the
// focus to. Every event the grid raises is logged; the host copies EntryText on EditCommitted.
struct Host {
    // The log outlives the window: the grid may still raise events while the window goes.
    QStringList log;
    // Runs after the key is logged, so the log holds the key as the grid raised it, whatever the
    // hook makes of it. Setting the key to 0 swallows it; another value is entered in its place.
    std::function<void(int&)> onKey;
    std::function<void()> onAction;
    // Declared after the log and both hooks. Members are destroyed in reverse order, so the
    // handlers below still find all three while the window and the grid go.
    QWidget window;
    // Owned by the window as its child, like the other control; these are plain pointers that must
    // not be deleted here.
    prjGrendal::Grendal* grid = nullptr;
    QLineEdit* other = nullptr;

    Host()
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new prjGrendal::Grendal(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        // The size has to come before the widths and texts below, because an index beyond the
        // current size raises db::Error.
        grid->setColCount(5);
        grid->setRowCount(11);
        // Widths are in units of which 15 make a pixel: 1000 becomes about 67 pixels and 4600
        // becomes 307. The 0 hides column 1, which still counts as a column and can hold text.
        const int widths[] = {275, 0, 1000, 4600, 1200};
        const char* headings[] = {"", "", "Code", "Doctor's Name", "Amount"};
        for (int c = 0; c < 5; ++c) {
            grid->setColumnWidth(c, widths[c]);
            grid->setCellText(0, c, QString::fromLatin1(headings[c]));
        }
        // Row 0 carries the headings, so the entry rows run from 1 to 10. The amount starts as
        // "0.00", the text that a cancelled edit has to bring back.
        for (int r = 1; r < 11; ++r) {
            grid->setCellText(r, 0, QString::number(r));
            grid->setCellText(r, kAmount, QStringLiteral("0.00"));
        }
        grid->setColEditable(kCode, true);
        // The kind decides which keys a column takes: 1 turns letters into capitals, 2 takes only
        // what can form an amount, 0 takes text as typed. Together with the editable flag, kind 1
        // also brings up the look-up button.
        grid->setColKind(1, 1);
        grid->setColKind(kCode, 1);
        grid->setColEditable(kAmount, true);
        grid->setColKind(kAmount, 2);
        grid->setColFormat(kAmount, 2);

        // Grid and handler live in the same thread, so the call is direct: a change to key is back
        // in the grid before it acts on the key.
        QObject::connect(grid, &prjGrendal::Grendal::EntryKeyPress, grid, [this](int& key) {
            log << QStringLiteral("key %1 at %2,%3").arg(key).arg(grid->CurrentRow()).arg(grid->CurrentCol());
            if (onKey)
                onKey(key);
        });
        QObject::connect(grid, &prjGrendal::Grendal::EditCommitted, grid, [this](int row, int col) {
            // Logs the cell named by the signal next to the cell that is current at that moment.
            // The two differ if the grid moves on before it reports the end of the edit. EntryText
            // goes in last, so a percent sign in it cannot be taken for a place marker.
            log << QStringLiteral("commit %1,%2 at %3,%4 \"%5\"")
                       .arg(row)
                       .arg(col)
                       .arg(grid->CurrentRow())
                       .arg(grid->CurrentCol())
                       .arg(grid->EntryText());
            // Writes to the current cell, not to the row and column passed in. It therefore
            // depends on the commit coming before any move; otherwise the text would land in the
            // wrong cell.
            grid->setCellText(grid->CurrentRow(), grid->CurrentCol(), grid->EntryText());
        });
        QObject::connect(grid, &prjGrendal::Grendal::CellAction, grid, [this] {
            log << QStringLiteral("action at %1,%2 \"%3\"")
                       .arg(grid->CurrentRow())
                       .arg(grid->CurrentCol())
                       .arg(grid->EntryText());
            if (onAction)
                onAction();
        });
        window.resize(600, 300);
        window.show();
    }

    // Call before sending keys. It waits for the window system to activate the window and gives
    // false if that does not happen in time. It also checks that focus given to the grid ends up
    // on its inner table.
    bool ready()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->setFocus();
        return QApplication::focusWidget() == grid->table();
    }

    // Keys as the user types them: each goes to the control that has the focus at that moment.
    void type(const QString& text)
    {
        // The focus widget is looked up again for each character: the first key goes to the table
        // and opens the editor, the following ones go to the editor. Looking it up once would send
        // them all to the table.
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // The point is in viewport coordinates, so mouse events that use it must be sent to the
    // table's viewport, not to the table or the grid.
    QPoint cellCentre(int row, int col) const
    {
        return grid->table()->visualRect(grid->table()->model()->index(row, col)).center();
    }
};

}  // namespace

// The tests share nothing but the host member, which is new for each of them, so they can run in
// any order or alone.
class TestGrendal : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Host> host;

private slots:
    void init()
    {
        host = std::make_unique<Host>();
        QVERIFY(host->ready());
    }
    // Runs after a failed test as well, so no window is left behind to take the focus from the
    // next one.
    void cleanup() { host.reset(); }

    void layoutAndCells()
    {
        prjGrendal::Grendal& g = *host->grid;
        QCOMPARE(g.ColCount(), 5);
        QCOMPARE(g.ColumnCount(), 5);
        QCOMPARE(g.RowCount(), 11);
        // Row 0 stays readable and writable by index although the table hides it.
        QCOMPARE(g.CellText(0, kName), QStringLiteral("Doctor's Name"));
        QCOMPARE(g.ColumnWidth(kName), 4600);
        QCOMPARE(g.table()->columnWidth(kName), 307);  // 4600 / 15, rounded
        QCOMPARE(g.ColumnWidth(1), 0);
        QVERIFY2(g.table()->isColumnHidden(1), "a width of 0 hides the column");
        QVERIFY2(g.table()->isRowHidden(0), "the header row is drawn above the rows, not among them");
        QVERIFY(g.ColEditable(kCode) && !g.ColEditable(kName));
        QCOMPARE(g.ColKind(kAmount), 2);
        QCOMPARE(g.ColFormat(kAmount), 2);

        // The host adds a row when the user moves on from the last: the cells stay.
        g.setCellText(10, kCode, QStringLiteral("D001"));
        // Growing from 11 to 12 rows appends row 11 with empty cells. The hidden state of row 0
        // must survive, and the new row must not inherit it.
        g.setRowCount(12);
        QCOMPARE(g.CellText(10, kCode), QStringLiteral("D001"));
        QCOMPARE(g.CellText(11, kCode), QString());
        QVERIFY(g.table()->isRowHidden(0));
        QVERIFY(!g.table()->isRowHidden(11));

        // With no editor open, EntryText gives the text of the current cell, so it follows every
        // change of row or column.
        g.setCurrentRow(10);
        g.setCurrentCol(kCode);
        QCOMPARE(g.EntryText(), QStringLiteral("D001"));
        // Clears the headings in row 0 too, but keeps the row count and the widths. A host that
        // reuses the grid has to write its headings again.
        g.ClearCells();
        QCOMPARE(g.CellText(0, kName), QString());
        QCOMPARE(g.CellText(10, kCode), QString());
        QCOMPARE(g.EntryText(), QString());
        QCOMPARE(g.RowCount(), 12);
        QCOMPARE(g.ColumnWidth(kName), 4600);
    }

    // With 11 rows and 5 columns the valid indexes are 0 to 10 and 0 to 4, so 11 and 5 are the
    // first ones past the end. Readers and setters both raise; neither clamps the index nor
    // ignores the call.
    void outOfRangeRaises()
    {
        prjGrendal::Grendal& g = *host->grid;
        QVERIFY_THROWS_EXCEPTION(db::Error, g.CellText(11, 0));
        QVERIFY_THROWS_EXCEPTION(db::Error, g.setCellText(0, 5, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(db::Error, g.setCurrentRow(11));
        QVERIFY_THROWS_EXCEPTION(db::Error, g.setCurrentCol(-1));
        QVERIFY_THROWS_EXCEPTION(db::Error, g.ColumnWidth(7));
    }

    void cellDisplay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount, two decimals") << "1500" << 2 << 2 << "1,500.00";
        // Grouping in the stored text is read past and put back: "1,500.5" counts as 1500.5 and is
        // shown as "1,500.50".
        QTest::newRow("amount typed grouped") << "1,500.5" << 2 << 2 << "1,500.50";
        QTest::newRow("negative amount") << "-25" << 2 << 2 << "-25.00";
        // Format 0 shows the text as it is, without grouping or decimals.
        QTest::newRow("amount, format 0") << "1500" << 2 << 0 << "1500";
        QTest::newRow("not a number") << "n/a" << 2 << 2 << "n/a";
        QTest::newRow("empty") << "" << 2 << 2 << "";
        // The format applies to amounts only. A code column with format 2 keeps its leading zeros,
        // where an amount would lose them.
        QTest::newRow("code column") << "0012" << 1 << 2 << "0012";
    }
    void cellDisplay()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, format);
        QFETCH(QString, shown);
        QCOMPARE(prjGrendal::cellDisplayText(text, kind, format), shown);
    }

    // Typing opens the editor with the first key; Enter raises the key first, then the end of
    // the edit while the edited cell is still current; the grid itself writes no cell.
    void typingThenEnter()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kAmount);
        QCOMPARE(g.EntryText(), QStringLiteral("0.00"));
        host->type(QStringLiteral("15.5"));
        QVERIFY(g.isEditing());
        QCOMPARE(g.EntryText(), QStringLiteral("15.5"));
        // While the editor is open the typed text is only in EntryText; the cell keeps its old
        // text until the commit.
        QCOMPARE(g.CellText(1, kAmount), QStringLiteral("0.00"));
        host->press(Qt::Key_Return);
        // The codes are the characters 1, 5, point and 5, then 13 for Enter. Enter comes before
        // the commit so that the host can still swallow it or react to it with the edit open.
        QCOMPARE(host->log,
                 (QStringList{QStringLiteral("key 49 at 1,4"), QStringLiteral("key 53 at 1,4"),
                              QStringLiteral("key 46 at 1,4"), QStringLiteral("key 53 at 1,4"),
                              QStringLiteral("key 13 at 1,4"), QStringLiteral("commit 1,4 at 1,4 \"15.5\"")}));
        QVERIFY(!g.isEditing());
        QCOMPARE(g.CellText(1, kAmount), QStringLiteral("15.5"));
        QCOMPARE(g.EntryText(), QStringLiteral("15.5"));
        // The focus must return to the table, or the next key typed would not open a new edit.
        QCOMPARE(QApplication::focusWidget(), g.table());
    }

    // Escape is raised to the host as key 27 but no commit follows, so the handler writes nothing
    // and EntryText falls back to the cell's "0.00".
    void escapeCancels()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(2);
        g.setCurrentCol(kAmount);
        host->type(QStringLiteral("12"));
        host->press(Qt::Key_Escape);
        QCOMPARE(host->log, (QStringList{QStringLiteral("key 49 at 2,4"), QStringLiteral("key 50 at 2,4"),
                                         QStringLiteral("key 27 at 2,4")}));
        QVERIFY(!g.isEditing());
        QCOMPARE(g.CellText(2, kAmount), QStringLiteral("0.00"));
        QCOMPARE(g.EntryText(), QStringLiteral("0.00"));
        QVERIFY2(host->window.isVisible(), "Escape in the editor is the grid's, not the window's");
    }

    void hostSwallowsKeys()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kCode);
        // The hook sees keys after the grid has made them capitals. From "aXq", a arrives as A and
        // passes, X becomes 0 and is dropped, q arrives as Q and is replaced by K, which leaves
        // "AK".
        host->onKey = [](int& key) {
            if (key == 13 || key == 'X')
                key = 0;
            else if (key == 'Q')
                key = 'K';
        };
        host->type(QStringLiteral("aXq"));
        QCOMPARE(g.EntryText(), QStringLiteral("AK"));
        host->press(Qt::Key_Return);
        QVERIFY2(g.isEditing(), "a swallowed Enter leaves the edit open");
        QVERIFY(!host->log.join(QLatin1Char('\n')).contains(QLatin1String("commit")));

        // Without the hook the same open edit accepts Enter, which shows that the swallowed one
        // lost none of the text.
        host->onKey = nullptr;
        host->press(Qt::Key_Return);
        QCOMPARE(host->log.last(), QStringLiteral("commit 1,2 at 1,2 \"AK\""));
    }

    void keysFilteredByKind_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("keysSeen");
        // A refused key is not raised at all: of "12a.3.4" the letter and the second point are
        // absent from the keys seen, and "12.34" remains.
        QTest::newRow("amount: digits, one point") << kAmount << 2 << "12a.3.4"
                                                   << "12.34"
                                                   << "49 50 46 51 52";
        QTest::newRow("amount: grouping and a leading minus") << kAmount << 2 << "-1,500.25"
                                                              << "-1,500.25"
                                                              << "45 49 44 53 48 48 46 50 53";
        QTest::newRow("amount: minus only in front") << kAmount << 2 << "1-2"
                                                     << "12"
                                                     << "49 50";
        QTest::newRow("amount: no letters, no blanks") << kAmount << 2 << "7 x"
                                                       << "7"
                                                       << "55";
        // Letters are raised already as capitals: a typed d is seen as 68, not 100.
        QTest::newRow("code: capitals") << kCode << 1 << "dr-01"
                                        << "DR-01"
                                        << "68 82 45 48 49";
        QTest::newRow("plain: as typed") << kCode << 0 << "ab"
                                         << "ab"
                                         << "97 98";
    }
    void keysFilteredByKind()
    {
        QFETCH(int, col);
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        QFETCH(QString, keysSeen);
        prjGrendal::Grendal& g = *host->grid;
        g.setColKind(col, kind);
        g.setCurrentRow(3);
        g.setCurrentCol(col);
        host->type(typed);
        QCOMPARE(g.EntryText(), entry);
        QStringList keys;
        // A log line such as "key 49 at 3,4" is split at the blanks and its second field, 49, is
        // kept. This works because plain typing logs nothing but key lines.
        for (const QString& line : host->log)
            keys << line.section(QLatin1Char(' '), 1, 1);
        QCOMPARE(keys.join(QLatin1Char(' ')), keysSeen);
    }

    void pasteIsFilteredToo()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kCode);
        host->type(QStringLiteral("a"));
        // Text inserted this way arrives without a key event, as a paste does, so the filter on
        // keys alone would let the small letters through. The typed letter before it is needed to
        // open the editor.
        g.editor()->insert(QStringLiteral("bc"));
        QCOMPARE(g.EntryText(), QStringLiteral("ABC"));
    }

    void notEditableColumnTakesNoTyping()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kName);
        host->type(QStringLiteral("ab"));
        QVERIFY(!g.isEditing());
        // Not even EntryKeyPress is raised for such a column. The current cell must stay too: a Qt
        // item view by default searches for typed letters and would jump to a match.
        QVERIFY(host->log.isEmpty());
        QCOMPARE(g.CurrentRow(), 1);
        QCOMPARE(g.CurrentCol(), kName);
    }

    void enterWithoutEditor()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCellText(4, kAmount, QStringLiteral("250"));
        g.setCurrentRow(4);
        g.setCurrentCol(kAmount);
        host->press(Qt::Key_Return);
        // Enter on a cell that is not being edited still reaches the host, which may want to move
        // on, but there is no edit to commit.
        QCOMPARE(host->log, QStringList{QStringLiteral("key 13 at 4,4")});
        QCOMPARE(g.EntryText(), QStringLiteral("250"));
        QVERIFY(!g.isEditing());
    }

    void backspaceEditsTheText()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCellText(1, kCode, QStringLiteral("D0012"));
        g.setCurrentRow(1);
        g.setCurrentCol(kCode);
        // Backspace opens the editor on the existing text and removes its last character, giving
        // "D001" from "D0012". A typed character replaces the whole text instead.
        host->press(Qt::Key_Backspace);
        QVERIFY(g.isEditing());
        QCOMPARE(g.EntryText(), QStringLiteral("D001"));
        QCOMPARE(host->log, QStringList{QStringLiteral("key 8 at 1,2")});
    }

    void cellAction_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F2") << "F2";
        QTest::newRow("Space") << "Space";
        QTest::newRow("double click") << "double click";
        QTest::newRow("... button") << "button";
    }
    // All four ways have to raise exactly one CellAction with the cell's own text, open no editor
    // and raise no EntryKeyPress; Space in particular is not taken as typing.
    void cellAction()
    {
        QFETCH(QString, how);
        prjGrendal::Grendal& g = *host->grid;
        g.setCellText(5, kCode, QStringLiteral("D002"));
        g.setCurrentRow(5);
        g.setCurrentCol(kCode);
        if (how == QLatin1String("F2")) {
            host->press(Qt::Key_F2);
        } else if (how == QLatin1String("Space")) {
            host->press(Qt::Key_Space);
        } else if (how == QLatin1String("double click")) {
            QTest::mouseDClick(g.table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                               host->cellCentre(5, kCode) - QPoint(5, 0));
        } else {
            QVERIFY2(g.actionButton()->isVisible(), "an editable code column shows the look-up button");
            QTest::mouseClick(g.actionButton(), Qt::LeftButton);
        }
        QCOMPARE(host->log, QStringList{QStringLiteral("action at 5,2 \"D002\"")});
        QVERIFY(!g.isEditing());
    }

    // Both conditions are needed: the amount column is editable but not of kind 1, and the name
    // column is not editable. The button follows the current column at once.
    void actionButtonOnlyOnEditableCodeColumns()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kAmount);
        QVERIFY(!g.actionButton()->isVisible());
        g.setCurrentCol(kName);
        QVERIFY(!g.actionButton()->isVisible());
        g.setCurrentCol(kCode);
        QVERIFY(g.actionButton()->isVisible());
    }

    // The look-up of a code typed so far: F2 in the editor hands the host the typed text.
    void actionWhileEditing()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kCode);
        host->type(QStringLiteral("d0"));
        host->press(Qt::Key_F2);
        // The text passed on is the one in the editor, already in capitals, not the empty cell.
        // Only the last entry is compared because the typed keys are logged before it.
        QCOMPARE(host->log.last(), QStringLiteral("action at 1,2 \"D0\""));
        QVERIFY(g.isEditing());
    }

    // The fee grid's Enter: the host moves on from inside EntryKeyPress. The edit ends once, for
    // the cell that was edited, before the move.
    void hostMovesFromKeyPress()
    {
        prjGrendal::Grendal& g = *host->grid;
        // The move from row 1 to row 2 happens while the grid is still inside its own handling of
        // Enter. The open edit has to be committed with "300" before the row changes, and must not
        // be committed again when the hook returns.
        host->onKey = [&g](int& key) {
            if (key != 13)
                return;
            g.setCellText(g.CurrentRow(), kAmount, g.EntryText() + QStringLiteral(".00"));
            g.setCurrentRow(g.CurrentRow() + 1);
            g.setCurrentCol(kCode);
        };
        g.setCurrentRow(1);
        g.setCurrentCol(kAmount);
        host->type(QStringLiteral("300"));
        host->press(Qt::Key_Return);
        // Skips the entries of the three typed digits.
        QCOMPARE(host->log.mid(3),
                 (QStringList{QStringLiteral("key 13 at 1,4"), QStringLiteral("commit 1,4 at 1,4 \"300\"")}));
        QCOMPARE(g.CurrentRow(), 2);
        QCOMPARE(g.CurrentCol(), kCode);
        QVERIFY(!g.isEditing());
        // Had the row changed first, the host's handler would have written "300" here.
        QCOMPARE(g.CellText(2, kAmount), QStringLiteral("0.00"));
    }

    void editEndsWhenLeavingTheCell_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on another cell") << "click";
        QTest::newRow("arrow down") << "down";
        QTest::newRow("host moves the current cell") << "host";
        QTest::newRow("focus to another control") << "focus";
    }
    void editEndsWhenLeavingTheCell()
    {
        QFETCH(QString, how);
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(2);
        g.setCurrentCol(kCode);
        host->type(QStringLiteral("x9"));
        if (how == QLatin1String("click"))
            QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, Qt::NoModifier, host->cellCentre(4, kAmount));
        else if (how == QLatin1String("down"))
            host->press(Qt::Key_Down);
        else if (how == QLatin1String("host"))
            g.setCurrentRow(6);
        else
            QTest::mouseClick(host->other, Qt::LeftButton);
        QVERIFY(!g.isEditing());
        // Filtered because the ways of leaving may log other events too. Exactly one commit is
        // allowed, and it must name the cell that was left.
        QCOMPARE(host->log.filter(QStringLiteral("commit")), QStringList{QStringLiteral("commit 2,2 at 2,2 \"X9\"")});
        QCOMPARE(g.CellText(2, kCode), QStringLiteral("X9"));
    }

    // Activating another window also takes the focus from the editor, but unlike a click on
    // another control it must leave the edit open, with its text kept.
    void otherWindowDoesNotEndTheEdit()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kCode);
        host->type(QStringLiteral("ab"));
        QWidget over;
        over.resize(100, 50);
        over.show();
        over.activateWindow();
        // Waits for the real change of window; without it the checks below could run before the
        // editor has lost the focus.
        QVERIFY(QTest::qWaitForWindowActive(&over));
        QVERIFY(g.isEditing());
        QVERIFY(host->log.filter(QStringLiteral("commit")).isEmpty());
        over.close();
        QCOMPARE(g.EntryText(), QStringLiteral("AB"));
    }

    void clearCellsCancelsTheEdit()
    {
        prjGrendal::Grendal& g = *host->grid;
        g.setCurrentRow(1);
        g.setCurrentCol(kCode);
        host->type(QStringLiteral("ab"));
        g.ClearCells();
        QVERIFY(!g.isEditing());
        // A commit here would make the host's handler write "AB" back into the grid that has just
        // been emptied.
        QVERIFY(host->log.filter(QStringLiteral("commit")).isEmpty());
        QCOMPARE(g.EntryText(), QString());
    }
};

ORVA_TEST_CLASS(TestGrendal)
#include "tst_grendal.moc"
