#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

namespace ui {

// What a key asks of an editable grid, on its cells or in its cell editor.
enum class GridKey {
    Other,  // not a key of the grid's editing
    Enter,  // Return or the keypad's Enter
    Escape,
    Tab,        // Tab or Shift+Tab: the focus leaves the grid
    RowMove,    // Up, Down, Page Up, Page Down
    Action,     // F2
    Help,       // F1
    Erase,      // Backspace
    Space,      // the blank with no modifier
    Character,  // a printable character typed with no Ctrl, Alt or Meta
};

struct GridKeyPress {
    GridKey key = GridKey::Other;
    QChar character = {};  // Character and Space: what the key types
};

GridKeyPress readGridKey(const QKeyEvent& event);

// A focus that comes back with the window (a message box or another window closing, a menu
// opening over it) is not the user moving to or from a cell.
bool isReturnOfFocus(int focusReason);

// The cells of a grid that never take the editor besides its heading row: its label column and
// the columns it keeps read-only.
using ReadOnlyRule = std::function<bool(int row, int col)>;

// The cell a commit moves on to from (row, col): the next column after col, left to right from
// column 1 on the next row, that is not read-only. Its row is past the last when the move goes
// below the grid (the grid grows by a row); (row, col) itself when no column is editable.
struct CellPosition {
    int row = 0;
    int col = 0;
};
CellPosition nextEditableCell(int row, int col, int cols, const ReadOnlyRule& readOnly);

// The editing core of the editable grids: the floating editor over one cell of a view and the
// "..." button beside it, which cell is being edited, and the notices of an edit beginning and
// ending. The grid keeps its own rules (what a key does, when a commit is refused, what the cell
// is given) and tells the core when an edit opens and ends.
class CellEditor : public QObject {
    Q_OBJECT

public:
    // editor and button (none for a grid without one) lie on view's viewport, or on a widget
    // that holds the view, so that no key of the editor reaches the view's own key search.
    CellEditor(QAbstractItemView* view, QLineEdit* editor, QAbstractButton* button);

    // A grid whose heading is the view's header rather than its row 0: the grid's row r is the
    // view's row r - 1 (rows still count from 1, the heading being row 0).
    void setHeadingInHeader(bool inHeader) { m_viewRowOffset = inHeader ? 1 : 0; }

    void setReadOnlyRule(ReadOnlyRule rule);
    bool isReadOnly(int row, int col) const;

    bool isOpen() const { return m_open; }
    int row() const { return m_row; }
    int col() const { return m_col; }

    // Opens the editor over the cell with text, focused, and raises editStarted (not again for an
    // editor already open there). Refused, with nothing opened, on a read-only cell.
    bool open(int row, int col, const QString& text);
    // Lays the editor over its cell (over the given cell when none is open) and the button,
    // buttonWidth pixels wide, at the cell's right end when withButton; hides the button else.
    void place(int row, int col, bool withButton, int buttonWidth);
    // The edit ends, committed or not, and editEnded is raised once, after the editor is hidden;
    // a grid whose commit moves the focus on first keeps it (hideNow false) and hides it later.
    void end(bool committed, bool hideNow = true);
    // Hides the editor, giving the focus back to the view when the editor held it.
    void hide();

signals:
    void editStarted(int row, int col);
    void editEnded(int row, int col, bool committed);

private:
    // The cell's rectangle in the coordinates of the widget the editor lies on.
    QRect cellRect(int row, int col) const;

    QAbstractItemView* m_view;
    QLineEdit* m_editor;
    QAbstractButton* m_button;
    ReadOnlyRule m_readOnly;
    int m_viewRowOffset = 0;
    bool m_open = false;
    int m_row = -1;
    int m_col = -1;
};

}  // namespace ui
