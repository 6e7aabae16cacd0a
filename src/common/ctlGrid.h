#pragma once

#include <QString>
#include <QWidget>

#include "common/ctlgridmodel.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class CellEditor;
}

// The editable grid control (prjORVA.ctlGrid) of the line-entry windows: a read-only grid with a
// floating editor over the current cell and, on browse columns, a "..." button beside it. Row 0
// is the heading row (shown as the grid's frozen heading) and column 0 the label column; data rows
// and columns count from 1. Widths and positions are in twips (15 twips = 1 pixel).
//
// The rules of editing live in ctlgrid::GridModel; this widget shows its cells and editor and
// reports the user's clicks, keys and focus to it. A host sets Rows and Cols first, then its
// column settings, and answers the events below. Events are direct calls: a handler may call any
// member, and Cancel is read when it returns (connect with the default, direct, connection).
class ctlGrid : public QWidget {
    Q_OBJECT

public:
    explicit ctlGrid(QWidget* parent = nullptr);
    ~ctlGrid() override;

    // Opens the editor on the current cell, with strShowText or else the cell's text.
    void ShowEntry(const QString& strShowText = {});
    int Cols() const;
    void setCols(int count);
    int GetColWidth(int intCol) const;
    void SetColWidth(int intCol, int intWidth);
    QString GetText(int intRow, int intCol) const;
    // With "#" in cell (0, 0), writing a data row also writes its number into column 0.
    void SetText(int intRow, int intCol, const QString& strText);
    // Many rows at once (GridModel::SetRowTexts): a list loaded into the grid is one change.
    void SetRowTexts(int firstRow, const QList<QStringList>& texts);
    int Row() const;
    void setRow(int row);  // moves the current cell without opening the editor
    int Col() const;
    void setCol(int col);
    QString TextEntry() const;  // during ValidateEntry: the text waiting to be committed
    void setTextEntry(const QString& text);
    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnLock(int intCol, bool blnLock);
    void SetColumnFilter(int intCol, qint32 intFilter);  // ctlgrid::Filter
    int Rows() const;
    void setRows(int count);
    void Refresh();
    qint32 CellHeight() const;
    bool RowIsVisible(int Index) const;
    qint32 ColPos(int Index) const;
    qint32 RowPos(int Index) const;
    QString FormatString() const;
    void setFormatString(const QString& format);
    void ValidateBlank(int intCol, bool blnAllow);
    // An amount column (GridModel::SetColumnAmount): a commit that is no amount is refused with
    // a message naming the column, and the editor stays.
    void SetColumnAmount(int intCol, bool blnAmount);
    void RemoveRow(int intRow);
    bool Enabled() const { return isEnabled(); }  // setEnabled: grid, editor and button alike
    void SetNextColumn(int Index);
    void InsertRow(int Index);
    void SetRowBackColor(int intRow, qint32 intColor);
    // Enter past the last row appends a row unless the window's rows are a fixed list.
    void setAppendsRows(bool appends);

    ctlgrid::GridModel* model() const { return m_model; }
    // The constituent controls, for the grid's own drawing and for tests that drive them.
    QTableView* grdGrid() const;
    QLineEdit* txtEntry() const { return m_entry; }
    QPushButton* cmdEntry() const { return m_button; }

signals:
    void ValidateEntry(bool& Cancel);
    void Browse();
    void AfterValidate();
    void FocusEntry();
    void KeyDownF1();
    void EnterCell(bool& Cancel);
    // The focus went from the control to another control of its window.
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Table;
    friend class Table;

    void grdGrid_Click(const QModelIndex& index);
    void grdGrid_KeyDown(QKeyEvent* event);
    void grdGrid_GotFocus();
    void grdGrid_Scroll();
    void grdGrid_CurrentChanged(const QModelIndex& current);
    bool txtEntry_KeyPress(QKeyEvent* event);
    void txtEntry_GotFocus();
    bool txtEntry_Validate();
    void cmdEntry_Click();
    void focusChanged(QWidget* old, QWidget* now);

    void showEditor();
    void hideEditor();
    void hideEditorNow();
    void followCurrentCell(int row, int col);
    void applyWidth(int col);

    ctlgrid::GridModel* m_model = nullptr;
    Table* m_grid = nullptr;
    QLineEdit* m_entry = nullptr;
    QPushButton* m_button = nullptr;
    ui::CellEditor* m_core = nullptr;  // the edited cell, the editor's placing, the notices
    bool m_inCommit = false;           // the editor's commit is running
    bool m_hideOnFocusOut = false;     // the commit left the editor idle while it still had the focus
    bool m_placing = false;            // the editor is being placed: scrolling to the cell is ours
    bool m_syncing = false;            // a change that came from the model goes back to it
};
