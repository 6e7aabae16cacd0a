#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace ctlgrid {

// Key-filter codes of a column (SetColumnFilter). Any other code filters nothing.
enum Filter : qint32 {
    AnyKey = 0,
    Capitals = 1,        // letters arrive in capitals
    SignedNumber = 2,    // "1234567890.+-", one "."; committed in the number format
    UnsignedNumber = 3,  // "1234567890.+", one "."; committed in the number format
    DateKeys = 4,        // "1234567890/"; committed as "MM/dd/yyyy"
};

// What becomes of one character typed into the editor.
struct KeyDecision {
    enum Kind { Pass, Refuse, Replace } kind = Pass;
    QChar replacement;  // Replace: the character that arrives instead
};

// The key filter of a column: typed is the character, editorText the editor's whole text (the
// single "." rule looks at all of it, selected or not). Control characters and the space always
// pass.
KeyDecision filterKey(qint32 filter, QChar typed, const QString& editorText);

// The value a commit writes into a cell of a column with this filter: a number in the number
// format ("1,234.50") for codes 2 and 3, a date as "MM/dd/yyyy" for code 4, when the text reads
// as one; the text as typed otherwise.
QString commitValue(qint32 filter, const QString& text);

// A date typed with digits and "/": month/day/year (a two-digit year is 2000 to 2029 or 1930 to
// 1999; month/day alone is in the current year) or year/month/day. None when it is no date.
std::optional<QDate> readDate(const QString& text);

// A colour as the hosts write it: 0x00BBGGRR (blue in the high byte), or a system colour
// (0x80000000 and up) read from the application's palette.
QColor fromHostColor(qint32 color);

// The editable sheet behind ctlGrid, with no widget: the cells (a table model a view can show),
// the settings of each column, the editor's state and every rule of editing, committing and
// advancing. Row 0 is the heading row and column 0 the label column; data rows and columns are
// numbered from 1. The widget reports what the user does through the "user" members below and
// carries out the view requests; a test does the same with no window.
//
// Events go to the host as direct signal calls; a handler may call any member, and Cancel is read
// when the handler returns. Members given a row or column outside the grid raise db::Error:
// "Subscript out of range" (9); Row and Col raise "Invalid row value" (30009) and "Invalid column
// value" (30010).
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kDefaultRows = 6;
    static constexpr int kDefaultCols = 2;
    static constexpr int kDefaultColWidth = 960;  // twips

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // ---- the cells as a table model --------------------------------------------------------
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The headings of row 0, for a view that shows them as its frozen heading.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // ---- the control's members -------------------------------------------------------------
    void ShowEntry(const QString& strShowText = {});
    int Cols() const { return m_cols; }
    void setCols(int count);
    int GetColWidth(int intCol) const;
    void SetColWidth(int intCol, int intWidth);
    QString GetText(int intRow, int intCol) const;
    void SetText(int intRow, int intCol, const QString& strText);
    // Writes whole data rows from firstRow on, the grid grown to hold them: texts[i][k] goes to
    // column k + 1 of row firstRow + i (texts past the last column are dropped; a shorter list
    // leaves the rest of its row as it was). As SetText each cell, with one change for the view.
    void SetRowTexts(int firstRow, const QList<QStringList>& texts);
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    QString TextEntry() const { return m_entry; }
    void setTextEntry(const QString& text);
    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnLock(int intCol, bool blnLock);
    void SetColumnFilter(int intCol, qint32 intFilter);
    int Rows() const { return int(m_cells.size()); }
    void setRows(int count);
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString& format);
    void ValidateBlank(int intCol, bool blnAllow);
    // An amount column: its commit reads the entry whole by the one amount reader
    // (db::readTypedAmount) and refuses a text that is no amount, or one no amount can hold,
    // with a message naming the column by its heading (EntryRefused); the cell keeps what it
    // held. A blank entry is no amount and passes.
    void SetColumnAmount(int intCol, bool blnAmount);
    void RemoveRow(int intRow);
    void SetNextColumn(int Index) { m_nextColumnOverride = Index; }
    void InsertRow(int Index);
    void SetRowBackColor(int intRow, qint32 intColor);
    void AdvanceToNextCell();
    // Whether Enter past the last row appends an empty row (the default) or stays on the last
    // cell: a grid whose rows are a list the window loaded (a row per doctor, per bill) gains no
    // row the clerk cannot fill.
    void setAppendsRows(bool appends) { m_appendsRows = appends; }
    bool appendsRows() const { return m_appendsRows; }

    // ---- what the user does ----------------------------------------------------------------
    // A click on a data cell (the current cell is already the clicked one).
    void gridClick();
    // The focus arrives on the grid itself.
    void gridFocusIn();
    // A key pressed down while the grid itself has the focus (Enter typed there included).
    void gridKeyDown() { gridClick(); }
    void gridScrolled() { hideEditor(); }
    // The focus went from the control to another control of the window.
    void controlFocusLost() { hideEditor(); }
    // The editor got the focus (not merely its window becoming active again).
    void editorFocusIn();
    // A key pressed down in the editor (F1 raises KeyDownF1).
    void editorKeyDown(int qtKey);
    // A character typed into the editor. Enter (13) commits as the focus leaving the editor does
    // and is swallowed; any other character is filtered by the current column.
    KeyDecision editorKeyPress(QChar typed);
    // The text the user made in the editor (no request goes back to the view).
    void editorTextEdited(const QString& text) { m_entry = text; }
    // The editor's validation, as the focus is about to leave it: false refuses (the focus stays).
    bool commitEntry();
    // The "..." button was clicked.
    void browseClicked();

    // ---- state -----------------------------------------------------------------------------
    bool editorVisible() const { return m_editorVisible; }
    bool browseVisible() const { return m_browseVisible; }
    int LastColumnIndex() const { return m_lastColumnIndex; }
    int NextColumnOverride() const { return m_nextColumnOverride; }
    bool AdvancePending() const { return m_advancePending; }
    bool FirstFocusPending() const { return m_firstFocusPending; }
    int LastKeyAscii() const { return m_lastKeyAscii; }
    bool columnLocked(int col) const;
    bool columnBrowse(int col) const;
    bool columnValidatesBlank(int col) const;
    bool columnAmount(int col) const;
    qint32 columnFilter(int col) const;  // 0 before Cols was set
    std::optional<QColor> cellBackColor(int row, int col) const;
    // The column's alignment from FormatString; none for the general alignment (numbers right,
    // other texts left).
    std::optional<Qt::Alignment> columnAlignment(int col) const;

