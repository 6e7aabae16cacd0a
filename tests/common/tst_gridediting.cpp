#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "common/ctlGrid.h"
#include "platform/components/prjgrendal.h"
#include "platform/ui/celleditor.h"
#include "testregistry.h"
#include "uidriver.h"

namespace {

// Both editable grids laid out alike: four columns, column 1 plain and editable, column 2
// read-only, column 3 a code column (capitals); a box of the window's own after the grid.
constexpr int kPlain = 1;
constexpr int kReadOnly = 2;
constexpr int kCode = 3;

struct GridUnderTest {
    QStringList notices;  // the editing core's, in order
    QWidget window;
    QLineEdit* other = nullptr;
    QWidget* grid = nullptr;
    QAbstractItemView* cells = nullptr;
    std::function<void(int, int)> setCurrent;
    std::function<QString(int, int)> cellText;

    void finish()
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(600, 300);
        auto* core = grid->findChild<ui::CellEditor*>();
        QVERIFY2(core, "the grid has no editing core");
        QObject::connect(core, &ui::CellEditor::editStarted, core,
                         [this](int row, int col) { notices << QStringLiteral("start %1,%2").arg(row).arg(col); });
        QObject::connect(core, &ui::CellEditor::editEnded, core, [this](int row, int col, bool committed) {
            notices << QStringLiteral("%1 %2,%3").arg(committed ? "commit" : "cancel").arg(row).arg(col);
        });
    }
};

std::unique_ptr<GridUnderTest> makeLineGrid()
{
    auto t = std::make_unique<GridUnderTest>();
    auto* grid = new ctlGrid(&t->window);
    grid->setRows(4);
    grid->setCols(4);
    grid->SetColumnLock(kReadOnly, true);
    grid->SetColumnFilter(kCode, ctlgrid::Capitals);
    t->grid = grid;
    t->cells = grid->grdGrid();
    t->setCurrent = [grid](int row, int col) {
        grid->setRow(row);
        grid->setCol(col);
    };
    t->cellText = [grid](int row, int col) { return grid->GetText(row, col); };
    t->finish();
    return t;
}

std::unique_ptr<GridUnderTest> makeFeeGrid()
{
    auto t = std::make_unique<GridUnderTest>();
    auto* grid = new prjGrendal::Grendal(&t->window);
    grid->setColCount(4);
    grid->setRowCount(4);
    grid->setColEditable(kPlain, true);
    grid->setColEditable(kCode, true);
    grid->setColKind(kCode, 1);
    // The host's part of a commit: the entry becomes the cell's text.
    QObject::connect(grid, &prjGrendal::Grendal::EditCommitted, grid,
                     [grid](int row, int col) { grid->setCellText(row, col, grid->EntryText()); });
    t->grid = grid;
    t->cells = grid->table();
    t->setCurrent = [grid](int row, int col) {
        grid->setCurrentRow(row);
        grid->setCurrentCol(col);
    };
    t->cellText = [grid](int row, int col) { return grid->CellText(row, col); };
    t->finish();
    return t;
}

}  // namespace

// What the editing core gives both grids alike: a cell is edited by typing on it, Enter, Tab and
// a click on another cell end the edit committed into the cell, a read-only column takes no
// editor, and each edit raises its start and end notices once.
class TstGridEditing : public QObject {
    Q_OBJECT

private slots:
    void editing_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish");       // "enter", "tab", "click": how the edit ends
        QTest::addColumn<QStringList>("notices");  // the first notices raised
        QTest::addColumn<QString>("cell");         // the edited cell's text afterwards

        struct Case {
            const char* name;
            int col;
            const char* typed;
            const char* finish;
            QStringList notices;
            const char* cell;
        };
        const QStringList committed = {QStringLiteral("start 1,1"), QStringLiteral("commit 1,1")};
        const Case cases[] = {
            {"Enter commits", kPlain, "ab", "enter", committed, "ab"},
            {"Tab commits", kPlain, "ab", "tab", committed, "ab"},
            {"another cell commits", kPlain, "ab", "click", committed, "ab"},
            {"a code column commits capitals", kCode, "x1", "enter", {"start 1,3", "commit 1,3"}, "X1"},
            {"a read-only column takes no editor", kReadOnly, "ab", "enter", {}, ""},
        };
        for (const char* grid : {"ctlGrid", "Grendal"})
            for (const Case& c : cases)
                QTest::addRow("%s: %s", grid, c.name)
                    << QString::fromLatin1(grid) << c.col << QString::fromLatin1(c.typed)
                    << QString::fromLatin1(c.finish) << c.notices << QString::fromLatin1(c.cell);
    }

    void editing()
    {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        QFETCH(QStringList, notices);
        QFETCH(QString, cell);

        std::unique_ptr<GridUnderTest> t = grid == QLatin1String("ctlGrid") ? makeLineGrid() : makeFeeGrid();
        t->setCurrent(1, col);
        QVERIFY(testsupport::showActive(&t->window));
        t->grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(t->grid->isAncestorOf(QApplication::focusWidget()));
        // Each key goes where the focus is, the editor the first one opened included.
        for (const QChar ch : typed)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        if (finish == QLatin1String("enter")) {
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
        } else if (finish == QLatin1String("tab")) {
            QVERIFY(testsupport::pressKey(Qt::Key_Tab));
            QTRY_VERIFY(t->other->hasFocus());
        } else {
            const QRect other = t->cells->visualRect(t->cells->model()->index(2, col));
            QVERIFY(testsupport::click(t->cells->viewport(), other.center()));
        }
        QVERIFY2(t->notices.mid(0, notices.size()) == notices, qPrintable(t->notices.join(QStringLiteral("; "))));
        if (notices.isEmpty())
            QVERIFY2(t->notices.isEmpty(), qPrintable(t->notices.join(QStringLiteral("; "))));
        QCOMPARE(t->cellText(1, col), cell);
    }

    void nextEditableCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QList<int>>("readOnly");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextCol");
        QTest::newRow("the next column") << 1 << 1 << QList<int>{} << 1 << 2;
        QTest::newRow("past a read-only column") << 1 << 1 << QList<int>{2} << 1 << 3;
        QTest::newRow("from the last column to the next row") << 1 << 3 << QList<int>{} << 2 << 1;
        QTest::newRow("to the next row past read-only columns") << 2 << 2 << QList<int>{1, 3} << 3 << 2;
        QTest::newRow("nowhere without an editable column") << 1 << 2 << QList<int>{1, 2, 3} << 1 << 2;
    }

    void nextEditableCell()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QList<int>, readOnly);
        QFETCH(int, nextRow);
        QFETCH(int, nextCol);
        const ui::CellPosition next = ui::nextEditableCell(row, col, 4,
                                                           [&](int, int c) { return readOnly.contains(c); });
        QCOMPARE(next.row, nextRow);
        QCOMPARE(next.col, nextCol);
    }
};

ORVA_TEST_CLASS(TstGridEditing)
#include "tst_gridediting.moc"
