#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPair>
#include <QStringList>

#include "platform/db/recordset.h"

// The rows of a recordset shown in a read-only grid, all the fields in the order the procedure
// gives them and headed by their names, each cell as a list shows it (amounts "#,##0.00", dates
// "mm/dd/yyyy", Null blank): one model over the recordset, not an item per cell.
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

private:
    db::Recordset m_rows;
    int m_leading = 0;
    QStringList m_headers;
    QHash<QPair<int, int>, QString> m_edited;
    QHash<int, QString> m_patterns;
};
