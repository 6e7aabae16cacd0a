#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/db/recordset.h"

namespace db {

using Params = QVariantList;

// Takes a result's rows one at a time as the engine steps them, so that a long result is never
// held whole beside what the caller builds of it.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void columns(const QStringList& names) = 0;  // once, before the first row
    virtual void row(const Row& values) = 0;             // `values` last only for the call
};

enum class Direction { Input, Output, InputOutput };

// One argument of a procedure call. Input arguments are positional; an output argument is named
// ("@IdNum") and sized as the procedure declares it.
struct ProcParam {
    QString name;
    QVariant value;
    Direction direction = Direction::Input;
    int size = 0;
};

// What a database engine gives the connection. Every value travels bound; a backend never
// splices a value into a statement's text. Every failure raises db::Error.
class Backend {
public:
    virtual ~Backend() = default;

    virtual QString kind() const = 0;  // "embedded" or "odbc"
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // Runs one SQL text with `?` placeholders bound in order. Returns the rows of the statement,
    // or a recordset without columns (with RecordsAffected) when it returns none.
    virtual Recordset execute(const QString& sql, const Params& params) = 0;
    // Runs a stored procedure. Output parameters get their values in `params`.
    virtual Recordset callProcedure(const QString& name, QList<ProcParam>& params) = 0;
    // The same with the rows of its result handed to `sink` as they come (none when it returns
    // no rows); only input parameters.
    virtual void callProcedure(const QString& name, QList<ProcParam>& params, RowSink& sink)
    {
        feed(callProcedure(name, params), sink);
    }

    virtual void beginTransaction() = 0;  // a second begin while one is open is an error
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    virtual bool inTransaction() const = 0;

    virtual int commandTimeout() const = 0;  // seconds; 0 waits without limit
    virtual void setCommandTimeout(int seconds) = 0;

    // How to reach the same database again; never holds a password.
    virtual QString connectionString() const = 0;

    // Set when a unit of work that joined the open transaction ended unfinished: that transaction
    // may then only be rolled back (see db::Transaction). Cleared when a transaction begins or ends.
    void setRollbackOnly(bool value) { m_rollbackOnly = value; }
    bool rollbackOnly() const { return m_rollbackOnly; }

protected:
    // Hands a result already read whole to `sink`.
    static void feed(const Recordset& rows, RowSink& sink)
    {
        if (!rows.IsOpen() || rows.FieldCount() == 0)
            return;
        sink.columns(rows.FieldNames());
        for (int r = 0; r < rows.RecordCount(); ++r)
            sink.row(rows.row(r));
    }

private:
    bool m_rollbackOnly = false;
};

}  // namespace db
