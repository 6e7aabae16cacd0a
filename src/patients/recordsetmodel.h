#pragma once

#include <QAbstractTableModel>

#include "platform/db/recordset.h"

namespace patients {

// The rows of a search shown in a read-only grid, all the fields in the order the procedure gives
// them and headed by their names: one model over the recordset, not an item per cell.
class RecordsetModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows rows in place of what the model held.
    void setRows(db::Recordset rows);
    const db::Recordset& rows() const { return m_rows; }
    // The shown text of a cell ("" outside the rows).
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    db::Recordset m_rows;
};

} // namespace patients
