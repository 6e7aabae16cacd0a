#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

#include "platform/db/currency.h"

namespace db {

using Row = QVector<QVariant>;

// One field of the current row. A Null field is a QVariant that isNull(); each reader says how
// a Null reads, and the require… readers raise "Invalid use of Null" as the platform does.
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value)
        : m_name(std::move(name))
        , m_value(std::move(value))
    { }

    const QString& Name() const { return m_name; }
    const QVariant& Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }

    QString toString() const;   // Null reads as ""; dates as "mm/dd/yyyy[ hh:mm:ss]"
    qint64 toLongLong() const;  // Null or non-numeric reads as 0
    int toInt() const { return int(toLongLong()); }
    double toDouble() const;       // Null reads as 0
    bool toBool() const;           // Null reads as false; text "1", "Y", "T", "TRUE", "YES" as true
    Currency toCurrency() const;   // Null reads as 0
    QDate toDate() const;          // Null reads as an invalid date
    QDateTime toDateTime() const;  // Null reads as an invalid date-time

    QString requireString() const;  // Null raises db::Error(kInvalidUseOfNull)
    bool requireBool() const;
    double requireDouble() const;

private:
    QString m_name;
    QVariant m_value;
};

// The rows of one result, read into memory (a client-side, static cursor), with a current row.
// Copies share the rows; Clone() gives an independent cursor over the same rows.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QVector<Row> rows, qint64 recordsAffected = -1);

    bool IsOpen() const { return m_data != nullptr; }
    void Close();

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int AbsolutePosition() const { return m_pos; }  // 0-based index of the current row
    void setAbsolutePosition(int index);

    int RecordCount() const;
    int FieldCount() const;
    QString FieldName(int index) const;
    QStringList FieldNames() const;
    bool HasField(const QString& name) const;
    int FieldIndex(const QString& name) const;  // -1 when absent; case-insensitive

    // The field of the current row by name (case-insensitive) or by ordinal. Raises db::Error
    // when there is no current row or no such field.
    Field Fields(const QString& name) const;
    Field Fields(int index) const;
    Field operator[](const QString& name) const { return Fields(name); }

    // Every row, from the first, as rows of values.
    QVector<Row> GetRows() const;
    const Row& row(int index) const;
    Recordset Clone() const;

    // Rows changed by a statement that returned no rows; -1 when not known.
    qint64 RecordsAffected() const { return m_recordsAffected; }

private:
    struct Data {
        QStringList columns;
        QVector<Row> rows;
    };
    void requireOpen() const;
    std::shared_ptr<const Data> m_data;
    int m_pos = 0;
    qint64 m_recordsAffected = -1;
};

}  // namespace db
