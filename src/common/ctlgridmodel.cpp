/*
 * Keeps the cells, current cell, column settings and editor state of an editable grid, and decides
 * what each key, commit and focus change does to them. The widget reports events in and follows
 * the signals sent out; host handlers run inside those signals, so state is set before a signal is
 * raised and read again after it. A commit goes from editorKeyPress or the widget to commitEntry,
 * which checks, asks the host, writes the cell and hides the editor. After Enter the move waits in
 * m_advancePending until the grid has the focus; gridClick then advances and opens the next cell.
 */
#include "common/ctlgridmodel.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStringList>

#include "platform/db/currency.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/ui/celleditor.h"

namespace ctlgrid {

namespace {

const QString kSource = QStringLiteral("ctlGrid");
// The character code Enter delivers; editorKeyPress stores it in m_lastKeyAscii, and commitEntry
// compares against it to tell a commit by Enter from one caused by leaving the editor another way.
constexpr int kEnter = 13;

// Declared noreturn so that the checks can fall through after it. A wrong index is raised to the
// host as error 9, not clamped.
[[noreturn]] void outOfRange()
{
    throw db::Error(QStringLiteral("Subscript out of range"), kSource, 9);
}

bool isNumberFilter(qint32 filter)
{
    return filter == SignedNumber || filter == UnsignedNumber;
}

// A text that reads as a number: the one amount reader (blanks around it, a sign, digits, one
// decimal point).
bool readsAsNumber(const QString& text)
{
    return db::Currency::parse(text).has_value();
}

}  // namespace

KeyDecision filterKey(qint32 filter, QChar typed, const QString& editorText)
{
    // Control characters and the space skip the filters altogether, so Backspace or Tab still
    // works in a numeric column.
    if (typed.unicode() <= 32 || !typed.isPrint())
        return {};
    auto oneOf = [&](QLatin1StringView accepted) {
        if (!QString(accepted).contains(typed))
            return KeyDecision{KeyDecision::Refuse, {}};
        // Only one decimal point: with "12.5" in the editor, another "." is refused. The place of
        // a sign is not checked here; commitValue deals with the text as a whole.
        if (typed == QLatin1Char('.') && editorText.contains(QLatin1Char('.')))
            return KeyDecision{KeyDecision::Refuse, {}};
        return KeyDecision{};
    };
    switch (filter) {
    case Capitals: {
        const QString upper = QString(typed).toUpper();
        // Replaced only when the capital is one different character. The German sharp s becomes
        // "SS", two characters, so it passes as typed.
        if (upper.size() == 1 && upper.at(0) != typed)
            return {KeyDecision::Replace, upper.at(0)};
        return {};
    }
    case SignedNumber:
        return oneOf(QLatin1StringView("1234567890.+-"));
    case UnsignedNumber:
        return oneOf(QLatin1StringView("1234567890.+"));
    case DateKeys: {
        // Only the characters are limited; whether digits and slashes form a date is settled in
        // commitValue.
        if (!QStringLiteral("1234567890/").contains(typed))
            return {KeyDecision::Refuse, {}};
        return {};
    }
    default:
        return {};
    }
}

std::optional<QDate> readDate(const QString& text)
{
    const QDate date = db::readDate(text);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString commitValue(qint32 filter, const QString& text)
{
    // The filter also decides the stored form. A text that does not read as a number or date is
    // kept exactly as typed, because refusing is left to the amount check and the host's
    // ValidateEntry.
    if (isNumberFilter(filter)) {
        if (!readsAsNumber(text))
            return text;
        return db::Currency::parse(text.trimmed())->toDisplay();
    }
    if (filter == DateKeys) {
        if (const auto date = readDate(text))
            return date->toString(QLatin1String(db::kDateForm));
        return text;
    }
    return text;
}

QColor fromHostColor(qint32 color)
{
    const quint32 value = quint32(color);
    // With the top bit set the value names a system colour by its low byte: -2147483643 is
    // 0x80000005, so index 5, the window background. The palette is read at the time of the call,
    // so a stored colour does not follow a later palette change.
    if (value & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (value & 0xFFu) {
        case 5:  // window background
            return palette.color(QPalette::Base);
        case 15:  // button face
            return palette.color(QPalette::Button);
        case 13:  // highlight
            return palette.color(QPalette::Highlight);
        case 24:  // tool-tip background
            return palette.color(QPalette::ToolTipBase);
        default:
            return palette.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte, then green, then blue: 255 gives pure red and 65535 (0xFFFF)
    // gives yellow.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

// ---- the model ------------------------------------------------------------------------------

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_cols = kDefaultCols;
    m_cells.resize(kDefaultRows);
    for (auto& row : m_cells)
        row.resize(m_cols);
    // -1 marks a width that was never set; GetColWidth then answers the default width.
    m_widths.fill(-1, m_cols);
    m_alignments.resize(m_cols);
    // Until Cols is set the lists cover indexes 0 to the column count, and the filter list does
    // not exist.
    m_lastColumnIndex = m_cols;
    // m_colFilter is left empty, so SetColumnFilter raises out of range until setCols has run,
    // while columnFilter answers AnyKey.
    m_colLocked.fill(false, m_lastColumnIndex + 1);
    m_colBrowse.fill(false, m_lastColumnIndex + 1);
    m_colValidateBlank.fill(false, m_lastColumnIndex + 1);
    m_colAmount.fill(false, m_lastColumnIndex + 1);
}

GridModel::~GridModel() = default;

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent must answer 0, as Qt expects of flat models.
    return parent.isValid() ? 0 : Rows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Rows() || index.column() >= m_cols)
        return {};
    const Cell& cell = m_cells[index.row()][index.column()];
    const bool fixed = index.row() == 0 || index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::BackgroundRole:
        // The label column is tested first, so its button colour wins over a colour set on the
        // row.
        if (index.column() == 0)
            return QApplication::palette().color(QPalette::Button);
        if (cell.back && !fixed)
            return *cell.back;
        return {};
    case Qt::FontRole:
        if (index.row() == 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole: {
        // An alignment from the format string wins, even for headings and labels. Otherwise
        // headings and labels are centred and a data cell goes by its own text: "12.50" to the
        // right, "Bolt" to the left.
        if (const auto alignment = m_alignments.value(index.column()))
            return QVariant::fromValue(*alignment | Qt::AlignVCenter);
        if (fixed)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        const bool number = db::Currency::parse(cell.text.trimmed()).has_value();
        return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The heading row and the label column are shown, never selected.
    if (index.row() == 0 || index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::FontRole || role == Qt::TextAlignmentRole) {
        // The heading is read from the cells of row 0, so SetText on row 0 changes it, provided
        // the view is told through headerDataChanged.
        const QVariant value = data(index(0, section), role);
        return value.isValid() || role != Qt::DisplayRole ? value : QVariant(QString());
    }
    return {};
}

// ---- counts, cells, widths ------------------------------------------------------------------

void GridModel::requireCell(int row, int col) const
{
    // Row 0 and column 0 are valid here; methods meant for data rows only check for 1 themselves.
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        outOfRange();
}

void GridModel::requireColumnSetting(int col, const QVector<bool>& list) const
{
    // Checked against the list and not m_cols: before the first setCols the lists are one entry
    // longer than the columns.
    if (col < 0 || col >= list.size())
        outOfRange();
}

void GridModel::resizeColumnLists(int count)
{
    m_colLocked.resize(count);
    m_colBrowse.resize(count);
    m_colValidateBlank.resize(count);
    m_colAmount.resize(count);
    m_colFilter.resize(count);
}

void GridModel::setCols(int count)
{
    count = qMax(1, count);
    // An unchanged count skips the column signals but still resizes the setting lists below, which
    // is how m_colFilter gets its first entries.
    if (count != m_cols) {
        if (count > m_cols) {
            // Qt wants the first and last new index before anything changes: going from 5 to 8
            // columns announces 5 to 7. m_cols must change between begin and end, since
            // columnCount reports it.
            beginInsertColumns({}, m_cols, count - 1);
            for (auto& row : m_cells)
                row.resize(count);
            m_widths.resize(count, -1);
            m_alignments.resize(count);
            m_cols = count;
            endInsertColumns();
        } else {
            beginRemoveColumns({}, count, m_cols - 1);
            for (auto& row : m_cells)
                row.resize(count);
            m_widths.resize(count);
            m_alignments.resize(count);
            m_cols = count;
            endRemoveColumns();
        }
    }
    // The lists keep the settings of the columns that remain; new columns start False and 0.
    resizeColumnLists(count);
    m_lastColumnIndex = count - 1;
    // The current cell is pulled back only after counts and lists agree, so a currentCellChanged
    // handler sees a consistent grid.
    if (m_col >= m_cols)
        moveCurrent(m_row, m_cols - 1);
}

void GridModel::setRows(int count)
{
    // The heading row cannot be removed; a count of 0 or less leaves one row.
    count = qMax(1, count);
    const int old = Rows();
    if (count > old) {
        beginInsertRows({}, old, count - 1);
        m_cells.resize(count);
        // Each new row needs its full set of cells at once, because requireCell tests the column
        // against m_cols and not against the row's own length.
        for (int r = old; r < count; ++r)
            m_cells[r].resize(m_cols);
        endInsertRows();
    } else if (count < old) {
        beginRemoveRows({}, count, old - 1);
        m_cells.resize(count);
        endRemoveRows();
        if (m_row >= count)
            moveCurrent(count - 1, m_col);
    }
}

int GridModel::GetColWidth(int intCol) const
{
    requireCell(0, intCol);
    return m_widths[intCol] >= 0 ? m_widths[intCol] : kDefaultColWidth;
}

void GridModel::SetColWidth(int intCol, int intWidth)
{
    requireCell(0, intCol);
    // Negative widths become 0, so a host cannot store the -1 that means "not set".
    m_widths[intCol] = qMax(0, intWidth);
    emit columnWidthChanged(intCol);
}

QString GridModel::GetText(int intRow, int intCol) const
{
    requireCell(intRow, intCol);
    return m_cells[intRow][intCol].text;
}

bool GridModel::numbered() const
{
    // Numbering is switched by the text of the corner cell alone, so a format string whose first
    // heading is "#" turns it on as well.
    return m_cols > 0 && !m_cells.isEmpty() && m_cells[0][0].text == QLatin1String("#");
}

void GridModel::SetText(int intRow, int intCol, const QString& strText)
{
    requireCell(intRow, intCol);
    m_cells[intRow][intCol].text = strText;
    emit dataChanged(index(intRow, intCol), index(intRow, intCol));
    if (intRow == 0)
        emit headerDataChanged(Qt::Horizontal, intCol, intCol);
    // The number is written after the text, so in a numbered grid a text set in column 0 of a data
    // row is replaced by the row's number.
    if (intRow > 0 && numbered()) {
        m_cells[intRow][0].text = QString::number(intRow);
        emit dataChanged(index(intRow, 0), index(intRow, 0));
    }
}

void GridModel::SetRowTexts(int firstRow, const QList<QStringList>& texts)
{
    if (texts.isEmpty())
        return;
    if (firstRow < 1)
        outOfRange();
    // Four rows from row 3 end at row 6, so the grid grows to 7 rows if it has fewer. It is never
    // shortened here.
    const int last = firstRow + int(texts.size()) - 1;
    if (last >= Rows())
        setRows(last + 1);
    const bool number = numbered();
    for (int i = 0; i < texts.size(); ++i) {
        QVector<Cell>& row = m_cells[firstRow + i];
        const QStringList& cells = texts[i];
        // The texts start at column 1. Texts beyond the last column are dropped, and a short list
        // leaves the remaining cells of its row as they were.
        const int count = qMin(int(cells.size()), m_cols - 1);
        for (int k = 0; k < count; ++k)
            row[k + 1].text = cells[k];
        if (number)
            row[0].text = QString::number(firstRow + i);
    }
    emit dataChanged(index(firstRow, 0), index(last, m_cols - 1));
}

void GridModel::setFormatString(const QString& format)
{
    m_formatString = format;
    // Columns come before the semicolon, row labels after it. "<Item|>Qty;|First|Second" gives a
    // left-aligned Item, a right-aligned Qty, and the labels First and Second in rows 1 and 2.
    const int semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
    const QString rowPart = semicolon < 0 ? QString() : format.mid(semicolon + 1);
    const QStringList headings = columnPart.split(QLatin1Char('|'));
    if (headings.size() > m_cols)
        setCols(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c) {
        QString heading = headings[c];
        std::optional<Qt::Alignment> alignment;
        if (heading.startsWith(QLatin1Char('<')))
            alignment = Qt::AlignLeft;
        else if (heading.startsWith(QLatin1Char('^')))
            alignment = Qt::AlignHCenter;
        else if (heading.startsWith(QLatin1Char('>')))
            alignment = Qt::AlignRight;
        if (alignment)
            heading.remove(0, 1);
        // Assigned even when there is no sign, which clears an alignment left by an earlier format
        // string.
        m_alignments[c] = alignment;
        m_cells[0][c].text = heading;
    }
    if (!rowPart.isEmpty()) {
        const QStringList labels = rowPart.split(QLatin1Char('|'));
        if (labels.size() > Rows())
            setRows(int(labels.size()));
        // The first label belongs to the heading row and is skipped, since column 0 of that row
        // already has its text from the column part.
        for (int r = 1; r < labels.size(); ++r)
            m_cells[r][0].text = labels[r];
    }
    emit dataChanged(index(0, 0), index(Rows() - 1, m_cols - 1));
    emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

// ---- current cell and editor text -----------------------------------------------------------

void GridModel::moveCurrent(int row, int col)
{
    // Moving to the cell that is already current is silent, so a listener that hands the same cell
    // back does not start another round. The range is not checked here; callers check or clamp
    // first.
    if (row == m_row && col == m_col)
        return;
    m_row = row;
    m_col = col;
    emit currentCellChanged(row, col);
}

void GridModel::setRow(int row)
{
    if (row < 0 || row >= Rows())
        throw db::Error(QStringLiteral("Invalid row value"), kSource, 30009);
    moveCurrent(row, m_col);
}

void GridModel::setCol(int col)
{
    if (col < 0 || col >= m_cols)
        throw db::Error(QStringLiteral("Invalid column value"), kSource, 30010);
    moveCurrent(m_row, col);
}

void GridModel::setTextEntry(const QString& text)
{
    // An unchanged text raises no signal, which ends the round trip between the model and an
    // editor that reports its text back.
    if (text == m_entry)
        return;
    m_entry = text;
    emit entryTextChanged(text);
}

// ---- column settings ------------------------------------------------------------------------

void GridModel::SetColumnBrowse(int intCol, bool blnBrowse)
{
    requireColumnSetting(intCol, m_colBrowse);
    m_colBrowse[intCol] = blnBrowse;
}

void GridModel::SetColumnLock(int intCol, bool blnLock)
{
    requireColumnSetting(intCol, m_colLocked);
    m_colLocked[intCol] = blnLock;
}

void GridModel::SetColumnFilter(int intCol, qint32 intFilter)
{
    if (intCol < 0 || intCol >= m_colFilter.size())
        outOfRange();
    m_colFilter[intCol] = intFilter;
}

void GridModel::ValidateBlank(int intCol, bool blnAllow)
{
    requireColumnSetting(intCol, m_colValidateBlank);
    m_colValidateBlank[intCol] = blnAllow;
}

void GridModel::SetColumnAmount(int intCol, bool blnAmount)
{
    requireColumnSetting(intCol, m_colAmount);
    m_colAmount[intCol] = blnAmount;
}

bool GridModel::columnAmount(int col) const
{
    // The column queries answer false for an index outside the list instead of raising an error,
    // unlike the setters.
    return col >= 0 && col < m_colAmount.size() && m_colAmount[col];
}

bool GridModel::columnLocked(int col) const
{
    return col >= 0 && col < m_colLocked.size() && m_colLocked[col];
}

bool GridModel::columnBrowse(int col) const
{
    return col >= 0 && col < m_colBrowse.size() && m_colBrowse[col];
}

bool GridModel::columnValidatesBlank(int col) const
{
    return col >= 0 && col < m_colValidateBlank.size() && m_colValidateBlank[col];
}

qint32 GridModel::columnFilter(int col) const
{
    return col >= 0 && col < m_colFilter.size() ? m_colFilter[col] : AnyKey;
}

std::optional<QColor> GridModel::cellBackColor(int row, int col) const
{
    requireCell(row, col);
    return m_cells[row][col].back;
}

std::optional<Qt::Alignment> GridModel::columnAlignment(int col) const
{
    return m_alignments.value(col);
}

// ---- rows -----------------------------------------------------------------------------------

void GridModel::renumberRows()
{
    for (int r = 1; r < Rows(); ++r)
        m_cells[r][0].text = QString::number(r);
    if (Rows() > 1)
        emit dataChanged(index(1, 0), index(Rows() - 1, 0));
}

void GridModel::RemoveRow(int intRow)
{
    if (intRow < 1 || intRow >= Rows())
        outOfRange();
    // The editor is closed without a commit, before rows shift beneath the cell it was opened on.
    hideEditor();
    if (intRow == Rows() - 1) {
        // A grid always keeps its last row: it is emptied, and its label stays.
        for (int c = 1; c < m_cols; ++c)
            m_cells[intRow][c].text.clear();
        emit dataChanged(index(intRow, 0), index(intRow, m_cols - 1));
        return;
    }
    beginRemoveRows({}, intRow, intRow);
    m_cells.removeAt(intRow);
    endRemoveRows();
    // With 5 rows and the current cell in row 4, removing row 2 leaves rows 0 to 3, so the current
    // cell moves to row 3. Otherwise its row number stays and now shows the text of the following
    // row.
    if (m_row >= Rows())
        moveCurrent(Rows() - 1, m_col);
    if (numbered())
        renumberRows();
}

void GridModel::InsertRow(int Index)
{
    // Index may equal Rows(), which simply adds an empty row at the end.
    if (Index < 1 || Index > Rows())
        outOfRange();
    hideEditor();
    appendRow();
    // The texts move down one row; labels and colours stay where they are.
    const int last = Rows() - 1;
    // Copied from the bottom up so that no text is overwritten before it has moved. Inserting at 2
    // in a grid of 5 rows copies 4 to 5, 3 to 4 and 2 to 3, then empties row 2.
    for (int r = last - 1; r >= Index; --r)
        for (int c = 1; c < m_cols; ++c)
            m_cells[r + 1][c].text = m_cells[r][c].text;
    for (int c = 1; c < m_cols; ++c)
        m_cells[Index][c].text.clear();
    emit dataChanged(index(Index, 0), index(last, m_cols - 1));
}

void GridModel::appendRow()
{
    setRows(Rows() + 1);
}

void GridModel::SetRowBackColor(int intRow, qint32 intColor)
{
    // A row outside the data rows is ignored here, where other methods raise an error.
    if (intRow < 1 || intRow >= Rows())
        return;
    const QColor color = fromHostColor(intColor);
    // Cell by cell through the current cell, which is left on the row's last cell.
    for (int c = 1; c < m_cols; ++c) {
        moveCurrent(intRow, c);
        m_cells[intRow][c].back = color;
    }
    emit dataChanged(index(intRow, 1), index(intRow, m_cols - 1));
}

// ---- the editor -----------------------------------------------------------------------------

void GridModel::hideEditor()
{
    if (!m_editorVisible && !m_browseVisible)
        return;
    // Both flags drop before the signal, so a handler that calls hideEditor again returns at once.
    m_editorVisible = false;
    m_browseVisible = false;
    emit editorHidden();
}

bool GridModel::raiseEnterCell()
{
    // Without a handler the cell may be entered. The answer is read as soon as emit returns, so it
    // must come from a direct connection.
    bool cancel = false;
    emit EnterCell(cancel);
    return !cancel;
}

void GridModel::ShowEntry(const QString& strShowText)
{
    // The host is asked before anything is shown, and a refusal also closes an editor that was
    // already open. m_row and m_col are read after the events, so a handler that moves the current
    // cell decides where the editor opens.
    if (!raiseEnterCell()) {
        hideEditor();
        return;
    }
    emit FocusEntry();
    // A locked cell gets no editor.
    if (columnLocked(m_col)) {
        hideEditor();
        return;
    }
    m_browseVisible = columnBrowse(m_col);
    m_editorVisible = true;
    // Text and flags are in place before editorShown. An empty strShowText means the cell's own
    // text, so it cannot be used to open a blank editor.
    setTextEntry(strShowText.isEmpty() ? GetText(m_row, m_col) : strShowText);
    emit editorShown();
}

void GridModel::editorFocusIn()
{
    // A column chosen by SetNextColumn holds only until the editor next gets the focus, and an
    // Enter from an earlier edit must not make a later commit advance.
    m_nextColumnOverride = -1;
    m_lastKeyAscii = 0;
}

void GridModel::editorKeyDown(int qtKey)
{
    if (qtKey == Qt::Key_F1)
        emit KeyDownF1();
}

KeyDecision GridModel::editorKeyPress(QChar typed)
{
    // Stored before the commit below, because commitEntry reads it to decide whether to move on.
    m_lastKeyAscii = typed.unicode();
    if (typed.unicode() == kEnter) {
        // Enter leaves the editor as Tab would: the commit runs and, accepted, moves on.
        commitEntry();
        return {KeyDecision::Refuse, {}};
    }
    // The filter sees m_entry, so the editor's text has to be passed on through setTextEntry for
    // the decimal point check to hold.
    return filterKey(columnFilter(m_col), typed, m_entry);
}

bool GridModel::commitEntry()
{
    // With no editor open there is nothing to commit, which counts as success. A focus loss that
    // follows a commit by Enter therefore does not raise the events twice.
    if (!m_editorVisible)
        return true;
    // Runs before ValidateEntry, so the host is not asked about a text refused here. The column's
    // heading is passed along for the message.
    if (columnAmount(m_col)) {
        const db::TypedAmount amount = db::readTypedAmount(m_entry, GetText(0, m_col).trimmed());
        if (amount.refused()) {
            emit EntryRefused(amount.refusal);
            return false;
        }
    }
    // Every attempt counts, the control's first included: the user's first entry is never
    // thrown back at him for being the first.
    if (!m_entry.isEmpty() || columnValidatesBlank(m_col)) {
        bool cancel = false;
        emit ValidateEntry(cancel);
        if (cancel)
            return false;
    }
    // m_entry is read after ValidateEntry, so a text the handler put there with setTextEntry is
    // what gets stored. By AfterValidate the cell holds the value and the entry text is empty.
    const QString value = commitValue(columnFilter(m_col), m_entry);
    SetText(m_row, m_col, value);
    setTextEntry(QString());
    emit AfterValidate();
    // The commit leaves the control idle; after Enter the grid moves on and opens the next cell.
    hideEditor();
    if (m_lastKeyAscii == kEnter) {
        // Set before the signal, since the focus may reach the grid while emit is still running
        // and gridFocusIn looks at this flag.
        m_advancePending = true;
        emit gridFocusWanted();
    }
    return true;
}

void GridModel::browseClicked()
{
    // The editor is reopened after the handler returns, so a value the host wrote into the cell
    // while browsing appears in it.
    emit Browse();
    ShowEntry();
}

// ---- the grid -------------------------------------------------------------------------------

void GridModel::gridClick()
{
    // The move comes first, so ShowEntry opens the new cell. EnterCell is thus raised twice for
    // that cell: once by the advance and once by ShowEntry.
    if (m_advancePending) {
        AdvanceToNextCell();
        m_advancePending = false;
    }
    ShowEntry();
}

void GridModel::gridFocusIn()
{
    // The first focus opens the editor without a click. The flag is cleared beforehand so that
    // focus returning during gridClick does not open it again.
    if (m_firstFocusPending) {
        m_firstFocusPending = false;
        gridClick();
    }
    if (m_advancePending)
        gridClick();
}

bool GridModel::landable(int col) const
{
    return col >= 1 && col < m_cols && !columnLocked(col);
}

bool GridModel::anyUnlockedColumn() const
{
    for (int c = 1; c < m_cols; ++c)
        if (landable(c))
            return true;
    return false;
}

void GridModel::AdvanceToNextCell()
{
    // Without an editable column there is nowhere to go; the grid would grow row after row.
    if (!anyUnlockedColumn())
        return;
    int appended = 0;
    for (;;) {
        int a = m_col;
        // The search is given the column before the wanted one: SetNextColumn(4) makes it start
        // from 3. The choice is used up at once, so further steps of the loop go on in normal
        // order.
        if (m_nextColumnOverride != -1) {
            a = m_nextColumnOverride - 1;
            m_nextColumnOverride = -1;
        }
        const ui::CellPosition next = ui::nextEditableCell(m_row, a, m_cols,
                                                           [this](int, int col) { return columnLocked(col); });
        // Past the last row of a fixed list the current cell stays put, and gridClick opens the
        // editor there again.
        if (next.row >= Rows()) {
            if (!m_appendsRows)
                return;
            appendRow();
            ++appended;
        }
        moveCurrent(next.row, next.col);
        // A refused cell stays current and the search goes on from it, so the host can skip
        // several cells in turn.
        if (raiseEnterCell())
            return;
        // A host that refuses every cell would append rows for ever: stop on the second new row.
        if (appended >= 2)
            return;
    }
}

}  // namespace ctlgrid
