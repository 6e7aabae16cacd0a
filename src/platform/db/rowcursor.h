#pragma once

#include <QStringList>
#include <QVector>

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace db {

// The rows of a result read a page at a time, as a list is scrolled down to them: a list of every
// remittance shows its first rows without the rest being read. A cursor holds no lock and never
// keeps its connection, or another workstation, from writing.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual const QStringList& columns() const = 0;
    // Appends up to `count` further rows to `rows`; false once the result has no more.
    virtual bool fetch(int count, QVector<Row>& rows) = 0;
};

// A cursor over rows already read whole.
class ReadCursor : public RowCursor {
public:
    explicit ReadCursor(Recordset rows);
    const QStringList& columns() const override { return m_columns; }
    bool fetch(int count, QVector<Row>& rows) override;

private:
    Recordset m_rows;
    QStringList m_columns;
    int m_next = 0;
};

// A read-only procedure's rows (input arguments only) as a cursor. The embedded folder reads them
// as they are asked for, on a reading handle of its own, from the folder as it stood when the
// first was read; inside a transaction (whose own writes the list must show), and on the
// server's connection, the rows are read whole first. Raises db::Error as Call does.
std::unique_ptr<RowCursor> OpenCursor(Connection& connection, const QString& procedure, const Params& args = {});

}  // namespace db
