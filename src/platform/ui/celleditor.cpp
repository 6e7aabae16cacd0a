/*
 * Reads key events as grid keys, finds the cell a commit moves on to, and runs one line edit that
 * floats over a view's cell. The calling grid opens the editor on a cell, then has to place it,
 * since opening sets no geometry; ending forgets the cell and raises the closing signal. Rows
 * count from 1 throughout, and only cellRect turns them into the view's rows.
 */
#include "platform/ui/celleditor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

GridKeyPress readGridKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {GridKey::Enter};
    case Qt::Key_Escape:
        return {GridKey::Escape};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {GridKey::Tab};
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return {GridKey::RowMove};
    case Qt::Key_F2:
        return {GridKey::Action};
    case Qt::Key_F1:
        return {GridKey::Help};
    case Qt::Key_Backspace:
        return {GridKey::Erase};
    default:
        break;
    }
    // Tested after the switch, so Ctrl+Enter still reads as Enter, while Ctrl+C gives Other.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event.text();
    if (text.size() != 1 || !text[0].isPrint())
        return {};
    if (event.key() == Qt::Key_Space && event.modifiers() == Qt::NoModifier)
        return {GridKey::Space, text[0]};
    return {GridKey::Character, text[0]};
}

bool isReturnOfFocus(int focusReason)
{
    return focusReason == Qt::ActiveWindowFocusReason || focusReason == Qt::PopupFocusReason;
}

CellPosition nextEditableCell(int row, int col, int cols, const ReadOnlyRule& readOnly)
{
    const auto editable = [&](int c) { return c >= 1 && c < cols && !readOnly(row, c); };
    // The loop below stops only at an editable cell, so a row without one has to be caught first.
    bool any = false;
    for (int c = 1; c < cols && !any; ++c)
        any = editable(c);
    if (!any)
        return {row, col};
    int c = col;
    do {
        // With 4 columns and column 2 read-only, (5, 1) gives (5, 3), and (5, 3) wraps to (6, 1).
        if (c >= cols - 1) {
            ++row;
            c = 1;
        } else {
            ++c;
        }
    } while (!editable(c));
    return {row, c};
}

CellEditor::CellEditor(QAbstractItemView* view, QLineEdit* editor, QAbstractButton* button)
    : QObject(view)
    , m_view(view)
    , m_editor(editor)
    , m_button(button)
{
    setObjectName(QStringLiteral("cellEditor"));
}

void CellEditor::setReadOnlyRule(ReadOnlyRule rule)
{
    m_readOnly = std::move(rule);
}

bool CellEditor::isReadOnly(int row, int col) const
{
    return row <= 0 || (m_readOnly && m_readOnly(row, col));
}

bool CellEditor::open(int row, int col, const QString& text)
{
    if (isReadOnly(row, col))
        return false;
    const bool again = m_open && m_row == row && m_col == col;
    // The edit left behind ends as not committed; the editor stays visible because it is used
    // again at once.
    if (m_open && !again)
        end(false, false);
    m_open = true;
    m_row = row;
    m_col = col;
    m_editor->setText(text);
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    if (!again)
        emit editStarted(row, col);
    return true;
}

void CellEditor::place(int row, int col, bool withButton, int buttonWidth)
{
    if (m_open) {
        row = m_row;
        col = m_col;
    }
    const QRect cell = cellRect(row, col);
    QRect entry = cell;
    if (m_button && withButton && !cell.isEmpty()) {
        const int width = qMin(buttonWidth, cell.width());
        // QRect's right edge is its last pixel: a cell from 100 to 179 with a 20 pixel button
        // leaves the entry 100 to 159 and starts the button at 160.
        entry.setRight(cell.right() - width);
        m_button->setGeometry(entry.right() + 1, cell.top(), width, cell.height());
        m_button->show();
        m_button->raise();
    } else if (m_button) {
        m_button->hide();
    }
    m_editor->setGeometry(entry);
}

QRect CellEditor::cellRect(int row, int col) const
{
    QRect cell = m_view->visualRect(m_view->model()->index(row - m_viewRowOffset, col));
    QWidget* home = m_editor->parentWidget();
    if (home && home != m_view->viewport() && !cell.isEmpty())
        cell.moveTopLeft(m_view->viewport()->mapTo(home, cell.topLeft()));
    return cell;
}

void CellEditor::end(bool committed, bool hideNow)
{
    if (!m_open)
        return;
    // Cleared before hiding and signalling, so a nested end during the focus change returns at
    // once, and a slot of editEnded can open another cell.
    m_open = false;
    const int row = m_row;
    const int col = m_col;
    m_row = m_col = -1;
    if (hideNow)
        hide();
    emit editEnded(row, col, committed);
}

void CellEditor::hide()
{
    // The focus moves first, since Qt would pass it to another widget when a focused one is
    // hidden.
    if (m_editor->hasFocus())
        m_view->setFocus(Qt::OtherFocusReason);
    m_editor->hide();
}

}  // namespace ui
