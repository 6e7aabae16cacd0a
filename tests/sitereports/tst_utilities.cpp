/*
 * Drives the frmUtilities pick list with simulated keys and clicks and checks its layout,
 * searching, panning and picking. listRows builds a fixed recordset, OpenList hands it to a shown
 * window together with a target line edit, and the slots then compare the search box, the current
 * row, the record label or the target text. Qt Test runs a slot once for each row its _data
 * partner adds. Rows reported by the window count from 1, while model indexes count from 0. The
 * picks also use two globals in sitereports, which outlive a window.
 */
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "layoutcheck.h"
#include "sitereports/frmUtilities.h"
#include "testregistry.h"
#include "uidriver.h"

Q_DECLARE_METATYPE(Qt::Key)

namespace {

// The names of column 1, in list order; column 2 a code, column 0 a hidden key, and fields enough
// to pan over.
const QStringList kNames{QStringLiteral("ZETA"),   QStringLiteral("abbott"), QStringLiteral("ABC TRADING"),
                         QStringLiteral("AB, CO"), QStringLiteral(" beta "), QStringLiteral("ABCD")};
constexpr int kFields = 14;

// A count above six repeats the names through the modulo, and a count of 0 gives a recordset that
// has its columns but no rows.
db::Recordset listRows(int count = int(kNames.size()))
{
    QStringList columns{QStringLiteral("Key"), QStringLiteral("Name"), QStringLiteral("Code")};
    // The extra columns take their own index as a name, from F3 up to F13, so the list ends at
    // kFields columns.
    while (columns.size() < kFields)
        columns << QStringLiteral("F%1").arg(columns.size());
    QVector<db::Row> rows;
    for (int r = 0; r < count; ++r) {
        // Codes carry a space on both sides, so a pick that yields C2 from " c2 " shows that the
        // value was trimmed and upper-cased.
        db::Row row{QString::number(r), kNames.value(r % kNames.size()), QStringLiteral(" c%1 ").arg(r + 1)};
        while (row.size() < kFields)
            row << QStringLiteral("1500");
        rows << row;
    }
    return db::Recordset(columns, rows);
}

// Holds an open window and the line edit its picks go to. Keep target declared before window:
// members are initialised in declaration order, so target.get() needs it to exist, and they are
// destroyed in reverse, so the window goes before the edit it was given.
struct OpenList {
    std::unique_ptr<QLineEdit> target = std::make_unique<QLineEdit>();
    std::unique_ptr<frmUtilities> window;

    explicit OpenList(int mode, int rows = int(kNames.size()))
        : window(std::make_unique<frmUtilities>(mode, listRows(rows), target.get()))
    {
        // A marker text no pick can produce, so a test can tell a target left alone from one that
        // was written.
        target->setText(QStringLiteral("BEFORE"));
        testsupport::showActive(window.get());
    }
};

}  // namespace

