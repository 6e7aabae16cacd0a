#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "platform/db/recordset.h"

namespace transmittals {

// The two patient lists of the transmittal window: a hidden fixed column 0, then the patient
// name, admission number, discharge date, amount (as the list shows it), company and class. In
// its empty layout a list has its six headings over one blank row; filled by a search, it is
// headed by the result's field names.
class PatientRows : public QAbstractTableModel {
public:
    static constexpr int kColumns = 7;
    enum Column { kName = 1, kIDNum = 2, kDischarge = 3, kAmount = 4, kCompany = 5, kClass = 6 };

    explicit PatientRows(QObject* parent = nullptr)
        : QAbstractTableModel(parent)
    { }

    // No headings and no rows: the list before the first search.
    void clearAll();
    // The empty layout.
    void resetLayout();
    // The search's rows, the amount in the list's number format.
    void fill(const db::Recordset& rows);

    // A row with an admission number.
    bool isPatientRow(int row) const;
    // Moves the row to target (Algorithm of "Add >" and "< Remove"): false when it is no patient
    // row. The target's blank row takes it, else a new last row; a source left without a patient
    // row gets its empty layout.
    bool moveRowTo(int row, PatientRows& target);
    // Every patient row moved to target.
    void moveAllTo(PatientRows& target);

    const QList<QStringList>& rowsShown() const { return m_rows; }
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};

}  // namespace transmittals
