/*
 * Drives the grid model and its key filter and commit functions without a real view, and checks
 * cells, the current position and the order of events. Sheet connects the model's signals to a log
 * and to optional hooks, so one object plays the editor, the grid and the host. Tests set up the
 * model, act through click, type and enter, and then compare the log or the cells. Because the log
 * grows from construction on, tests that look at a single step clear it just before that step.
 * Table-driven tests pair a slot with one of the same name ending in _data, and Qt Test runs the
 * slot once per row.
 */
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <set>
#include <utility>

#include "common/ctlgridmodel.h"
#include "platform/db/error.h"
#include "testregistry.h"

using ctlgrid::GridModel;
using ctlgrid::KeyDecision;

namespace {

// The grid model with a stand-in for its view and its host: the editor takes the focus when it
// opens and the grid when the model asks, typing replaces the selected text as an editor does,
// and every event is written down in order.
class Sheet {
public:
    // The counts include heading row 0 and label column 0, so the default 4 by 4 sheet has data
    // cells 1,1 to 3,3.
    explicit Sheet(int rows = 4, int cols = 4)
    {
        // The model's question is answered through the reference: the handler logs the cell and
        // then sets cancel if that row and column pair is in refusedCells. This needs a direct
        // call, since the answer must be there when the signal returns.
        QObject::connect(&m, &GridModel::EnterCell, [this](bool& cancel) {
            log << QStringLiteral("EnterCell %1,%2").arg(m.Row()).arg(m.Col());
            cancel = refusedCells.count({m.Row(), m.Col()}) > 0;
        });
        QObject::connect(&m, &GridModel::FocusEntry, [this] { log << QStringLiteral("FocusEntry"); });
        // Logs the pending text beside the text still in the cell, so a log line also proves that
        // nothing was written before the host was asked. The line is added before the hook runs,
        // so a refused entry is logged too.
        QObject::connect(&m, &GridModel::ValidateEntry, [this](bool& cancel) {
            log << QStringLiteral("ValidateEntry %1 (cell %2)").arg(m.TextEntry(), m.GetText(m.Row(), m.Col()));
            if (onValidate)
                onValidate(cancel);
        });
        // Reads the cell and not the entry, so the log shows the value as it was stored, after any
        // formatting.
        QObject::connect(&m, &GridModel::AfterValidate, [this] {
            log << QStringLiteral("AfterValidate %1").arg(m.GetText(m.Row(), m.Col()));
            if (onAfterValidate)
                onAfterValidate();
        });
        QObject::connect(&m, &GridModel::Browse, [this] {
            log << QStringLiteral("Browse");
            if (onBrowse)
                onBrowse();
        });
        QObject::connect(&m, &GridModel::KeyDownF1, [this] { log << QStringLiteral("KeyDownF1"); });
        // Stands in for an editor that selects its text and takes the focus on opening. The focus
        // call runs inside the model's own signal and resets the last key and the column override,
        // so tests must set those after the editor is open.
        QObject::connect(&m, &GridModel::editorShown, [this] {
            selected = true;
            m.editorFocusIn();
        });
        // Grants the focus at once, so the model is called back while it is still emitting the
        // request.
        QObject::connect(&m, &GridModel::gridFocusWanted, [this] { m.gridFocusIn(); });
        // The size is set after the connections, yet several tests compare the log from its start.
        // They hold only as long as setting the size, the row or the column logs nothing.
        m.setRows(rows);
        m.setCols(cols);
    }

    // Clicks a data cell: it becomes current, then the grid's click runs.
    void click(int row, int col)
    {
        // gridClick takes no position and works on the current cell, so row and column must be set
        // first.
        m.setRow(row);
        m.setCol(col);
        m.gridClick();
    }

    // Types text into the open editor, key by key; the first key replaces the selected text.
    void type(const QString& text)
    {
        // Each key goes through the model's filter first, and a refused key leaves both the text
        // and the selection alone. With "a1b2" in a number column, a is dropped, 1 replaces the
        // selected text, b is dropped and 2 is appended, giving "12".
        for (QChar c : text) {
            const KeyDecision decision = m.editorKeyPress(c);
            if (decision.kind == KeyDecision::Refuse)
                continue;
            const QChar typed = decision.kind == KeyDecision::Replace ? decision.replacement : c;
            // The model is handed the whole new text, not the single key. There is no caret here:
            // once the selection is gone, typing goes at the end.
            m.editorTextEdited(selected ? QString(typed) : m.TextEntry() + typed);
            selected = false;
        }
    }

    // Character 13 is the carriage return. Commit and advance happen within this call, so tests
    // can check the result on the next line; the returned decision is not needed.
    void enter() { m.editorKeyPress(QChar(13)); }

    QString cell() const { return QStringLiteral("%1,%2").arg(m.Row()).arg(m.Col()); }

    GridModel m;
    QStringList log;
    std::set<std::pair<int, int>> refusedCells;
    // The hooks are empty unless a test sets them, and the handlers test them first because
    // calling an empty std::function throws.
    std::function<void(bool&)> onValidate;
    std::function<void()> onAfterValidate;
    std::function<void()> onBrowse;
    // True from the opening of the editor until type() gets its first key accepted. Calling
    // editorTextEdited directly does not clear it.
    bool selected = false;
};

// Turns a key decision into a word that a table row can hold, for example "as A" when a is
// replaced by a capital. Note the order: filterKey takes the typed key before the text.
QString decide(qint32 filter, const QString& text, QChar typed)
{
    const KeyDecision d = ctlgrid::filterKey(filter, typed, text);
    switch (d.kind) {
    case KeyDecision::Pass:
        return QStringLiteral("pass");
    case KeyDecision::Refuse:
        return QStringLiteral("refuse");
    case KeyDecision::Replace:
        return QStringLiteral("as ") + d.replacement;
    }
    // Reached only for a kind outside the three cases. The empty result matches no row of the
    // table, so the test would fail.
    return {};
}

}  // namespace

