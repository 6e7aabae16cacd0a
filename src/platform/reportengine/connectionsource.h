#pragma once

#include "platform/db/connection.h"
#include "platform/reportengine/datasource.h"

namespace report {

// Runs a layout's query on a database connection (the login connection in the program): an SQL
// text through Execute with its values bound, a procedure through Call with its arguments.
// Raises the connection's db::Error as it comes.
class ConnectionDataSource : public DataSource {
public:
    explicit ConnectionDataSource(db::Connection connection)
        : m_connection(std::move(connection))
    { }
    RowSet fetch(const Query& query) override;

private:
    db::Connection m_connection;
};

}  // namespace report
