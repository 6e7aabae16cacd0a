/*
 * Keeps one list of patients as a table of text for a Qt view and moves rows between two such
 * lists. Each row has a blank column 0 and its data in columns 1 to 6, and a row without an
 * admission number counts as blank. A search result comes in through fill, the move methods hand
 * rows on to another list, and the view reads cells and headings back. Changes run between the
 * model's begin and end calls or are followed by dataChanged, so that views stay in step.
 */
#include "transmittals/transmittalrows.h"

#include "platform/db/dates.h"
#include "startup/modorva.h"

namespace transmittals {

namespace {

const QStringList kHeadings{QString(),
                            QStringLiteral("Patient Name"),
                            QStringLiteral("Adm #"),
                            QStringLiteral("Disch. Date"),
                            QStringLiteral("Amount"),
                            QStringLiteral("Company"),
                            QStringLiteral("Class")};

QStringList blankRow()
{
    QStringList row;
    for (int c = 0; c < PatientRows::kColumns; ++c)
        row << QString();
    return row;
}

}  // namespace

void PatientRows::clearAll()
{
    beginResetModel();
    m_headers.clear();
    m_rows.clear();
    endResetModel();
}

void PatientRows::resetLayout()
{
    beginResetModel();
    m_headers = kHeadings;
    m_rows = {blankRow()};
    endResetModel();
}

void PatientRows::fill(const db::Recordset& rows)
{
    beginResetModel();
    m_headers = {QString()};
    m_rows.clear();
    const int fields = rows.FieldCount();
    // Field f goes to column f + 1, so at most six fields are taken. A result with four fields
    // leaves the headings of columns 5 and 6 empty.
    for (int f = 0; f < fields && f < kColumns - 1; ++f)
        m_headers << rows.FieldName(f);
    while (m_headers.size() < kColumns)
        m_headers << QString();
    db::Recordset cursor = rows;
    // An empty result has no first record to move to.
    if (cursor.RecordCount() > 0)
        cursor.MoveFirst();
    for (; !cursor.Eof(); cursor.MoveNext()) {
        QStringList row = blankRow();
        for (int f = 0; f < fields && f < kColumns - 1; ++f) {
            const db::Field field = cursor.Fields(f);
            if (f + 1 == kDischarge)
                row[f + 1] = db::dateText(field.toDate());
            else
                row[f + 1] = field.toString();
        }
        row[kAmount] = ModORVA::FormatAmount(row[kAmount], 2);
        m_rows << row;
    }
    endResetModel();
}

QString PatientRows::cell(int row, int column) const
{
    // QList::value answers an index out of range with an empty entry, so a wrong row or column
    // reads as an empty string.
    return m_rows.value(row).value(column);
}

bool PatientRows::isPatientRow(int row) const
{
    return row >= 0 && row < m_rows.size() && !m_rows[row].value(kIDNum).isEmpty();
}

bool PatientRows::moveRowTo(int row, PatientRows& target)
{
    if (!isPatientRow(row))
        return false;
    if (target.m_headers.isEmpty())
        target.resetLayout();
    // A blank last row is overwritten. Otherwise, also when target has no rows and last is -1, the
    // row is inserted at last + 1.
    const int last = int(target.m_rows.size()) - 1;
    if (last >= 0 && target.m_rows[last].value(kIDNum).isEmpty()) {
        target.m_rows[last] = m_rows[row];
        emit target.dataChanged(target.index(last, 0), target.index(last, kColumns - 1));
    } else {
        target.beginInsertRows({}, last + 1, last + 1);
        target.m_rows << m_rows[row];
        target.endInsertRows();
    }
    // The target has its copy by now. A sole row gives way to the empty layout, which also brings
    // back the fixed headings after a search.
    if (m_rows.size() == 1) {
        resetLayout();
    } else {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    return true;
}

void PatientRows::moveAllTo(PatientRows& target)
{
    // As many moves of the first row, in one insertion and one removal: each view is told once.
    int count = 0;
    // Counts the unbroken run of patient rows from the top; a row without an admission number ends
    // it.
    while (isPatientRow(count))
        ++count;
    if (count == 0)
        return;
    if (target.m_headers.isEmpty())
        target.resetLayout();
    int from = 0;
    const int last = int(target.m_rows.size()) - 1;
    if (last >= 0 && target.m_rows[last].value(kIDNum).isEmpty()) {
        target.m_rows[last] = m_rows[0];
        emit target.dataChanged(target.index(last, 0), target.index(last, kColumns - 1));
        from = 1;
    }
    // With three rows to move and one blank row in target, the first has filled the blank: from is
    // 1, at is 1, and rows 1 to 2 are inserted.
    if (from < count) {
        const int at = int(target.m_rows.size());
        target.beginInsertRows({}, at, at + count - from - 1);
        target.m_rows.append(m_rows.mid(from, count - from));
        target.endInsertRows();
    }
    if (count == m_rows.size()) {
        resetLayout();
    } else {
        beginRemoveRows({}, 0, count - 1);
        m_rows.remove(0, count);
        endRemoveRows();
    }
}

int PatientRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PatientRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_headers.isEmpty() ? 0 : kColumns;
}

QVariant PatientRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cell(index.row(), index.column());
}

QVariant PatientRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headers.value(section);
}

}  // namespace transmittals