// The tests build their own model, so no state passes from one to the next and they can be run
// singly. As the class has Q_OBJECT and lives in a .cpp file, the moc output has to be included
// after it at the end.
class TestGridModel : public QObject {
    Q_OBJECT

private slots:
    // ---- the key filters and the committed values ---------------------------------------

    void keyFilter_data()
    {
        // QFETCH must name the same types as the columns here, so the filter codes are plain int
        // and not the enumerators.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("no filter takes anything") << 0 << ""
                                                  << "a"
                                                  << "pass";
        QTest::newRow("unknown code filters nothing") << 9 << ""
                                                      << "%"
                                                      << "pass";
        QTest::newRow("capitals: letter") << 1 << ""
                                          << "a"
                                          << "as A";
        // Both letters are given as code points, ñ and Ñ, so the row does not depend on the
        // encoding of the source.
        QTest::newRow("capitals: accented letter") << 1 << "" << QString(QChar(0xF1)) << QString("as ") + QChar(0xD1);
        QTest::newRow("capitals: digit as it is") << 1 << ""
                                                  << "7"
                                                  << "pass";
        QTest::newRow("signed: digit") << 2 << "1"
                                       << "5"
                                       << "pass";
        // The sign is accepted wherever it is typed. What comes of it is settled at commit, where
        // a text such as "1-2" is left as typed.
        QTest::newRow("signed: minus anywhere") << 2 << "12"
                                                << "-"
                                                << "pass";
        QTest::newRow("signed: plus again") << 2 << "+1+"
                                            << "+"
                                            << "pass";
        QTest::newRow("signed: first point") << 2 << "1"
                                             << "."
                                             << "pass";
        // The decision depends on the text already there: a point passes after "1" but not after
        // "1.2".
        QTest::newRow("signed: second point") << 2 << "1.2"
                                              << "."
                                              << "refuse";
        QTest::newRow("signed: letter") << 2 << ""
                                        << "a"
                                        << "refuse";
        QTest::newRow("signed: comma") << 2 << "1"
                                       << ","
                                       << "refuse";
        QTest::newRow("signed: space passes") << 2 << "1"
                                              << " "
                                              << "pass";
        QTest::newRow("unsigned: minus refused") << 3 << ""
                                                 << "-"
                                                 << "refuse";
        QTest::newRow("unsigned: plus") << 3 << ""
                                        << "+"
                                        << "pass";
        // The filter sees only the text and knows nothing of the selection. The point in "1.50"
        // therefore blocks a new one even when typing would have replaced the whole text.
        QTest::newRow("unsigned: point held in a selected text") << 3 << "1.50"
                                                                 << "."
                                                                 << "refuse";
        QTest::newRow("date: slash") << 4 << "1"
                                     << "/"
                                     << "pass";
        QTest::newRow("date: point refused") << 4 << "1"
                                             << "."
                                             << "refuse";
        QTest::newRow("date: minus refused") << 4 << "1"
                                             << "-"
                                             << "refuse";
        QTest::newRow("date: space passes") << 4 << ""
                                            << " "
                                            << "pass";
        // Backspace reaches the filter as a character, and has to pass even where letters are
        // refused or the user could not correct an entry.
        QTest::newRow("backspace always passes") << 2 << "1"
                                                 << "\b"
                                                 << "pass";
    }
    void keyFilter()
    {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        // Only the first character of the typed column is used, so that column must not be empty
        // in any row.
        QCOMPARE(decide(filter, text, typed.at(0)), result);
    }

