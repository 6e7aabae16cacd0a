#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "platform/db/backend.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace db {

// The login connection: the one connection every window uses. Copies share the same open
// connection. Every method raises db::Error on failure (a closed connection included).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<Backend> backend)
        : m_backend(std::move(backend))
    { }

    bool IsOpen() const { return m_backend && m_backend->isOpen(); }
    void Close();

    // SQL text with `?` for each value, bound in order: Execute("select * from Billing..tbX
    // where IDNum = ?", {idNum}). A text that begins with EXEC runs the procedure it names.
    Recordset Execute(const QString& sql, const Params& params = {});
    // A stored procedure with positional arguments: Call("Billing..SP_Billing_UserLogin", {...}).
    Recordset Call(const QString& procedure, const Params& args = {});
    // The same with the result's rows handed to `rows` one by one as they come, for a result
    // too long to hold twice.
    void Call(const QString& procedure, const Params& args, RowSink& rows);
    // A procedure whose only argument is one output parameter of variable-length text
    // (`name` such as "@HospNum", `size` characters); returns its value (Null when none).
    QVariant CallOutput(const QString& procedure, const QString& name, int size);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    int CommandTimeout() const;
    void setCommandTimeout(int seconds);
    QString ConnectionString() const;

    Backend& backend() const;
    std::shared_ptr<Backend> sharedBackend() const { return m_backend; }

private:
    std::shared_ptr<Backend> m_backend;
};

enum class CommandType { Text, StoredProcedure };

// The ADO command subset: a text or procedure with named parameters, some of them output.
class Command {
public:
    explicit Command(Connection connection)
        : m_connection(std::move(connection))
    { }

    void setCommandText(const QString& text) { m_text = text; }
    void setCommandType(CommandType type) { m_type = type; }
    void appendParameter(const QString& name, Direction direction, int size, const QVariant& value = {});
    QVariant parameterValue(const QString& name) const;  // case-insensitive; raises when absent
    Recordset Execute();

private:
    Connection m_connection;
    QString m_text;
    CommandType m_type = CommandType::StoredProcedure;
    QList<ProcParam> m_params;
};

// RAII: BeginTrans now, RollbackTrans unless commit() was called. Begun while the connection
// already holds a transaction, it joins that one: its writes commit or roll back with the outer
// transaction, whose owner sees the error that stopped them; a joined one that ends without its
// commit leaves the outer one able only to roll back (its CommitTrans undoes everything and
// raises kSavedInPart).
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_connection;
    bool m_joined = false;
    bool m_done = false;
};

}  // namespace db
