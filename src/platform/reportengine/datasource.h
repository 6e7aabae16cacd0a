#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace report {

// The rows a layout's query returned.
struct RowSet {
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    int indexOf(const QString& column) const;  // case-insensitive; -1 when absent
};

// One query of a layout, ready to run: an SQL text with a `?` for each value, or a procedure
// with its arguments in order. Every value is bound; none is ever part of the text.
struct Query {
    enum class Kind { Sql, Procedure };
    Kind kind = Kind::Sql;
    QString text;
    QVariantList params;
};

// Where a report's rows come from. fetch() raises db::Error (or report::Error) on failure.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual RowSet fetch(const Query& query) = 0;
};

// Rows held in memory, for layouts filled without a database (tests, benchmarks, previews).
// A query gets the rows of the first key its text contains (case-insensitive), else the
// default rows; every query asked is kept in requests().
class MemoryDataSource : public DataSource {
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(RowSet rows)
        : m_default(std::move(rows))
    { }

    void setRows(RowSet rows) { m_default = std::move(rows); }
    void setRows(const QString& key, RowSet rows);
    RowSet fetch(const Query& query) override;
    const QList<Query>& requests() const { return m_requests; }

private:
    RowSet m_default;
    QList<QPair<QString, RowSet>> m_keyed;
    QList<Query> m_requests;
};

// The data source reports use when they are not given one: the program sets it to the login
// connection once the user has logged in.
void setDefaultDataSource(std::shared_ptr<DataSource> source);
std::shared_ptr<DataSource> defaultDataSource();

}  // namespace report
