#include "common/recordsetmodel.h"

#include "common/picklistdialog.h"
#include "platform/reportengine/formatfunction.h"

void RecordsetModel::setRows(db::Recordset rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_edited.clear();
    endResetModel();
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
    const QVariant value = m_rows.row(row).value(column - m_leading);
    const auto pattern = m_patterns.constFind(column);
    if (pattern != m_patterns.constEnd() && !value.isNull())
        return report::Format(value, *pattern);
    return picklist::cellText(value);
}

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
    return parent.isValid() || !m_rows.IsOpen() ? 0 : m_rows.RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rows.IsOpen() ? 0 : m_rows.FieldCount() + m_leading;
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
        return section >= m_leading && section < columnCount() ? m_rows.FieldName(section - m_leading) : QVariant();
    return section + 1;
}
