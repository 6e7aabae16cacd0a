/*
 * Feeds a table view from either a recordset held in memory or a cursor read in pieces;
 * m_fromCursor tells the row, column and name lookups which one applies. After the first page,
 * cursor rows pass through m_ahead, filled by a timer, into m_fetched, the only cursor rows the
 * view counts. A failed read ahead waits in m_fault until the rows before it are on show. Cell
 * text comes from an edit first, then the column's pattern, then the plain list format.
 */
#include "common/recordsetmodel.h"

#include <QTimerEvent>

#include <limits>
#include <utility>

#include "common/picklistdialog.h"
#include "platform/reportengine/formatfunction.h"

void RecordsetModel::setRows(db::Recordset rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    closeCursor();
    m_fromCursor = false;
    m_cursorColumns.clear();
    m_fetched.clear();
    m_ahead.clear();
    m_aheadNext = 0;
    m_fault = nullptr;
    m_edited.clear();
    endResetModel();
}

// m_fromCursor stays true after the cursor closes, because the rows remain in m_fetched. The
// column names are copied for the same reason: they must outlast the cursor.
void RecordsetModel::setCursor(std::unique_ptr<db::RowCursor> cursor)
{
    beginResetModel();
    closeCursor();
    m_rows = db::Recordset();
    m_edited.clear();
    m_fetched.clear();
    m_ahead.clear();
    m_aheadNext = 0;
    m_fault = nullptr;
    m_fromCursor = cursor != nullptr;
    m_cursorColumns = cursor ? cursor->columns() : QStringList();
    m_cursor = std::move(cursor);
    try {
        if (m_cursor && !m_cursor->fetch(kPageRows, m_fetched))
            closeCursor();
    } catch (...) {
        closeCursor();
        // The reset has to end before the exception leaves, or attached views would stay in the
        // middle of a reset.
        endResetModel();
        throw;
    }
    endResetModel();
    // A zero interval fires whenever the event loop has no other events waiting, one slice per
    // turn. A list that fits in the first page has no cursor left and starts no timer.
    if (m_cursor)
        m_reading.start(0, this);
}

void RecordsetModel::closeCursor()
{
    m_reading.stop();
    m_cursor.reset();
}

void RecordsetModel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_reading.timerId()) {
        QAbstractTableModel::timerEvent(event);
        return;
    }
    readAhead(kSliceRows);
}

// A throw leaves more false, so a failure closes the cursor just as the end of the rows does; only
// m_fault tells them apart.
void RecordsetModel::readAhead(int count)
{
    if (!m_cursor)
        return;
    bool more = false;
    try {
        more = m_cursor->fetch(count, m_ahead);
    } catch (...) {
        m_fault = std::current_exception();
    }
    if (!more)
        closeCursor();
}

bool RecordsetModel::canFetchMore(const QModelIndex& parent) const
{
    // A waiting fault also counts as more to fetch, so that the view calls fetchMore once again
    // and the error surfaces there.
    return !parent.isValid() && (m_cursor != nullptr || m_aheadNext < m_ahead.size() || m_fault);
}

void RecordsetModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        appendFromCursor(kPageRows);
}

void RecordsetModel::fetchAll()
{
    appendFromCursor(std::numeric_limits<int>::max());
}

void RecordsetModel::appendFromCursor(int count)
{
    const qsizetype taken = qMin<qsizetype>(count, m_ahead.size() - m_aheadNext);
    QVector<db::Row> rows = m_ahead.mid(m_aheadNext, taken);
    // Moving an index avoids shifting the remaining rows for every page: 2048 rows ahead serve
    // eight pages of 256 before the buffer is cleared.
    m_aheadNext += taken;
    if (m_aheadNext == m_ahead.size()) {
        m_ahead.clear();
        m_aheadNext = 0;
    }
    // Falling short means m_ahead has just been emptied, so what readAhead leaves there is exactly
    // the missing part: with 100 rows ahead and 256 wanted, it asks for 156.
    if (taken < count) {
        // Those read ahead are all shown: the rest straight from the cursor.
        readAhead(count == std::numeric_limits<int>::max() ? count : int(count - taken));
        rows += m_ahead;
        m_ahead.clear();
    }
    if (!rows.isEmpty()) {
        const int first = int(m_fetched.size());
        beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
        m_fetched += rows;
        endInsertRows();
    }
    // The exchange clears the fault, so it is raised once and canFetchMore then turns false.
    if (m_fault && !m_cursor && m_ahead.isEmpty())
        std::rethrow_exception(std::exchange(m_fault, nullptr));
}

const db::Row* RecordsetModel::rowAt(int row) const
{
    if (m_fromCursor)
        return row >= 0 && row < m_fetched.size() ? &m_fetched[row] : nullptr;
    return row >= 0 && row < rowCount() ? &m_rows.row(row) : nullptr;
}

int RecordsetModel::fieldCount() const
{
    if (m_fromCursor)
        return int(m_cursorColumns.size());
    return m_rows.IsOpen() ? m_rows.FieldCount() : 0;
}

QString RecordsetModel::fieldName(int index) const
{
    return m_fromCursor ? m_cursorColumns.value(index) : m_rows.FieldName(index);
}

void RecordsetModel::setHeaders(QStringList headers)
{
    m_headers = std::move(headers);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString RecordsetModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < m_leading || column >= columnCount())
        return {};
    const auto edited = m_edited.constFind({row, column});
    if (edited != m_edited.constEnd())
        return *edited;
    // Edits and patterns are keyed by the view's column, while the record counts fields from 0:
    // with a leading column, view column 1 is field 0.
    const QVariant value = rowAt(row)->value(column - m_leading);
    const auto pattern = m_patterns.constFind(column);
    if (pattern != m_patterns.constEnd() && !value.isNull())
        return report::Format(value, *pattern);
    return picklist::cellText(value);
}

// Patterns outlive setRows and setCursor, unlike edits. No change signal is sent here.
void RecordsetModel::setColumnPattern(int column, const QString& pattern)
{
    m_patterns.insert(column, pattern);
}

void RecordsetModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < m_leading || column >= columnCount())
        return;
    m_edited.insert({row, column}, text);
    emit dataChanged(index(row, column), index(row, column));
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (m_fromCursor)
        return int(m_fetched.size());
    return !m_rows.IsOpen() ? 0 : m_rows.RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || (!m_fromCursor && !m_rows.IsOpen()))
        return 0;
    return fieldCount() + m_leading;
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return text(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section < m_headers.size())
        return m_headers[section];
    if (orientation == Qt::Horizontal)
        return section >= m_leading && section < columnCount() ? fieldName(section - m_leading) : QVariant();
    return section + 1;
}
