/*
 * Drives a ctlGrid through real clicks and key presses in a small window and checks where its
 * editor opens, what reaches the cells and where the focus ends up. A fresh HostWindow is shown
 * and activated before a test and destroyed after it, so no cell text, lock or scroll position
 * carries over. The tests aim at cells through clickCell, which turns a row and column into a
 * point on the table's viewport, and compare the editor's geometry with the rectangle from
 * cellRect. Results are read back through the grid's own members and signals, with signal spies or
 * counters connected before the action they watch.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "common/ctlGrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

namespace {

// A line-entry window as the hosts build one: the grid, then a text box of the window's own.
class HostWindow : public QWidget {
public:
    // Row 0 and column 0 hold the headings and row labels, so a grid of 4 by 4 leaves rows 1 to 3
    // and columns 1 to 3 for entry. Column 1 takes capitals, column 2 unsigned numbers, and column
    // 3 has no filter; the tests pick their columns by these rules.
    HostWindow()
    {
        setObjectName(QStringLiteral("frmHost"));
        grid = new ctlGrid(this);
        other = new QLineEdit(this);
        other->setObjectName(QStringLiteral("txtRemarks"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        layout->addWidget(other);
        resize(640, 360);
        // The hosts' own key rules must leave the editor's Enter to the grid.
        ui::installEnterAsTab(this);

        grid->setRows(4);
        grid->setCols(4);
        grid->SetText(0, 1, QStringLiteral("Item"));
        grid->SetText(0, 2, QStringLiteral("Amount"));
        grid->SetText(0, 3, QStringLiteral("Doctor"));
        grid->SetColumnFilter(1, ctlgrid::Capitals);
        grid->SetColumnFilter(2, ctlgrid::UnsignedNumber);
        for (int c = 1; c < 4; ++c)
            grid->SetColWidth(c, 1800);
    }

    // Both widgets are children of the window, which deletes them; the pointers are good only
    // while the window lives.
    ctlGrid* grid;
    QLineEdit* other;
};

// A Qt item view receives its mouse events on the viewport, so clicks on cells have to be sent
// there and not to the table itself.
QWidget* viewport(ctlGrid* grid)
{
    return grid->grdGrid()->viewport();
}

// The rectangle is in viewport coordinates, and the model uses the control's own numbering,
// headings included, so row and column pass through unshifted.
QRect cellRect(ctlGrid* grid, int row, int col)
{
    return grid->grdGrid()->visualRect(grid->model()->index(row, col));
}

// The cell has to be scrolled into view first, since the centre of one outside the viewport is not
// a point that can be clicked.
bool clickCell(ctlGrid* grid, int row, int col)
{
    return testsupport::click(viewport(grid), cellRect(grid, row, col).center());
}

}  // namespace

class TestGridControl : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HostWindow> m_host;

private slots:
    // The window must be active before a test starts, because the focus checks depend on it; a
    // failure here makes Qt Test skip the test function.
    void init()
    {
        m_host = std::make_unique<HostWindow>();
        QVERIFY(testsupport::showActive(m_host.get()));
    }

    // Lambdas are connected with the test object as context, and that object outlives a single
    // test; destroying the grid, their sender, is what drops those connections.
    void cleanup() { m_host.reset(); }

    void editorLiesOverTheClickedCell()
    {
        ctlGrid* grid = m_host->grid;
        grid->SetText(2, 2, QStringLiteral("75.00"));
        QVERIFY(clickCell(grid, 2, 2));
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(grid->Col(), 2);
        QVERIFY(grid->txtEntry()->isVisible());
        QVERIFY(grid->txtEntry()->hasFocus());
        QCOMPARE(grid->txtEntry()->geometry(), cellRect(grid, 2, 2));
        QCOMPARE(grid->txtEntry()->text(), QStringLiteral("75.00"));
        // The old text is selected on opening, so the first character typed replaces it instead of
        // adding to it.
        QCOMPARE(grid->txtEntry()->selectedText(), QStringLiteral("75.00"));
        QVERIFY(!grid->cmdEntry()->isVisible());
        // The members that place things over the grid agree with where the editor is.
        const QPoint inControl = grid->txtEntry()->mapTo(grid, QPoint(0, 0));
        // Positions and heights are reported at 15 units per pixel: an editor 40 pixels below the
        // control's top edge gives a RowPos of 600. The offset is taken from the control, not from
        // the viewport that cellRect measures from.
        QCOMPARE(grid->ColPos(2), inControl.x() * 15);
        QCOMPARE(grid->RowPos(2), inControl.y() * 15);
        QCOMPARE(grid->CellHeight(), grid->txtEntry()->height() * 15);
        QVERIFY(grid->RowIsVisible(2));
    }

    void typingAndEnterCommitAndMoveOn()
    {
        ctlGrid* grid = m_host->grid;
        QSignalSpy after(grid, &ctlGrid::AfterValidate);
        QVERIFY(clickCell(grid, 1, 1));
        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("xray")));
        QCOMPARE(grid->txtEntry()->text(), QStringLiteral("XRAY"));
        QVERIFY(testsupport::pressKey(Qt::Key_Return));
        QCOMPARE(grid->GetText(1, 1), QStringLiteral("XRAY"));
        QCOMPARE(after.count(), 1);
        QCOMPARE(grid->Col(), 2);
        QVERIFY(grid->txtEntry()->hasFocus());
        QCOMPARE(grid->txtEntry()->geometry(), cellRect(grid, 1, 2));

        // The number filter drops the letter and the second point: 1, 2, the first point, 3 and 4
        // remain, giving 12.34. No click comes before this, so the typing also shows that Enter
        // left a usable editor in the next cell.
        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("1a2.3.4")));
        QCOMPARE(grid->txtEntry()->text(), QStringLiteral("12.34"));
        // Qt gives the keypad's Enter its own key code, so it is tried here after Return above.
        QVERIFY(testsupport::pressKey(Qt::Key_Enter));
        QCOMPARE(grid->GetText(1, 2), QStringLiteral("12.34"));
        QCOMPARE(grid->Col(), 3);
    }

    void enterAfterTheLastCellAppendsARowAndFollowsIt()
    {
        ctlGrid* grid = m_host->grid;
        grid->SetColumnLock(1, true);
        grid->setRows(12);
        QVERIFY(clickCell(grid, 2, 3));
        grid->setRow(11);  // the host moves the cell; the editor stays where it was
        grid->ShowEntry(QStringLiteral("9"));
        QVERIFY(testsupport::pressKey(Qt::Key_Return));
        // Twelve rows end at index 11, so the thirteenth is row 12. The move lands in column 2
        // because column 1 is locked.
        QCOMPARE(grid->Rows(), 13);
        QCOMPARE(grid->Row(), 12);
        QCOMPARE(grid->Col(), 2);
        QVERIFY(grid->txtEntry()->isVisible());
        QVERIFY(grid->RowIsVisible(12));
        QCOMPARE(grid->txtEntry()->geometry(), cellRect(grid, 12, 2));
    }

    void refusalKeepsTheFocusAndTheCell()
    {
        ctlGrid* grid = m_host->grid;
        grid->SetText(1, 2, QStringLiteral("5.00"));
        bool refuse = true;
        connect(grid, &ctlGrid::ValidateEntry, this, [&](bool& cancel) {
            if (refuse) {
                ui::MsgBox(QStringLiteral("Amount is too high."), ui::Exclamation);
                cancel = true;
            }
        });
        QSignalSpy lost(grid, &ctlGrid::LostFocus);
        testsupport::ScriptedDialogs dialogs;
        // The replies are queued before anything is typed, as the message boxes open in the middle
        // of a key press or click. Two are needed: one for Enter and one for the click on the
        // other box.
        dialogs.expectMessage(QStringLiteral("Amount is too high."), ui::OK);
        dialogs.expectMessage(QStringLiteral("Amount is too high."), ui::OK);

        QVERIFY(clickCell(grid, 1, 2));
        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("999")));
        QVERIFY(testsupport::pressKey(Qt::Key_Return));
        QVERIFY(grid->txtEntry()->hasFocus());
        QCOMPARE(grid->GetText(1, 2), QStringLiteral("5.00"));
        QCOMPARE(grid->Col(), 2);

        // Leaving for another control of the window asks again and is refused again.
        QVERIFY(testsupport::click(m_host->other));
        QVERIFY(grid->txtEntry()->hasFocus());
        // LostFocus tells of the focus leaving the control for good, so a refused departure must
        // not raise it.
        QCOMPARE(lost.count(), 0);
        QVERIFY(dialogs.verifyDone());

        // The handler holds the flag by reference, so the next attempt to leave is accepted
        // without reconnecting.
        refuse = false;
        QVERIFY(testsupport::click(m_host->other));
        QVERIFY(m_host->other->hasFocus());
        // The commit also formats the amount: 999 was typed and 999.00 is stored.
        QCOMPARE(grid->GetText(1, 2), QStringLiteral("999.00"));
        QVERIFY(!grid->txtEntry()->isVisible());
        QCOMPARE(lost.count(), 1);
    }

    void clickingAnotherCellCommitsTheFirst()
    {
        ctlGrid* grid = m_host->grid;
        QVERIFY(clickCell(grid, 1, 1));
        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("abc")));
        QVERIFY(clickCell(grid, 3, 2));
        QCOMPARE(grid->GetText(1, 1), QStringLiteral("ABC"));
        QCOMPARE(grid->Row(), 3);
        QCOMPARE(grid->Col(), 2);
        QVERIFY(grid->txtEntry()->hasFocus());
        QCOMPARE(grid->txtEntry()->geometry(), cellRect(grid, 3, 2));
    }

    // A click in column 0 leaves the current cell at row 2, column 2, and does not move even the
    // row to 3.
    void theLabelColumnNeverHoldsTheCurrentCell()
    {
        ctlGrid* grid = m_host->grid;
        QVERIFY(clickCell(grid, 2, 2));
        QVERIFY(clickCell(grid, 3, 0));
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(grid->Col(), 2);
    }

    void lockedCellShowsNoEditor()
    {
        ctlGrid* grid = m_host->grid;
        grid->SetColumnLock(2, true);
        int entered = 0;
        // Connected after the window's first focus has been dealt with, so the count covers the
        // click alone. The locked cell is still entered and announced; only the editor stays away,
        // and the focus rests on the table.
        connect(grid, &ctlGrid::EnterCell, this, [&](bool&) { ++entered; });
        QVERIFY(clickCell(grid, 1, 2));
        QCOMPARE(entered, 1);
        QVERIFY(!grid->txtEntry()->isVisible());
        QVERIFY(grid->grdGrid()->hasFocus());
    }

    void browseButtonAsksTheHostWithoutCommitting()
    {
        ctlGrid* grid = m_host->grid;
        grid->SetColumnBrowse(3, true);
        int validated = 0;
        connect(grid, &ctlGrid::ValidateEntry, this, [&](bool&) { ++validated; });
        // The host answers by writing to the current cell while its editor is open, and the editor
        // must show the new text in place of the DR typed before.
        connect(grid, &ctlGrid::Browse, this,
                [grid] { grid->SetText(grid->Row(), grid->Col(), QStringLiteral("101")); });
        QVERIFY(clickCell(grid, 1, 3));
        const QRect cell = cellRect(grid, 1, 3);
        QVERIFY(grid->cmdEntry()->isVisible());
        // Editor and button share the cell without gap or overlap: in a cell 120 pixels wide, a 20
        // pixel button would leave 100 for the editor and start 100 pixels from the cell's left
        // edge.
        QCOMPARE(grid->txtEntry()->width() + grid->cmdEntry()->width(), cell.width());
        QCOMPARE(grid->cmdEntry()->geometry().left(), cell.left() + grid->txtEntry()->width());
        QCOMPARE(grid->cmdEntry()->height(), cell.height());

        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("DR")));
        QVERIFY(testsupport::click(grid->cmdEntry()));
        // Pressing the button takes the user out of the text box, yet it must not count as leaving
        // the cell, or a half-typed code would be validated before the host could supply one.
        QCOMPARE(validated, 0);
        QCOMPARE(grid->txtEntry()->text(), QStringLiteral("101"));
        QVERIFY(grid->txtEntry()->hasFocus());
    }

    void firstFocusOpensTheEditorAndKeysOnTheGridOpenIt()
    {
        ctlGrid* grid = m_host->grid;
        // The window's first focus lands on the grid, which opens the editor on the first cell.
        QVERIFY(grid->txtEntry()->isVisible());
        QVERIFY(grid->txtEntry()->hasFocus());
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->Col(), 1);

        // Scrolling closes the editor and leaves the focus on the grid; a key typed there opens it
        // again, and the character goes into it.
        grid->setRows(40);
        QCoreApplication::processEvents();  // the view lays the new rows out
        // A scroll bar clamps its value to its range, so without room beyond 3 the next step might
        // scroll less than asked, or not at all.
        QVERIFY(grid->grdGrid()->verticalScrollBar()->maximum() > 3);
        grid->grdGrid()->verticalScrollBar()->setValue(3);
        QVERIFY(!grid->txtEntry()->isVisible());
        QVERIFY(grid->grdGrid()->hasFocus());
        // Sent straight to the table, since the point is what the grid does with a key while no
        // editor is open.
        QTest::keyClick(grid->grdGrid(), Qt::Key_Q);
        QVERIFY(grid->txtEntry()->isVisible());
        QCOMPARE(grid->txtEntry()->text(), QStringLiteral("Q"));

        // Only the first focus opens it: coming back with Shift+Tab does not.
        QVERIFY(testsupport::focusOn(m_host->other));
        QVERIFY(!grid->txtEntry()->isVisible());
        QVERIFY(testsupport::pressKey(Qt::Key_Backtab));
        QVERIFY(grid->grdGrid()->hasFocus());
        QVERIFY(!grid->txtEntry()->isVisible());
        QCOMPARE(grid->GetText(1, 1), QString());
    }

    // A line edit ignores keys it has no use for, and Qt hands ignored keys on to the parent
    // widgets. The grid must not take them as typing that opens the editor afresh, nor as moves of
    // the current cell, so text and row stay as they were.
    void keysTheEditorLeavesDoNotReopenIt()
    {
        ctlGrid* grid = m_host->grid;
        QSignalSpy help(grid, &ctlGrid::KeyDownF1);
        QVERIFY(clickCell(grid, 1, 1));
        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("abc")));
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_F5})
            QVERIFY(testsupport::pressKey(key));
        QCOMPARE(grid->txtEntry()->text(), QStringLiteral("ABC"));
        QCOMPARE(grid->Row(), 1);
        QVERIFY(testsupport::pressKey(Qt::Key_F1));
        QCOMPARE(help.count(), 1);
    }

    void hiddenColumnAndEnabled()
    {
        ctlGrid* grid = m_host->grid;
        // A width of 0 hides the column, and reading the width back gives 0 as well.
        grid->SetColWidth(0, 0);
        QVERIFY(grid->grdGrid()->isColumnHidden(0));
        QCOMPARE(grid->GetColWidth(0), 0);
        grid->setEnabled(false);
        QVERIFY(!grid->Enabled());
        QVERIFY(!grid->txtEntry()->isEnabled());
        QVERIFY(!grid->cmdEntry()->isEnabled());
    }
};

ORVA_TEST_CLASS(TestGridControl)
#include "tst_gridcontrol.moc"
