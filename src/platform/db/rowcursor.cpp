/*
 * Hands out a procedure's rows in pages, using the embedded backend's own cursor when it supplies
 * one and otherwise a ReadCursor over the whole result of Call.
 */
#include "platform/db/rowcursor.h"

#include "platform/db/embeddedbackend.h"

namespace db {

ReadCursor::ReadCursor(Recordset rows)
    : m_rows(std::move(rows))
    , m_columns(m_rows.IsOpen() ? m_rows.FieldNames() : QStringList())
{ }

bool ReadCursor::fetch(int count, QVector<Row>& rows)
{
    const int total = m_rows.IsOpen() && m_rows.FieldCount() > 0 ? m_rows.RecordCount() : 0;
    // With 250 rows and pages of 100, the calls return true, true and false.
    for (; count > 0 && m_next < total; --count)
        rows.append(m_rows.row(m_next++));
    return m_next < total;
}

std::unique_ptr<RowCursor> OpenCursor(Connection& connection, const QString& procedure, const Params& args)
{
    if (auto* embedded = dynamic_cast<EmbeddedBackend*>(&connection.backend()))
        if (auto cursor = embedded->openProcedure(procedure, args))
            return cursor;
    return std::make_unique<ReadCursor>(connection.Call(procedure, args));
}

}  // namespace db