signals:
    // Events to the host.
    void ValidateEntry(bool& Cancel);
    // A commit the grid itself refused (an amount column's entry that is no amount), with the
    // message for the clerk; ValidateEntry is not raised for it.
    void EntryRefused(const QString& message);
    void Browse();
    void AfterValidate();
    void FocusEntry();
    void KeyDownF1();
    void EnterCell(bool& Cancel);

    // Requests to the view.
    void editorShown();  // over the current cell, with the "..." button when browseVisible(), focused
    void editorHidden();
    void entryTextChanged(const QString& text);
    void gridFocusWanted();
    void currentCellChanged(int row, int col);
    void columnWidthChanged(int col);
    void refreshWanted();

private:
    void requireColumnSetting(int col, const QVector<bool>& list) const;
    void requireCell(int row, int col) const;
    void moveCurrent(int row, int col);
    void hideEditor();
    void resizeColumnLists(int count);
    bool raiseEnterCell();
    bool anyUnlockedColumn() const;
    bool landable(int col) const;
    void appendRow();
    void renumberRows();
    bool numbered() const;

    struct Cell {
        QString text;
        std::optional<QColor> back;
    };

    QVector<QVector<Cell>> m_cells;
    int m_cols = 0;
    QVector<int> m_widths;  // twips; -1: the default width
    QVector<std::optional<Qt::Alignment>> m_alignments;
    QString m_formatString;

    int m_lastColumnIndex = 0;
    QVector<bool> m_colLocked;
    QVector<bool> m_colBrowse;
    QVector<bool> m_colValidateBlank;
    QVector<bool> m_colAmount;
    QVector<qint32> m_colFilter;  // empty until Cols is set
    int m_nextColumnOverride = -1;
    bool m_appendsRows = true;
    bool m_advancePending = false;
    bool m_firstFocusPending = true;
    int m_lastKeyAscii = 0;

    int m_row = 1;
    int m_col = 1;
    QString m_entry;
    bool m_editorVisible = false;
    bool m_browseVisible = false;
};

}  // namespace ctlgrid