// The look-up list: each list kind's layout and pick, the search box's keys, the grid's keys and
// the panning of the kinds that pan.
class TstUtilityList : public QObject {
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstHeader");
        QTest::addColumn<int>("shownColumns");
        QTest::addColumn<int>("windowTwips");
        QTest::newRow("aging's companies") << 14000 << 3 << "List of Companies"
                                           << "Company Name" << 2 << 5610;
        QTest::newRow("aging's classes") << 14200 << 3 << "List of Business Classes"
                                         << "Name" << 2 << 5410;
        QTest::newRow("movement's companies") << 20005 << 3 << "List of Companies"
                                              << "Name" << 2 << 5410;
        // Mode 2 appears with one row and with two because its caption depends on the row count.
        QTest::newRow("one discharge notice") << 2 << 1 << "Discharge Notice"
                                              << "Name of Patient" << 6 << 12000;
        QTest::newRow("two discharge notices") << 2 << 2 << "List of Discharge Notices"
                                               << "Name of Patient" << 6 << 12000;
        // The caption takes column 1 of the first record, which is ZETA in the shared list.
        QTest::newRow("charge slips name their first row") << 4 << 2 << "Charge Slips with Reference #ZETA"
                                                           << "Ref. No." << 11 << 10300;
        QTest::newRow("own width of six columns") << 10 << 3 << "Utility Form"
                                                  << "Date" << 9 << 10350;
        // This row and the next expect the same caption, header, column count and width, so both
        // modes must resolve to one layout.
        QTest::newRow("1101 as 1100") << 1101 << 3 << "List of Companies"
                                      << "Company" << 2 << 5810;
        QTest::newRow("32004 as 1100") << 32004 << 3 << "List of Companies"
                                       << "Company" << 2 << 5810;
        QTest::newRow("no layout keeps the fields") << 28 << 3 << "Utility Form"
                                                    << "Name" << kFields << 9565;
        QTest::newRow("unknown mode") << 9999 << 3 << "Utility Form"
                                      << "Name" << kFields << 9565;
    }
    void layouts()
    {
        QFETCH(int, mode);
        QFETCH(int, rows);
        QFETCH(QString, caption);
        QFETCH(QString, firstHeader);
        QFETCH(int, shownColumns);
        QFETCH(int, windowTwips);
        OpenList list(mode, rows);
        QTableView* grid = list.window->grid1;
        QCOMPARE(list.window->windowTitle(), caption);
        // Section 1 is checked because column 0 holds the key, which most of these layouts hide.
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), firstHeader);
        int shown = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            shown += grid->isColumnHidden(column) ? 0 : 1;
        // Without a layout every field shows, the first too.
        QCOMPARE(shown, shownColumns);
        // The width is asked of the layout function for a recordset of 14 fields, in twips, and
        // not measured on the open window.
        QCOMPARE(sitereports::windowWidth(sitereports::listKind(mode), kFields), windowTwips);
        QCOMPARE(list.window->lblRecNum->text(), QStringLiteral("1  out of  %1").arg(rows));
        // Sized to its kind, the window still shows every control whole.
        const QStringList faults = testsupport::layoutFaults(list.window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // In mode 3 a numeric third column is trimmed and formatted, " 1500 " becoming 1,500.00, while
    // text that is no number passes through unchanged. The window is never shown, since the model
    // alone answers these questions.
    void aRateIsShownWithItsGrouping()
    {
        QVector<db::Row> rows{{QStringLiteral("k"), QStringLiteral("101"), QStringLiteral(" 1500 ")},
                              {QStringLiteral("k"), QStringLiteral("102"), QStringLiteral("N/A")}};
        QLineEdit target;
        frmUtilities list(
            3, db::Recordset({QStringLiteral("Key"), QStringLiteral("Room"), QStringLiteral("Rate")}, rows), &target);
        QCOMPARE(list.grid1->model()->index(0, 2).data().toString(), QStringLiteral("1,500.00"));
        QCOMPARE(list.grid1->model()->index(1, 2).data().toString(), QStringLiteral("N/A"));
        // The company lists of mode 29 and its like head their two columns in bold.
        const auto boldHeader = [](int mode) {
            // The box is declared first so that it outlives the window holding its address.
            QLineEdit box;
            frmUtilities companies(mode, listRows(), &box);
            return qvariant_cast<QFont>(companies.grid1->model()->headerData(1, Qt::Horizontal, Qt::FontRole)).bold();
        };
        QVERIFY(boldHeader(29));
        QVERIFY(boldHeader(32006));
        QVERIFY(!boldHeader(14000));
    }

    void typingSearches_data()
    {
        QTest::addColumn<QString>("typed");  // "\b" is Backspace
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("row");
        // ABBOTT in row 2 is the first name that begins with AB; ABC TRADING, AB, CO and ABCD
        // begin with it too but come later.
        QTest::newRow("two letters") << "ab"
                                     << "AB" << 2;
        QTest::newRow("three letters") << "abc"
                                       << "ABC" << 3;
        // The stored name is " beta ", so B finds row 5 only if the names are trimmed and compared
        // in upper case.
        QTest::newRow("names upper-trimmed") << "b"
                                             << "B" << 5;
        QTest::newRow("no match stays and still enters") << "x"
                                                         << "X" << 1;
        QTest::newRow("comma in a blank box refused") << ","
                                                      << "" << 1;
        QTest::newRow("space in a blank box refused") << " "
                                                      << "" << 1;
        // The first comma is accepted because the box already holds AB, and AB, then matches AB,
        // CO in row 4. The second leaves both box and row as they were.
        QTest::newRow("second comma refused") << "ab,,"
                                              << "AB," << 4;
        QTest::newRow("other keys refused") << "a*b"
                                            << "AB" << 2;
        // Typing ABCD lands on row 6. Backspace shortens the box to ABC but the search still uses
        // ABCD, so row 6 stays; a search for ABC would have gone to row 3.
        QTest::newRow("backspace searches the text before") << "abcd\b"
                                                            << "ABC" << 6;
        // B had moved to row 5, so the return to row 1 comes from the Backspace that empties the
        // box.
        QTest::newRow("backspace of one character takes row 1") << "b\b"
                                                                << "" << 1;
        // With one character before it the slash sends the list from row 5 back to row 1, unlike
        // the next case, where AB/ is searched as AB and stays on row 2.
        QTest::newRow("slash after one character takes row 1") << "b/"
                                                               << "B/" << 1;
        QTest::newRow("slash searches without itself") << "ab/"
                                                       << "AB/" << 2;
    }
    void typingSearches()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(int, row);
        OpenList list(14000);
        // Keys go in one at a time, since each may move the row and the next search starts from
        // that state. Backspace is sent as a key, not as text.
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(list.window->txtSearch, Qt::Key_Backspace);
            else
                QTest::keyClicks(list.window->txtSearch, QString(c));
        }
        QCOMPARE(list.window->txtSearch->text(), box);
        QCOMPARE(list.window->currentRow(), row);
        QCOMPARE(list.window->lblRecNum->text(), QStringLiteral("%1  out of  6").arg(row));
    }

    void gridKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 0 << 6;
        // End comes first because the list opens on row 1, where Home alone would show no
        // movement.
        QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << 1;
        QTest::newRow("a letter jumps") << QList<int>{Qt::Key_B} << 0 << 5;
        // Without Shift the same key goes to row 5, so staying on row 1 shows that the modifier
        // blocks the jump.
        QTest::newRow("a letter with Shift does nothing") << QList<int>{Qt::Key_B} << int(Qt::ShiftModifier) << 1;
        QTest::newRow("a letter no name begins with") << QList<int>{Qt::Key_Q} << 0 << 1;
        QTest::newRow("Down is the grid's") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 0 << 3;
    }
    void gridKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        OpenList list(14000);
        list.window->grid1->setFocus();
        // Modifiers travel through the data table as an int and are turned back into flags here; 0
        // means none held.
        for (int key : keys)
            QTest::keyClick(list.window->grid1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(list.window->currentRow(), row);
        QCOMPARE(list.window->lblRecNum->text(), QStringLiteral("%1  out of  6").arg(row));
    }

    void aClickNamesTheRowWithoutSearching()
    {
        OpenList list(14000);
        QTableView* grid = list.window->grid1;
        // Model row 4 is the name " beta ", so the window must report row 5 and put the trimmed,
        // upper-cased name in the search box.
        const QRect cell = grid->visualRect(grid->model()->index(4, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(list.window->txtSearch->text(), QStringLiteral("BETA"));
        QCOMPARE(list.window->currentRow(), 5);
    }

    // After panning right the left-most column is one more than the counter, but after a Left the
    // two are equal. For charge slips ten Rights give column 8 and counter 7, and one Left gives 6
    // for both, so the view steps back two columns.
    void panning_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("left");     // the left-most column after Right pressed ten times
        QTest::addColumn<int>("counter");  // the pan counter then
        QTest::addColumn<int>("afterLeft");
        QTest::newRow("charge slips") << 4 << 8 << 7 << 6;
        QTest::newRow("transactions") << 10 << 5 << 4 << 3;
        QTest::newRow("statement by date") << 16 << 5 << 4 << 3;
        QTest::newRow("610") << 610 << 5 << 4 << 3;
        QTest::newRow("23000") << 23000 << 5 << 4 << 3;
        QTest::newRow("23100") << 23100 << 5 << 4 << 3;
        QTest::newRow("account status") << 15 << 7 << 6 << 5;
        QTest::newRow("no layout, panning") << 17 << 7 << 6 << 5;
        QTest::newRow("by balance") << 80 << 7 << 6 << 5;
        QTest::newRow("the callers' kinds do not pan") << 14000 << 0 << 0 << 0;
    }
    void panning()
    {
        QFETCH(int, mode);
        QFETCH(int, left);
        QFETCH(int, counter);
        QFETCH(int, afterLeft);
        OpenList list(mode);
        list.window->grid1->setFocus();
        // Ten presses exceed the furthest column expected here, 8, so the values checked next are
        // where panning stops.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(list.window->grid1, Qt::Key_Right);
        QCOMPARE(list.window->leftColumn(), left);
        QCOMPARE(list.window->panCounter(), counter);
        QTest::keyClick(list.window->grid1, Qt::Key_Left);
        QCOMPARE(list.window->panCounter(), afterLeft);
        QCOMPARE(list.window->leftColumn(), afterLeft);
        // A vertical move keeps the pan; Left from a counter under 2 shows column 0 and keeps it.
        QTest::keyClick(list.window->grid1, Qt::Key_Down);
        QCOMPARE(list.window->panCounter(), afterLeft);
        // Ten presses are again more than enough: from counter 6, five bring it to 1, the sixth
        // shows column 0, and the rest change nothing.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(list.window->grid1, Qt::Key_Left);
        QCOMPARE(list.window->leftColumn(), 0);
        // The counter rests at 1 for kinds that pan, while mode 14000 never left 0.
        QCOMPARE(list.window->panCounter(), mode == 14000 ? 0 : 1);
    }

    void picks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("how");  // 0 Enter in the search box, 1 Enter on the grid, 2 Ok, 3 double click
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<bool>("closed");
        // The kind decides which column reaches the target: here column 2, the code, and in the
        // next two cases column 1, the name.
        QTest::newRow("account number of the aging's companies") << 14000 << 0 << "C2"
                                                                 << "" << true;
        QTest::newRow("class name") << 14200 << 1 << "ABBOTT"
                                    << "" << true;
        QTest::newRow("company name") << 20005 << 3 << "ABBOTT"
                                      << "" << true;
        // This kind leaves the target alone and puts both columns of the row in the globals,
        // trimmed and upper-cased.
        QTest::newRow("two columns kept") << 900 << 0 << "BEFORE"
                                          << "ABBOTT/C2" << true;
        QTest::newRow("closes only") << 28 << 1 << "BEFORE"
                                     << "" << true;
        QTest::newRow("closes only, 610") << 610 << 2 << "BEFORE"
                                          << "" << true;
        // For this mode and the next, Enter neither writes to the target nor closes the window.
        QTest::newRow("picks nothing") << 9999 << 0 << "BEFORE"
                                       << "" << false;
        QTest::newRow("a company list of no caller") << 1001 << 1 << "BEFORE"
                                                     << "" << false;
    }
    void picks()
    {
        QFETCH(int, mode);
        QFETCH(int, how);
        QFETCH(QString, box);
        QFETCH(QString, columns);
        QFETCH(bool, closed);
        // The globals keep their values between data rows, so they are emptied first; otherwise a
        // pair left by an earlier pick could satisfy this one.
        sitereports::gUtilityColumn1.clear();
        sitereports::gUtilityColumn2.clear();
        OpenList list(mode);
        frmUtilities* w = list.window.get();
        // Down in the search box moves the list, so each way of picking acts on abbott with code "
        // c2 ". The double click aims at model row 1, which is the same record.
        QTest::keyClick(w->txtSearch, Qt::Key_Down);  // row 2
        QTableView* grid = w->grid1;
        if (how == 0) {
            QTest::keyClick(w->txtSearch, Qt::Key_Return);
        } else if (how == 1) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        } else if (how == 2) {
            w->cmdOk->click();
        } else {
            QVERIFY(testsupport::doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(1, 1)).center()));
        }
        QCOMPARE(list.target->text(), box);
        // The globals are compared only where the data row names a pair; otherwise both sides are
        // empty strings.
        QCOMPARE(columns.isEmpty() ? QString()
                                   : sitereports::gUtilityColumn1 + QLatin1Char('/') + sitereports::gUtilityColumn2,
                 columns);
        QCOMPARE(!w->isVisible(), closed);
    }

    // Mode 14000 closes on a pick when it has rows, so a window still visible after Ok, Enter and
    // a typed letter shows that no pick took place. With no records the current row is 0, not 1.
    void anEmptyListPicksNothing()
    {
        OpenList list(14000, 0);
        QCOMPARE(list.window->currentRow(), 0);
        QCOMPARE(list.window->lblRecNum->text(), QStringLiteral("0  out of  0"));
        list.window->cmdOk->click();
        QTest::keyClick(list.window->txtSearch, Qt::Key_Return);
        QTest::keyClicks(list.window->txtSearch, QStringLiteral("a"));
        QVERIFY(list.window->isVisible());
        QCOMPARE(list.target->text(), QStringLiteral("BEFORE"));
    }

    void escapeCloses_data()
    {
        QTest::addColumn<bool>("fromGrid");
        QTest::newRow("from the search box") << false;
        QTest::newRow("from the grid") << true;
    }
    void escapeCloses()
    {
        QFETCH(bool, fromGrid);
        OpenList list(1000);
        // The cast gives both branches of the conditional a common pointer type.
        QWidget* control = fromGrid ? static_cast<QWidget*>(list.window->grid1) : list.window->txtSearch;
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        QVERIFY(!list.window->isVisible());
    }
};

// The moc include has to stay below the class, because the class with Q_OBJECT is defined in this
// source file and the generated code needs its full definition.
ORVA_TEST_CLASS(TstUtilityList)
#include "tst_utilities.moc"
