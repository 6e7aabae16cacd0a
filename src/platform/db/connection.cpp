/*
 * Passes the calls of a Connection on to the backend that its copies share, and builds Command and
 * Transaction on top of it. Most calls go through backend(), which raises when the connection is
 * closed. The backend also carries the rollback-only mark, so a joined Transaction that ends
 * unfinished can set it and the owner's CommitTrans finds it, even through another copy.
 */
#include "platform/db/connection.h"

#include "platform/db/error.h"

namespace db {

// Checked at each use rather than once, because another copy of the connection may have closed the
// shared backend in between.
Backend& Connection::backend() const
{
    if (!m_backend || !m_backend->isOpen())
        raiseObjectClosed();
    return *m_backend;
}

// Closes the connection for all its copies. Without a backend it does nothing, where the other
// calls raise.
void Connection::Close()
{
    if (m_backend)
        m_backend->close();
}

Recordset Connection::Execute(const QString& sql, const Params& params)
{
    return backend().execute(sql, params);
}

namespace {
// Names stay empty and sizes 0, since input arguments go by position.
QList<ProcParam> inputsOf(const Params& args)
{
    QList<ProcParam> params;
    params.reserve(args.size());
    for (const QVariant& v : args)
        params.append(ProcParam{QString(), v, Direction::Input, 0});
    return params;
}
}  // namespace

Recordset Connection::Call(const QString& procedure, const Params& args)
{
    QList<ProcParam> params = inputsOf(args);
    return backend().callProcedure(procedure, params);
}

void Connection::Call(const QString& procedure, const Params& args, RowSink& rows)
{
    QList<ProcParam> params = inputsOf(args);
    backend().callProcedure(procedure, params, rows);
}

QVariant Connection::CallOutput(const QString& procedure, const QString& name, int size)
{
    Command command(*this);
    command.setCommandText(procedure);
    command.setCommandType(CommandType::StoredProcedure);
    command.appendParameter(name, Direction::Output, size, QString());
    // The backend writes the output value into the command's own parameter list, where
    // parameterValue then finds it by name.
    command.Execute();
    return command.parameterValue(name);
}

void Connection::BeginTrans()
{
    backend().beginTransaction();
    // Cleared only after the begin succeeded: a begin refused because a transaction is already
    // open must not wipe that transaction's mark.
    backend().setRollbackOnly(false);
}
void Connection::CommitTrans()
{
    Backend& b = backend();
    // The mark counts only while a transaction is open; otherwise the backend itself answers the
    // commit.
    if (b.rollbackOnly() && b.inTransaction()) {
        // Part of the work failed or was left unfinished inside it: committing the rest would
        // save a document only in part.
        b.setRollbackOnly(false);
        b.rollbackTransaction();
        throw Error(QString::fromLatin1(kSavedInPart));
    }
    b.commitTransaction();
}
void Connection::RollbackTrans()
{
    backend().setRollbackOnly(false);
    backend().rollbackTransaction();
}
// A closed connection gives false instead of raising, so a Transaction on it goes on to BeginTrans
// and raises there.
bool Connection::InTransaction() const
{
    return m_backend && m_backend->isOpen() && m_backend->inTransaction();
}
int Connection::CommandTimeout() const
{
    return backend().commandTimeout();
}
void Connection::setCommandTimeout(int seconds)
{
    backend().setCommandTimeout(seconds);
}
QString Connection::ConnectionString() const
{
    return backend().connectionString();
}

// ---- Command --------------------------------------------------------------------------------

void Command::appendParameter(const QString& name, Direction direction, int size, const QVariant& value)
{
    m_params.append(ProcParam{name, value, direction, size});
}

QVariant Command::parameterValue(const QString& name) const
{
    for (const ProcParam& p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value;
    throw Error(
        QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."), name);
}

Recordset Command::Execute()
{
    // A text takes only the values, in the order they were appended; names and directions play no
    // part, and no output value comes back.
    if (m_type == CommandType::Text) {
        Params values;
        for (const ProcParam& p : m_params)
            values.append(p.value);
        return m_connection.Execute(m_text, values);
    }
    return m_connection.backend().callProcedure(m_text, m_params);
}

// ---- Transaction ----------------------------------------------------------------------------

Transaction::Transaction(Connection& connection)
    : m_connection(connection)
    , m_joined(connection.InTransaction())
{
    if (!m_joined)
        m_connection.BeginTrans();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_joined) {
        // Ended by an error, or left without a commit: the outer transaction must not commit
        // what this unit wrote before it stopped, even if its owner goes on.
        if (m_connection.IsOpen())
            m_connection.backend().setRollbackOnly(true);
        return;
    }
    // An exception that left a destructor would end the program, so a failed rollback stops here.
    try {
        m_connection.RollbackTrans();
    } catch (const Error&) {
        // The connection is gone; nothing was committed.
    }
}

void Transaction::commit()
{
    if (!m_joined)
        m_connection.CommitTrans();
    // Reached only when the commit did not raise; after a failed one the destructor still tries to
    // roll back.
    m_done = true;
}

}  // namespace db
