#pragma once

#include <QAbstractTableModel>
#include <QBasicTimer>
#include <QHash>
#include <QPair>
#include <QStringList>

#include <exception>
#include <memory>

#include "platform/db/recordset.h"
#include "platform/db/rowcursor.h"

// The rows of a recordset shown in a read-only grid, all the fields in the order the procedure
// gives them and headed by their names, each cell as a list shows it (amounts "#,##0.00", dates
// "mm/dd/yyyy", Null blank): one model over the recordset, not an item per cell. Given a cursor
// in place of a recordset, it shows a page of rows at first and the next as the view is
// scrolled down to them (canFetchMore, fetchMore). The rest are read ahead in slices from the
// event loop, the window staying responsive, and the cursor is closed once they are in: a list
// left open half scrolled never holds the folder's read open (its write-ahead log could not be
// reset for any workstation meanwhile).
class RecordsetModel : public QAbstractTableModel {
public:
    // leadingColumn: an empty first column before the fields (a grid's fixed column), so that
    // the fields begin in column 1.
    explicit RecordsetModel(QObject* parent = nullptr, bool leadingColumn = false)
        : QAbstractTableModel(parent)
        , m_leading(leadingColumn ? 1 : 0)
    { }

    // Shows rows in place of what the model held.
    void setRows(db::Recordset rows);
    const db::Recordset& rows() const { return m_rows; }
    // Shows the cursor's rows in place of what the model held, its first page now. Raises
    // db::Error as the cursor does.
    void setCursor(std::unique_ptr<db::RowCursor> cursor);
    // Reads what the cursor has left (before a sort of every row, for one).
    void fetchAll();
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Whether the cursor is still open (rows left to read ahead).
    bool isReading() const { return m_cursor != nullptr; }
    static constexpr int kPageRows = 256;
    // Rows read ahead in one turn of the event loop.
    static constexpr int kSliceRows = 2048;
    // Captions shown in place of the field names (a column without one keeps its field's name).
    void setHeaders(QStringList headers);
    // The shown text of a cell ("" outside the rows).
    QString text(int row, int column) const;
    // Shows text in a cell in place of the field's value (an edit saved through a procedure,
    // the list not read again); setRows forgets it.
    void setText(int row, int column, const QString& text);
    // Shows a column's values in a Format pattern ("###,###,##0.00") in place of their own text.
    void setColumnPattern(int column, const QString& pattern);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Shows up to count further rows (every one at the int's maximum): those read ahead, then the
    // cursor's. Raises the cursor's fault once the rows before it are shown.
    void appendFromCursor(int count);
    // Reads up to count rows of the cursor into those read ahead, and drops the cursor once it
    // has no more or fails (a fault kept for the view to reach).
    void readAhead(int count);
    void closeCursor();
    const db::Row* rowAt(int row) const;
    int fieldCount() const;
    QString fieldName(int index) const;

    db::Recordset m_rows;
    // The cursor's rows read so far, and the cursor while it has more.
    std::unique_ptr<db::RowCursor> m_cursor;
    bool m_fromCursor = false;
    QStringList m_cursorColumns;
    QVector<db::Row> m_fetched;
    // Rows read but not yet shown, from m_aheadNext on; the cursor's fault after them.
    QVector<db::Row> m_ahead;
    qsizetype m_aheadNext = 0;
    std::exception_ptr m_fault;
    QBasicTimer m_reading;
    int m_leading = 0;
    QStringList m_headers;
    QHash<QPair<int, int>, QString> m_edited;
    QHash<int, QString> m_patterns;
};
