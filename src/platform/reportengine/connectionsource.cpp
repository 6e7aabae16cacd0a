/*
 * Runs a layout's query as one call on the database connection and returns the column names and
 * rows; a recordset that is not open gives an empty RowSet.
 */
#include "platform/reportengine/connectionsource.h"

namespace report {

RowSet ConnectionDataSource::fetch(const Query& query)
{
    const db::Recordset rs = query.kind == Query::Kind::Procedure ? m_connection.Call(query.text, query.params)
                                                                  : m_connection.Execute(query.text, query.params);
    RowSet rows;
    if (!rs.IsOpen())
        return rows;
    rows.columns = rs.FieldNames();
    rows.rows = rs.GetRows();
    return rows;
}

}  // namespace report
