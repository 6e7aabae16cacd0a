#pragma once

#include <QFrame>
#include <QString>
#include <QVector>

class QKeyEvent;
class QLineEdit;
class QTableView;
class QTableWidget;
class QToolButton;

namespace ui {
class CellEditor;
}

namespace prjGrendal {

class GrendalTable;

// What a cell shows for its text in a column of this kind and format: an amount column of format
// 2 shows a number with grouping and two decimals ("1500" shows "1,500.00"); anything else, and a
// text that is not a number, shows as it is.
QString cellDisplayText(const QString& text, int kind, int format);

// The editable grid control ("prjGrendal.Grendal") of the fee and salary-deduction entries.
//
// Layout: row 0 is the header row and column 0 the row-number column; the host fills both, like
// any other cell (CellText(0, c) reads a heading). Row 0 stays in view above the rows while they
// scroll. Columns are sized in twips (15 twips = 1 pixel); a width of 0 hides the column.
//
// Editing: typing a character in an editable column (ColEditable) of a row below the header
// opens the cell editor with that character (the cell's text is replaced); Backspace opens it
// with the cell's text less its last character. EntryText is the editor's text; when no editor
// is open it is the current cell's text (or what the host last wrote into it). Column kinds
// filter the keys: a code column (ColKind 1) upper-cases letters; an amount column (ColKind 2)
// takes only digits, grouping commas, one decimal point and a leading minus. Keys refused by the
// kind never reach the host. ColFormat 2 shows an amount cell's number with two decimals and
// grouping (the cell's text itself is left as the host wrote it); 0 shows the text as it is.
//
// Events, in order:
// - A key typed in the editor (also the one that opens it): EntryKeyPress(key) with the key's
//   character code (after the kind's upper-casing), Backspace 8, Enter 13, Escape 27. The host
//   may change the key or set it to 0 to swallow it. Then the grid acts on what is left:
//     a character is inserted;
//     Enter ends the edit: EditCommitted(row, column) of the edited cell, while CurrentRow and
//       CurrentCol are still that cell; the host copies EntryText into CellText;
//     Escape cancels the edit: the editor closes, nothing is raised, the cell keeps its text.
//   Enter pressed when no editor is open raises EntryKeyPress(13) alone, with EntryText holding
//   the current cell's text.
// - The edit also ends, with EditCommitted, when the current cell moves (arrow keys, a click, or
//   the host setting CurrentRow/CurrentCol: EditCommitted comes before the move), and when the
//   focus leaves the grid for another control (Tab, a click). A window or dialog opening over the
//   grid does not end it. ClearCells, or a RowCount/ColCount that removes the edited cell, cancels
//   it.
// - CellAction(): F2 (also while editing, with EntryText the editor's text), a double click on a
//   cell, Space on the current cell when no editor is open, or a press of the "..." button that
//   the current cell of an editable code column shows. The host looks at CurrentCol.
// Signals carrying a reference must be connected directly (the default in one thread).
//
// Members that take a row or column raise db::Error "Subscript out of range" (9) for one outside
// the grid; CurrentRow and CurrentCol raise "Invalid row value" (30009) and "Invalid column
// value" (30010).
class Grendal : public QFrame {
    Q_OBJECT

public:
    explicit Grendal(QWidget* parent = nullptr);
    ~Grendal() override;

    int ColCount() const;
    void setColCount(int count);
    int RowCount() const;
    void setRowCount(int count);
    // The names some windows use for the same two counts and the current column.
    int ColumnCount() const { return ColCount(); }
    void setColumnCount(int count) { setColCount(count); }

    int ColumnWidth(int col) const;  // twips
    void setColumnWidth(int col, int twips);

    QString CellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);

    int CurrentRow() const { return m_row; }
    void setCurrentRow(int row);
    int CurrentCol() const { return m_col; }
    void setCurrentCol(int col);
    int CurrentColumn() const { return CurrentCol(); }
    void setCurrentColumn(int col) { setCurrentCol(col); }

    QString EntryText() const;
    void setEntryText(const QString& text);

    bool ColEditable(int col) const;
    void setColEditable(int col, bool editable);
    int ColKind(int col) const;  // 0 plain, 1 code, 2 amount
    void setColKind(int col, int kind);
    int ColFormat(int col) const;  // 0 as typed, 2 two decimals
    void setColFormat(int col, int format);

    // Empties every cell, the header row and row numbers included; counts, widths and the
    // columns' settings stay.
    void ClearCells();

    bool isEditing() const;
    // The table that holds the cells and takes the keys (the grid's focus proxy), the cell editor
    // and the "..." button: for the grid's own drawing and for tests that drive it.
    QTableWidget* table() const;
    QLineEdit* editor() const { return m_editor; }
    QToolButton* actionButton() const { return m_button; }

signals:
    void CellAction();
    void EntryKeyPress(int& keyAscii);
    void EditCommitted(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GrendalTable;

    struct Column {
        bool editable = false;
        int kind = 0;
        int format = 0;
        int twips = -1;  // -1: never set
    };

    void requireCell(int row, int col) const;
    // The column, whether or not the grid has rows.
    const Column& requireColumn(int col) const;
    // The table's key press when no editor is open; true when the grid used it.
    bool tableKey(QKeyEvent* event);
    // A key in the open editor; true when the grid used it (the editor must not see it).
    bool editorKey(QKeyEvent* event);
    bool editableCell(int row, int col) const;
    // A typed character filtered by the column's kind: 0 when refused.
    int filterKey(int key, int col) const;
    int raiseKeyPress(int key);
    void raiseCellAction();
    void beginEdit(const QString& text);
    void commitEdit();
    void cancelEdit();
    void moveCurrent(int row, int col);
    void currentChangedByView(int row, int col);
    void placeOverlays();
    void refreshEntryText();
    void applyWidth(int col);
    const Column* column(int col) const;  // null outside the grid

    GrendalTable* m_table = nullptr;
    QTableView* m_header = nullptr;
    QLineEdit* m_editor = nullptr;
    QToolButton* m_button = nullptr;
    ui::CellEditor* m_core = nullptr;  // the edited cell, the editor's placing, the notices
    QWidget* m_corner = nullptr;       // above the rows' scroll bar, so the header row lines up
    QVector<Column> m_columns;
    int m_row = 1;
    int m_col = 1;
    QString m_entryText;
    int m_dispatching = 0;  // inside a signal handler of the host
};

}  // namespace prjGrendal
