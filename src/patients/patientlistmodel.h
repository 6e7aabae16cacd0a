#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/recordset.h"

class QTreeView;

namespace patients {

// The rows of the patient search window's list, held as one block of text with the start of each
// cell, so that a search of a hundred thousand admissions costs a few bytes a cell and no widget
// per cell; the view asks only for the cells it shows. Sorting reorders an index of the rows.
class PatientListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString header;
        QString field;  // of the load procedure's result
    };
    explicit PatientListModel(QVector<Column> columns, QObject* parent = nullptr);

    // Replaces every row with those of `rows` (from its first row), the cells as Field::toString
    // gives them; `progress` (optional) is told how many rows are in, now and then. `inIcon` and
    // `outIcon` picture the rows whose PatientType is "IN" exactly and every other row. The first
    // screen's rows come in first: `firstScreen` (optional) is called when they are there, so that
    // the list can show them while the rest come in.
    void load(const db::Recordset& rows, const QIcon& inIcon, const QIcon& outIcon,
              const std::function<void(int)>& progress = {}, const std::function<void()>& firstScreen = {});

    // The same filled from a procedure's rows as they are stepped (db::Connection::Call with a
    // sink), so that the result is never held whole beside the list. The rows replace the list's
    // when their columns arrive; finish() ends the load (an empty list when no result came);
    // stop(), or the end of the filler, ends it keeping what came, the old rows when nothing did.
    class Filler : public db::RowSink {
    public:
        Filler(PatientListModel& model, const QIcon& inIcon, const QIcon& outIcon,
               std::function<void(int)> progress = {}, std::function<void()> firstScreen = {});
        ~Filler() override;
        void columns(const QStringList& names) override;
        void row(const db::Row& values) override;
        void finish();
        void stop();
        int count() const { return m_count; }

    private:
        PatientListModel& m_model;
        std::function<void(int)> m_progress;
        std::function<void()> m_firstScreen;
        std::vector<int> m_fields;
        int m_typeField = -1;
        int m_count = 0;
        bool m_resetting = false;
        bool m_finished = false;
    };
    void clear();

    // Sorts by the text of `column` (0-based), stable, as the list's own sort of item texts does.
    void sortBy(int column, Qt::SortOrder order);
    // The header picture of each column (an empty icon shows none).
    void setHeaderIcon(int column, const QIcon& icon);
    void clearHeaderIcons();

    QString text(int row, int column) const;  // row as shown, after sorting
    // Changes one cell of a shown row (an account changed after the search, say).
    void setText(int row, int column, const QString& text);
    // The texts of a column that `width` (a cheap estimate of a text's width) finds widest, at
    // most `count`, widest first; `widest` is the largest estimate over every row. For fitting a
    // column without shaping every cell.
    QStringList widestTexts(int column, int count, const std::function<int(QStringView)>& width, int& widest) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringView cell(int storedRow, int column) const;
    std::vector<int> sortedOrder(int column, Qt::SortOrder order) const;  // stored rows, as shown after the sort
    void appendRow(const db::Row& row, const std::vector<int>& fields, int typeField);

    QVector<Column> m_columns;
    QVector<QIcon> m_headerIcons;
    QString m_text;                                 // every cell, one after another
    std::vector<quint32> m_starts;                  // per stored row, columns + 1 offsets into m_text
    std::vector<bool> m_inPatient;                  // per stored row
    std::vector<int> m_order;                       // shown row -> stored row
    std::unordered_map<size_t, QString> m_changed;  // cells changed after the load, by cell offset
    QIcon m_inIcon;
    QIcon m_outIcon;
};

// Sets each column of `view` (which shows `model`) to the widest of `least` (pixels), its header
// and its texts, so that nothing is cut. Every cell is estimated from its characters' widths and
// only the widest few are shaped: shaping every cell of a long list would keep the clerk waiting.
void fitColumns(QTreeView& view, const PatientListModel& model, const QVector<int>& least);

}  // namespace patients