    void commitValue_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("signed: grouped, two decimals") << 2 << "1234.5"
                                                       << "1,234.50";
        QTest::newRow("unsigned: grouped, two decimals") << 3 << "1234.5"
                                                         << "1,234.50";
        QTest::newRow("signed: negative") << 2 << "-1234567.891"
                                          << "-1,234,567.89";
        // 0.125 is exact in binary, so this is a true tie. Rounding half to even would give 0.12,
        // which makes the row tell the two rules apart.
        QTest::newRow("signed: rounds half away from zero") << 2 << "0.125"
                                                            << "0.13";
        QTest::newRow("signed: leading plus") << 2 << "+5"
                                              << "5.00";
        QTest::newRow("signed: blanks around") << 2 << " 12 "
                                               << "12.00";
        // A text that cannot be read as a number comes back unchanged instead of becoming empty or
        // zero, so nothing the user typed is lost.
        QTest::newRow("signed: not a number") << 2 << "1-2"
                                              << "1-2";
        QTest::newRow("signed: a sign alone") << 2 << "-"
                                              << "-";
        QTest::newRow("signed: empty") << 2 << ""
                                       << "";
        QTest::newRow("date: month first") << 4 << "1/2/2024"
                                           << "01/02/2024";
        // The century depends on the two digits: 29 becomes 2029 here, while 85 in the next row
        // becomes 1985.
        QTest::newRow("date: two-digit year") << 4 << "12/31/29"
                                              << "12/31/2029";
        QTest::newRow("date: two-digit year of the last century") << 4 << "3/4/85"
                                                                  << "03/04/1985";
        // The four-digit first part marks the year, and the result is still written month first.
        // 2024 is a leap year, so 29 February is valid.
        QTest::newRow("date: year first") << 4 << "2024/2/29"
                                          << "02/29/2024";
        QTest::newRow("date: impossible") << 4 << "13/45/2024"
                                          << "13/45/2024";
        // The parts are checked against the calendar and not just against 12 and 31. A date that
        // does not exist stays as typed, without leading zeros being added.
        QTest::newRow("date: no 30 February") << 4 << "2/30/2024"
                                              << "2/30/2024";
        QTest::newRow("date: digits only") << 4 << "20240102"
                                           << "20240102";
        // The capitals filter works on keys alone; at commit its text is not touched, even when it
        // looks like a number.
        QTest::newRow("capitals: as typed") << 1 << "1234.5"
                                            << "1234.5";
        QTest::newRow("no filter: as typed") << 0 << "1/2/2024"
                                             << "1/2/2024";
    }
    void commitValue()
    {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(ctlgrid::commitValue(filter, text), value);
    }

    void commitWritesTheColumnsFormat_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("amount") << 3 << "1234.5"
                                << "1,234.50";
        // The key filter and the commit work together: the second point of "1.2.5" is refused
        // while typing, which leaves "1.25" to be formatted.
        QTest::newRow("second point swallowed") << 2 << "1.2.5"
                                                << "1.25";
        QTest::newRow("date") << 4 << "1/2/2024"
                              << "01/02/2024";
        QTest::newRow("capitals") << 1 << "smith"
                                  << "SMITH";
        QTest::newRow("letters refused by an amount column") << 2 << "a1b2"
                                                             << "12.00";
    }
    void commitWritesTheColumnsFormat()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        Sheet s;
        // The filter is put on column 2, the column clicked next. It must be set before typing,
        // since it acts on each key as well as on the commit.
        s.m.SetColumnFilter(2, filter);
        s.click(1, 2);
        s.type(typed);
        QVERIFY(s.m.commitEntry());
        QCOMPARE(s.m.GetText(1, 2), cell);
        // A successful commit also ends the entry: the pending text is cleared and the editor
        // closes.
        QCOMPARE(s.m.TextEntry(), QString());
        QVERIFY(!s.m.editorVisible());
    }

    // ---- opening the editor ---------------------------------------------------------------

    void clickOpensTheEditorWithTheCellsText()
    {
        Sheet s;
        s.m.SetText(2, 3, QStringLiteral("ABC"));
        s.click(2, 3);
        // The host is asked about the cell before it is told that the entry has the focus.
        QCOMPARE(s.log, (QStringList{"EnterCell 2,3", "FocusEntry"}));
        QVERIFY(s.m.editorVisible());
        QVERIFY(!s.m.browseVisible());
        QCOMPARE(s.m.TextEntry(), QStringLiteral("ABC"));

        // Now the other way in: ShowEntry takes a text of its own in place of the cell's, and the
        // browse button follows the setting of the column that is current when the editor is
        // shown.
        s.m.SetColumnBrowse(1, true);
        s.m.setCol(1);
        s.m.ShowEntry(QStringLiteral("given"));
        QVERIFY(s.m.browseVisible());
        QCOMPARE(s.m.TextEntry(), QStringLiteral("given"));
    }

    void lockedCellGetsNoEditorButItsEvents()
    {
        Sheet s;
        s.m.SetColumnLock(2, true);
        // An editor is first opened on an unlocked cell, so the click on the locked column has to
        // close it and not merely fail to open one.
        s.click(1, 1);
        QVERIFY(s.m.editorVisible());
        s.log.clear();
        s.click(1, 2);
        QCOMPARE(s.log, (QStringList{"EnterCell 1,2", "FocusEntry"}));
        QVERIFY(!s.m.editorVisible());
    }

    void cancelledEnterCellKeepsTheEditorClosed()
    {
        Sheet s;
        s.refusedCells = {{1, 2}};
        s.click(1, 2);
        // A refused cell gets no FocusEntry, unlike a locked one, which gets both events and only
        // lacks the editor.
        QCOMPARE(s.log, (QStringList{"EnterCell 1,2"}));
        QVERIFY(!s.m.editorVisible());
    }

    void firstFocusOpensTheEditorOnce()
    {
        Sheet s;
        QVERIFY(s.m.FirstFocusPending());
        // The focus arrives without a click, so the editor opens on the position a new sheet
        // starts with, 1,1.
        s.m.gridFocusIn();
        QVERIFY(s.m.editorVisible());
        QCOMPARE(s.cell(), QStringLiteral("1,1"));
        QVERIFY(!s.m.FirstFocusPending());
        s.m.controlFocusLost();
        QVERIFY(!s.m.editorVisible());
        s.m.gridFocusIn();
        QVERIFY2(!s.m.editorVisible(), "only the first focus opens the editor");
    }

    void editorFocusResetsTheStepAndTheLastKey()
    {
        Sheet s;
        s.click(1, 1);
        s.type(QStringLiteral("x"));
        // Set after the click on purpose: opening the editor has already run editorFocusIn once,
        // which would have wiped an earlier value. The second call below is the one under test,
        // and -1 means that no column is set.
        s.m.SetNextColumn(3);
        QCOMPARE(s.m.LastKeyAscii(), int('x'));
        s.m.editorFocusIn();
        QCOMPARE(s.m.LastKeyAscii(), 0);
        QCOMPARE(s.m.NextColumnOverride(), -1);
    }

    // ---- committing ---------------------------------------------------------------------------

    void firstCommitOfTheControlIsNotRefused()
    {
        Sheet s;
        s.click(1, 1);
        s.type(QStringLiteral("first"));
        QVERIFY2(s.m.commitEntry(), "the control's first commit is not refused");
        QCOMPARE(s.m.GetText(1, 1), QStringLiteral("first"));
    }

    void refusedCommitKeepsTheCellAndTheEditor()
    {
        Sheet s;
        s.m.SetText(1, 1, QStringLiteral("old"));
        // The hook reads the pending text each time it is asked, so the same hook refuses "BAD"
        // and later accepts "GOOD".
        s.onValidate = [&](bool& cancel) { cancel = s.m.TextEntry() == QLatin1String("BAD"); };
        s.click(1, 1);
        s.type(QStringLiteral("BAD"));
        QVERIFY(!s.m.commitEntry());
        QCOMPARE(s.m.GetText(1, 1), QStringLiteral("old"));
        QVERIFY(s.m.editorVisible());
        QCOMPARE(s.m.TextEntry(), QStringLiteral("BAD"));
        // After a refusal the cell still holds "old", so a wrongly raised AfterValidate would have
        // logged exactly this line.
        QVERIFY(!s.log.contains(QStringLiteral("AfterValidate old")));

        s.m.editorTextEdited(QStringLiteral("GOOD"));
        QVERIFY(s.m.commitEntry());
        QCOMPARE(s.m.GetText(1, 1), QStringLiteral("GOOD"));
    }

    void blankValidation_data()
    {
        QTest::addColumn<bool>("validateBlank");
        QTest::addColumn<bool>("hostRefuses");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("cell");
        // The host would refuse, but with blank validation off it is not consulted and the cell is
        // emptied.
        QTest::newRow("emptied, not asked") << false << true << false << "";
        QTest::newRow("emptied, host asked and agrees") << true << false << true << "";
        QTest::newRow("emptied, host asked and refuses") << true << true << true << "keep";
    }
    void blankValidation()
    {
        QFETCH(bool, validateBlank);
        QFETCH(bool, hostRefuses);
        QFETCH(bool, asked);
        QFETCH(QString, cell);
        Sheet s;
        s.m.ValidateBlank(2, validateBlank);
        s.m.SetText(1, 2, QStringLiteral("keep"));
        bool wasAsked = false;
        s.onValidate = [&](bool& cancel) {
            wasAsked = true;
            cancel = hostRefuses;
        };
        s.click(1, 2);
        // Stands for the user deleting the text; type() can only add or replace characters and so
        // cannot leave an empty entry.
        s.m.editorTextEdited(QString());
        s.m.commitEntry();
        QCOMPARE(wasAsked, asked);
        QCOMPARE(s.m.GetText(1, 2), cell);
    }

    // An amount column reads the entry whole: what is no amount, or more than an amount can
    // hold, is refused naming the column by its heading; the cell keeps what it held and the
    // host is not asked. Amounts, grouped or signed, and a blank pass to the host.
    void amountColumnRefusesWhatIsNoAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // empty: committed
        for (const char* bad : {"12X", "1.2.3", "NaN", "%", "'", "1.5.", "--1"})
            QTest::newRow(bad) << QString::fromLatin1(bad)
                               << QStringLiteral("The Discount \"%1\" is no amount.").arg(QString::fromLatin1(bad));
        // The value is above the largest double, about 1.8e308. It must be reported as too large
        // and not as something that is no amount.
        QTest::newRow("1e309") << "1e309"
                               << "The Discount 1e309 is more than an amount can be (at most "
                                  "922,337,203,685,477.58).";
        // Just 0.42 above the limit, so the range check has to be exact near its edge. The message
        // repeats the text with its grouping as typed.
        QTest::newRow("past the range") << "922,337,203,685,478"
                                        << "The Discount 922,337,203,685,478 is more than an amount can be (at "
                                           "most 922,337,203,685,477.58).";
        QTest::newRow("the largest amount") << "922,337,203,685,477.58" << "";
        QTest::newRow("grouped") << "1,250.50" << "";
        QTest::newRow("negative") << "-25" << "";
        QTest::newRow("blank") << "" << "";
    }
    void amountColumnRefusesWhatIsNoAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Sheet s;
        s.m.SetText(0, 2, QStringLiteral("Discount"));
        s.m.SetText(1, 2, QStringLiteral("old"));
        s.m.SetColumnAmount(2, true);
        // Without this the blank row would commit without asking the host, and the count of one
        // ValidateEntry expected below would be zero.
        s.m.ValidateBlank(2, true);
        QStringList refusals;
        QObject::connect(&s.m, &GridModel::EntryRefused, [&](const QString& message) { refusals << message; });
        s.click(1, 2);
        s.m.editorTextEdited(typed);
        QCOMPARE(s.m.commitEntry(), refusal.isEmpty());
        QCOMPARE(refusals, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // The column has no filter, so an accepted amount is stored as typed: "-25" stays "-25"
        // and does not become "-25.00".
        QCOMPARE(s.m.GetText(1, 2), refusal.isEmpty() ? typed : QStringLiteral("old"));
        QCOMPARE(s.log.filter(QStringLiteral("ValidateEntry")).size(), refusal.isEmpty() ? 1 : 0);
        // A column that is no amount column takes the same text as typed.
        s.m.SetColumnAmount(2, false);
        // In the refused rows the editor still holds the text, and it now goes through. In the
        // rows already committed the entry is gone, and this second commit must leave the cell as
        // it is.
        QVERIFY(s.m.commitEntry());
        QCOMPARE(s.m.GetText(1, 2), typed);
    }

    void hostSeesThePendingTextAndTheOldCell()
    {
        Sheet s;
        s.m.SetColumnFilter(1, ctlgrid::SignedNumber);
        s.m.SetText(1, 1, QStringLiteral("9.00"));
        s.click(1, 1);
        s.type(QStringLiteral("1500"));
        s.log.clear();
        s.m.commitEntry();
        // The host sees "1500" as typed while the cell still holds 9.00; the column's format is
        // applied only after it has agreed.
        QCOMPARE(s.log, (QStringList{"ValidateEntry 1500 (cell 9.00)", "AfterValidate 1,500.00"}));
    }

    // ---- Enter and the advance ----------------------------------------------------------------

    void enterMovesOn_data()
    {
        QTest::addColumn<QString>("locked");  // columns, e.g. "2,3"
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("next");  // SetNextColumn during ValidateEntry; -1 none
        QTest::addColumn<QString>("lands");
        QTest::addColumn<int>("rows");  // the row count afterwards (the sheet has 4)
        QTest::addColumn<bool>("appends");  // Enter past the last row appends one
        QTest::newRow("next column") << "" << 1 << 1 << -1 << "1,2" << 4 << true;
        // From 1,1 columns 2 and 3 are locked and column 3 is the last, so the search goes on in
        // row 2 at column 1.
        QTest::newRow("skips locked columns") << "2,3" << 1 << 1 << -1 << "2,1" << 4 << true;
        QTest::newRow("wraps to the next row") << "" << 2 << 3 << -1 << "3,1" << 4 << true;
        QTest::newRow("wraps past a locked first column") << "1" << 2 << 3 << -1 << "3,2" << 4 << true;
        // The last row of the sheet is 3, so moving on from 3,3 adds row 4 and the count goes from
        // 4 to 5.
        QTest::newRow("appends after the last row") << "" << 3 << 3 << -1 << "4,1" << 5 << true;
        QTest::newRow("appends, first unlocked column") << "1,2" << 3 << 3 << -1 << "4,3" << 5 << true;
        QTest::newRow("a fixed list stays on its last cell") << "" << 3 << 3 << -1 << "3,3" << 4 << false;
        QTest::newRow("a fixed list still wraps inside it") << "" << 2 << 3 << -1 << "3,1" << 4 << false;
        QTest::newRow("steered to a column") << "" << 1 << 1 << 3 << "1,3" << 4 << true;
        // A steered column is where the search starts and not a fixed target: column 3 is locked
        // and is the last, so the search wraps to 2,1.
        QTest::newRow("steered to a locked column goes past it") << "3" << 1 << 1 << 3 << "2,1" << 4 << true;
        // 4 is the column count, one past the last column 3. It is accepted as a way to send the
        // entry to the next row.
        QTest::newRow("steered to the column count wraps") << "" << 1 << 2 << 4 << "2,1" << 4 << true;
        QTest::newRow("steered back to the same column") << "" << 2 << 2 << 2 << "2,2" << 4 << true;
    }
    void enterMovesOn()
    {
        QFETCH(QString, locked);
        QFETCH(int, startRow);
        QFETCH(int, startCol);
        QFETCH(int, next);
        QFETCH(QString, lands);
        QFETCH(int, rows);
        QFETCH(bool, appends);
        Sheet s;
        s.m.setAppendsRows(appends);
        // Skipping empty parts matters for the rows with no locks: an empty part would convert to
        // 0 and lock column 0.
        for (const QString& col : locked.split(QLatin1Char(','), Qt::SkipEmptyParts))
            s.m.SetColumnLock(col.toInt(), true);
        // The column is steered from inside ValidateEntry because opening the editor resets the
        // override, so a value set before the click would be lost.
        s.onValidate = [&](bool&) {
            if (next >= 0)
                s.m.SetNextColumn(next);
        };
        s.click(startRow, startCol);
        // Some text has to be typed, as a blank entry does not raise ValidateEntry by default and
        // the steering hook would not run.
        s.type(QStringLiteral("1"));
        s.enter();
        QCOMPARE(s.cell(), lands);
        QCOMPARE(s.m.Rows(), rows);
        // Holds for the fixed list too: when Enter stays on the last cell, the text is committed
        // and the editor is open there again.
        QVERIFY(s.m.editorVisible());
        QCOMPARE(s.m.GetText(startRow, startCol), QStringLiteral("1"));
        QVERIFY(!s.m.AdvancePending());
    }

    void eventOrderOfAnEnter()
    {
        Sheet s;
        s.click(1, 1);
        s.type(QStringLiteral("A"));
        s.log.clear();
        s.enter();
        // The cell that is entered gets EnterCell twice before FocusEntry, so a host's handler
        // must bear being called again for the same cell.
        QCOMPARE(s.log, (QStringList{"ValidateEntry A (cell )", "AfterValidate A", "EnterCell 1,2", "EnterCell 1,2",
                                     "FocusEntry"}));
    }

    void refusedEnterStaysAndCommitsNothing()
    {
        Sheet s;
        s.onValidate = [](bool& cancel) { cancel = true; };
        s.click(1, 1);
        s.type(QStringLiteral("A"));
        s.enter();
        QCOMPARE(s.cell(), QStringLiteral("1,1"));
        QVERIFY(s.m.editorVisible());
        QCOMPARE(s.m.GetText(1, 1), QString());
        QVERIFY(!s.m.AdvancePending());
    }

    void enterOnAnEmptyCellMovesOnWithoutAsking()
    {
        Sheet s;
        s.click(1, 1);
        s.log.clear();
        s.enter();
        // No ValidateEntry appears, since blank validation is off, but AfterValidate is still
        // raised. Its line ends in a space because the cell is empty.
        QCOMPARE(s.log, (QStringList{"AfterValidate ", "EnterCell 1,2", "EnterCell 1,2", "FocusEntry"}));
    }

    void cancelledCellsAreSkippedByTheAdvance()
    {
        Sheet s;
        s.refusedCells = {{1, 2}, {1, 3}};
        s.click(1, 1);
        s.type(QStringLiteral("A"));
        s.log.clear();
        s.enter();
        // The refused cells 1,2 and 1,3 are asked once each; only 2,1, where the advance lands, is
        // asked twice.
        QCOMPARE(s.log, (QStringList{"ValidateEntry A (cell )", "AfterValidate A", "EnterCell 1,2", "EnterCell 1,3",
                                     "EnterCell 2,1", "EnterCell 2,1", "FocusEntry"}));
        QCOMPARE(s.cell(), QStringLiteral("2,1"));
    }

    void advanceStopsWhenNothingCanBeEntered()
    {
        // Three columns leave data columns 1 and 2, and both are locked. No appended row could
        // offer an open cell either, so the position and the row count must stay.
        Sheet s(3, 3);
        s.m.SetColumnLock(1, true);
        s.m.SetColumnLock(2, true);
        s.m.setRow(1);
        s.m.setCol(1);
        s.m.AdvanceToNextCell();
        QCOMPARE(s.cell(), QStringLiteral("1,1"));
        QCOMPARE(s.m.Rows(), 3);

        Sheet refusing(3, 3);
        // The refusals reach row 5, which would need 6 rows. An advance that kept appending would
        // therefore break the limit of 5 below before it found a cell that is not refused.
        refusing.refusedCells = {{1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}};
        refusing.m.setRow(1);
        refusing.m.setCol(1);
        refusing.m.AdvanceToNextCell();
        QVERIFY2(refusing.m.Rows() <= 5, "a host refusing every cell does not grow the grid for ever");
    }

    // ---- the "..." button and F1 --------------------------------------------------------------

    void browseDropsTheTypedTextAndShowsTheHostsValue()
    {
        Sheet s;
        s.m.SetColumnBrowse(2, true);
        // Plays a host that lets the user pick a value and writes it straight into the current
        // cell while the signal is being handled.
        s.onBrowse = [&] { s.m.SetText(s.m.Row(), s.m.Col(), QStringLiteral("101")); };
        s.click(1, 2);
        s.type(QStringLiteral("DR"));
        s.log.clear();
        s.m.browseClicked();
        // No ValidateEntry is raised: the typed "DR" is dropped without a commit, and the editor
        // is shown again with the text the host has put in the cell.
        QCOMPARE(s.log, (QStringList{"Browse", "EnterCell 1,2", "FocusEntry"}));
        QCOMPARE(s.m.TextEntry(), QStringLiteral("101"));
        QVERIFY(s.m.browseVisible());
    }

    void f1IsRaised()
    {
        Sheet s;
        s.click(1, 1);
        s.log.clear();
        s.m.editorKeyDown(Qt::Key_F1);
        // The second key shows that other function keys raise nothing, as the log must hold a
        // single line.
        s.m.editorKeyDown(Qt::Key_F2);
        QCOMPARE(s.log, (QStringList{"KeyDownF1"}));
    }

    void scrollingAndLeavingCloseTheEditorWithoutCommit()
    {
        Sheet s;
        s.click(1, 1);
        s.type(QStringLiteral("lost"));
        s.m.gridScrolled();
        QVERIFY(!s.m.editorVisible());
        QCOMPARE(s.m.GetText(1, 1), QString());
        // The editor has to be opened and filled again, because the scroll above has already
        // closed it.
        s.click(1, 1);
        s.type(QStringLiteral("lost"));
        s.m.controlFocusLost();
        QVERIFY(!s.m.editorVisible());
        QCOMPARE(s.m.GetText(1, 1), QString());
    }

    // ---- rows, cells and column settings ------------------------------------------------------

    void numberedRows()
    {
        Sheet s(5, 3);
        // A "#" in the corner cell switches numbering on: after a text is written in row 3, its
        // label reads "3". Writing a heading in row 0 must not number that row, so the corner
        // keeps its "#".
        s.m.SetText(0, 0, QStringLiteral("#"));
        s.m.SetText(3, 2, QStringLiteral("x"));
        QCOMPARE(s.m.GetText(3, 0), QStringLiteral("3"));
        s.m.SetText(0, 1, QStringLiteral("Heading"));
        QCOMPARE(s.m.GetText(0, 0), QStringLiteral("#"));

        Sheet plain(5, 3);
        plain.m.SetText(3, 2, QStringLiteral("x"));
        QCOMPARE(plain.m.GetText(3, 0), QString());
    }

    void removeRow_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("column1");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("middle row, renumbered")
            << true << 2 << 4 << QStringList{"a", "c", "d"} << QStringList{"1", "2", "3"};
        // Without numbering the labels move up with their rows, leaving L1, L3, L4; with numbering
        // they are counted afresh as 1, 2, 3.
        QTest::newRow("middle row, labels kept")
            << false << 2 << 4 << QStringList{"a", "c", "d"} << QStringList{"L1", "L3", "L4"};
        // Removing the last row leaves the count at 5. Its texts are cleared, while its label 4
        // remains.
        QTest::newRow("last row emptied and kept")
            << true << 4 << 5 << QStringList{"a", "b", "c", ""} << QStringList{"1", "2", "3", "4"};
    }
    void removeRow()
    {
        QFETCH(bool, numbered);
        QFETCH(int, removed);
        QFETCH(int, rows);
        QFETCH(QStringList, column1);
        QFETCH(QStringList, labels);
        Sheet s(5, 3);
        if (numbered)
            s.m.SetText(0, 0, QStringLiteral("#"));
        const QStringList texts{"a", "b", "c", "d"};
        for (int r = 1; r <= 4; ++r) {
            s.m.SetText(r, 1, texts[r - 1]);
            // Column 2 is filled as well so that the check at the end can tell a fully emptied row
            // from one where only column 1 was cleared.
            s.m.SetText(r, 2, texts[r - 1] + QLatin1Char('2'));
            if (!numbered)
                s.m.SetText(r, 0, QStringLiteral("L%1").arg(r));
        }
        // Opens the editor on the row about to go, so that the test also shows that RemoveRow
        // closes it.
        s.click(removed, 1);
        s.m.RemoveRow(removed);
        QVERIFY(!s.m.editorVisible());
        QCOMPARE(s.m.Rows(), rows);
        QStringList got;
        QStringList gotLabels;
        for (int r = 1; r < s.m.Rows(); ++r) {
            got << s.m.GetText(r, 1);
            gotLabels << s.m.GetText(r, 0);
        }
        QCOMPARE(got, column1);
        QCOMPARE(gotLabels, labels);
        if (removed == 4)
            QCOMPARE(s.m.GetText(4, 2), QString());
    }

    void insertRowMovesTextsNotLabelsOrColours()
    {
        Sheet s(4, 3);
        for (int r = 1; r <= 3; ++r) {
            s.m.SetText(r, 0, QStringLiteral("L%1").arg(r));
            s.m.SetText(r, 1, QStringLiteral("t%1").arg(r));
        }
        s.m.SetRowBackColor(2, 0x0000FF);  // red, written blue-green-red
        s.m.InsertRow(2);
        QCOMPARE(s.m.Rows(), 5);
        QCOMPARE(s.m.GetText(1, 1), QStringLiteral("t1"));
        QCOMPARE(s.m.GetText(2, 1), QString());
        QCOMPARE(s.m.GetText(3, 1), QStringLiteral("t2"));
        QCOMPARE(s.m.GetText(4, 1), QStringLiteral("t3"));
        // Labels belong to the position: L2 stays at row 2 although its text "t2" is now in row 3,
        // and the row added at the end, 4, has no label.
        QCOMPARE(s.m.GetText(2, 0), QStringLiteral("L2"));
        QCOMPARE(s.m.GetText(4, 0), QString());
        // The colour stays at row 2 too and does not follow the text; an empty optional means that
        // a cell has no colour of its own.
        QCOMPARE(s.m.cellBackColor(2, 1), std::optional<QColor>(QColor(255, 0, 0)));
        QVERIFY(!s.m.cellBackColor(3, 1));
    }

    void rowBackColourLeavesTheCurrentCellOnTheRowsLastCell()
    {
        Sheet s(4, 4);
        s.m.setRow(1);
        s.m.setCol(1);
        s.m.SetRowBackColor(2, 0x00FFFF);
        // Colouring a row moves the current cell as a side effect, here from 1,1 to column 3 of
        // row 2. Callers that need the old position must set it again.
        QCOMPARE(s.cell(), QStringLiteral("2,3"));
        // 0x00FFFF read as blue, green, red is blue 0, green 255 and red 255, so the QColor is
        // yellow. Label column 0 is left out.
        for (int c = 1; c < 4; ++c)
            QCOMPARE(s.m.cellBackColor(2, c), std::optional<QColor>(QColor(255, 255, 0)));
        QVERIFY(!s.m.cellBackColor(2, 0));
        // The heading row and a row past the end are ignored: no exception is thrown and the
        // current cell does not move.
        s.m.SetRowBackColor(0, 0x00FFFF);
        s.m.SetRowBackColor(9, 0x00FFFF);
        QCOMPARE(s.cell(), QStringLiteral("2,3"));
    }

    void colsKeepsTheSettingsOfColumnsThatRemain()
    {
        Sheet s(3, 4);
        s.m.SetColumnLock(2, true);
        s.m.SetColumnFilter(3, ctlgrid::DateKeys);
        s.m.SetColumnBrowse(1, true);
        // Widening keeps the settings by column index, and the added columns start unlocked and
        // with filter 0.
        s.m.setCols(6);
        QCOMPARE(s.m.LastColumnIndex(), 5);
        QVERIFY(s.m.columnLocked(2));
        QCOMPARE(s.m.columnFilter(3), qint32(ctlgrid::DateKeys));
        QVERIFY(s.m.columnBrowse(1));
        QVERIFY(!s.m.columnLocked(5));
        QCOMPARE(s.m.columnFilter(5), qint32(0));
        // With three columns the last index is 2, so the lock on column 2 survives while setting
        // one on column 3 now throws.
        s.m.setCols(3);
        QVERIFY(s.m.columnLocked(2));
        QVERIFY_THROWS_EXCEPTION(db::Error, s.m.SetColumnLock(3, true));
    }

    void settingsOutsideTheColumnsFail()
    {
        // A bare model is used because the constructor of Sheet sets the column count, and this
        // test needs the state before that.
        GridModel fresh;
        QCOMPARE(fresh.Rows(), GridModel::kDefaultRows);
        QCOMPARE(fresh.Cols(), GridModel::kDefaultCols);
        // Before Cols is set there is no filter list at all.
        QVERIFY_THROWS_EXCEPTION(db::Error, fresh.SetColumnFilter(1, ctlgrid::Capitals));
        fresh.SetColumnLock(2, true);  // the creation lists reach the column count
        QVERIFY_THROWS_EXCEPTION(db::Error, fresh.SetColumnLock(3, true));
        fresh.setCols(3);
        fresh.SetColumnFilter(2, ctlgrid::Capitals);
        QVERIFY_THROWS_EXCEPTION(db::Error, fresh.SetColumnBrowse(-1, true));
        // Only the columns have been set, so the rows are still the default ones. This line and
        // the setRow call below count on row 6 lying outside them.
        QVERIFY_THROWS_EXCEPTION(db::Error, fresh.GetText(6, 0));
        QVERIFY_THROWS_EXCEPTION(db::Error, fresh.SetText(0, 3, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(db::Error, fresh.setRow(6));
        // Row 0 exists, but it holds the headings and cannot be removed.
        QVERIFY_THROWS_EXCEPTION(db::Error, fresh.RemoveRow(0));
    }

    void rowsGrowAndShrinkAtTheEnd()
    {
        Sheet s(4, 3);
        s.m.SetText(3, 1, QStringLiteral("kept"));
        s.m.setRow(3);
        s.m.setRows(3);
        // With 3 rows the last index is 2, so the current row, which was 3, is pulled back inside
        // the grid.
        QCOMPARE(s.m.Row(), 2);
        s.m.setRows(6);
        // Shrinking discards the texts: the row that comes back at index 3 is blank and does not
        // show "kept" again.
        QCOMPARE(s.m.GetText(3, 1), QString());
        QCOMPARE(s.m.Rows(), 6);
    }

    // Rows written at once end as the same rows written cell by cell, with one change for the view.
    void rowTextsEndAsCellByCell_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QList<QStringList>>("texts");
        const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("inside the grid") << false << 2 << QList<QStringList>{abc, abc};
        // Four rows starting at row 3 end at row 6, so the grid has to grow from 4 to 7 rows.
        QTest::newRow("past the last row") << false << 3 << QList<QStringList>{abc, abc, abc, abc};
        // A short list overwrites only the columns it has: row 1 gets "only" in column 1 and keeps
        // the rest, and the empty list leaves row 2 as it was.
        QTest::newRow("a short row keeps the rest")
            << false << 1 << QList<QStringList>{{QStringLiteral("only")}, {}};
        // The fourth text would fall in column 4, which a sheet of 4 columns does not have; the
        // column count must not grow for it.
        QTest::newRow("past the last column")
            << false << 1 << QList<QStringList>{abc + QStringList{QStringLiteral("dropped")}};
        QTest::newRow("numbered rows") << true << 2 << QList<QStringList>{abc, abc, abc, abc};
    }

    void rowTextsEndAsCellByCell()
    {
        QFETCH(bool, numbered);
        QFETCH(int, firstRow);
        QFETCH(QList<QStringList>, texts);
        Sheet bulk(4, 4), single(4, 4);
        for (GridModel* m : {&bulk.m, &single.m}) {
            if (numbered)
                m->SetText(0, 0, QStringLiteral("#"));
            // Old texts go into the data cells so that the comparison also shows which cells were
            // left untouched.
            for (int r = 1; r < 4; ++r)
                for (int c = 1; c < 4; ++c)
                    m->SetText(r, c, QStringLiteral("old %1,%2").arg(r).arg(c));
        }
        // Created after the filling above, so it counts only the signals of SetRowTexts. One is
        // expected even when the grid has to grow.
        QSignalSpy changes(&bulk.m, &QAbstractItemModel::dataChanged);
        bulk.m.SetRowTexts(firstRow, texts);
        QCOMPARE(changes.size(), 1);

        // SetText fails outside the grid, so the model filled cell by cell has to be given its
        // rows first.
        if (single.m.Rows() < firstRow + texts.size())
            single.m.setRows(int(firstRow + texts.size()));
        // Texts start at column 1, hence k + 1. The second condition drops what lies past the last
        // column, the rule the bulk call has to match.
        for (int i = 0; i < texts.size(); ++i)
            for (int k = 0; k < texts[i].size() && k + 1 < single.m.Cols(); ++k)
                single.m.SetText(firstRow + i, k + 1, texts[i][k]);
        QCOMPARE(bulk.m.Rows(), single.m.Rows());
        // Starts at row 0 and column 0, so the headings and the row numbers are compared along
        // with the data.
        for (int r = 0; r < single.m.Rows(); ++r)
            for (int c = 0; c < single.m.Cols(); ++c)
                QCOMPARE(bulk.m.GetText(r, c), single.m.GetText(r, c));
    }

    void formatStringGivesHeadingsAndAlignment()
    {
        Sheet s(3, 2);
        // The part before the semicolon describes the columns, the part after it the row labels.
        // That second part starts with an empty entry for row 0, so A belongs to row 1 and B to
        // row 2. The signs < and > give the alignment and are not part of the heading.
        s.m.setFormatString(QStringLiteral("#|<Item|>Amount;|A|B"));
        QCOMPARE(s.m.Cols(), 3);
        QCOMPARE(s.m.GetText(0, 1), QStringLiteral("Item"));
        QCOMPARE(s.m.GetText(0, 2), QStringLiteral("Amount"));
        QCOMPARE(s.m.GetText(2, 0), QStringLiteral("B"));
        QCOMPARE(s.m.columnAlignment(2), std::optional<Qt::Alignment>(Qt::AlignRight));
        QCOMPARE(s.m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Item"));
        // The sheet was made with 2 columns and the format string added the third, so this would
        // throw if the column settings had not grown with it.
        s.m.SetColumnLock(2, true);  // the new column has its settings
    }
};

ORVA_TEST_CLASS(TestGridModel)
#include "tst_gridmodel.moc"
