#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "common/ctlGrid.h"
#include "ledger/lineeditor.h"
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
    // How the focus comes to the grid: a Tab into it, or what the window does on its first
    // showing.
    std::function<void()> enter = [this] { grid->setFocus(Qt::TabFocusReason); };
    // The grid's own column for the layout's column (the same for a grid laid out as above).
    std::function<int(int)> column = [](int col) { return col; };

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

// The entry windows' line grid: its editor over the grid and not in it, as the windows lay it;
// the code column's step is the fixture's own (a valid code moves on). Its layout is fixed: the
// code (1) takes the plain cases, the description (4) is read-only.
std::unique_ptr<GridUnderTest> makeEntryGrid()
{
    namespace entry = ledger::entry;
    auto t = std::make_unique<GridUnderTest>();
    auto* box = new QWidget(&t->window);
    auto* layout = new QVBoxLayout(box);
    auto* table = new QTableWidget(box);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table);
    auto* editor = new QLineEdit(box);
    editor->hide();
    auto* save = new QPushButton(box);
    auto* total = new QLineEdit(box);
    save->hide();
    total->hide();
    auto self = std::make_shared<entry::LineEditor*>(nullptr);
    const auto moveOn = [self] { (*self)->moveToNextCell(); };
    auto* lines = new entry::LineEditor(box, table, editor, save, total, {moveOn, moveOn, [] { return false; }});
    *self = lines;
    t->window.resize(600, 300);
    lines->setUp();
    t->grid = box;
    t->cells = table;
    // The cell is made current as the window's own moves make it: a click on an empty cell
    // would begin its line at the code.
    t->setCurrent = [lines, table](int row, int col) {
        const QSignalBlocker quiet(table);
        table->setCurrentCell(row - 1, col);
        lines->setCurrent(row, col);
    };
    t->cellText = [lines](int row, int col) { return lines->lines()[std::size_t(row)][std::size_t(col)]; };
    t->enter = [lines] { lines->place(false); };
    t->column = [](int col) { return col == kReadOnly ? int(entry::kDescription) : int(entry::kDeptCode); };
    t->finish();
    return t;
}

}  // namespace

// What the editing core gives the grids alike: a cell is edited by typing on it, Enter, Tab and
// a click on another cell end the edit committed into the cell, a read-only column takes no
// editor, and each edit raises its start and end notices once. The entry windows' line grid
// shares Enter, the click and the read-only column (its Tab leaves the editor standing, and its
// code column takes what is typed, for the look-up to read).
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
            bool lineGrid;  // the entry windows' line grid shares it
        };
        const QStringList committed = {QStringLiteral("start 1,1"), QStringLiteral("commit 1,1")};
        const Case cases[] = {
            {"Enter commits", kPlain, "ab", "enter", committed, "ab", true},
            {"Tab commits", kPlain, "ab", "tab", committed, "ab", false},
            {"another cell commits", kPlain, "ab", "click", committed, "ab", true},
            {"a code column commits capitals", kCode, "x1", "enter", {"start 1,3", "commit 1,3"}, "X1", false},
            {"a read-only column takes no editor", kReadOnly, "ab", "enter", {}, "", true},
        };
        for (const char* grid : {"ctlGrid", "Grendal", "LineEditor"})
            for (const Case& c : cases)
                if (c.lineGrid || grid != QLatin1String("LineEditor"))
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

        std::unique_ptr<GridUnderTest> t = grid == QLatin1String("ctlGrid")   ? makeLineGrid()
                                           : grid == QLatin1String("Grendal") ? makeFeeGrid()
                                                                              : makeEntryGrid();
        col = t->column(col);
        t->setCurrent(1, col);
        QVERIFY(testsupport::showActive(&t->window));
        t->enter();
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
