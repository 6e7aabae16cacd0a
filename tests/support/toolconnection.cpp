/*
 * Builds a second connection whose backend forwards to the current backend of the first, so both
 * share one handle and one transaction. Statement texts sent to an embedded backend run with
 * SQLite's forms switched on; procedure calls, transactions and timeouts pass straight through.
 * The wrapper keeps just a reference, so the connection under it has to stay at the same address.
 */
#include "toolconnection.h"

#include <memory>

#include "platform/db/embeddedbackend.h"

namespace testsupport {

namespace {

// Passes everything to whatever backend the connection under it holds at the time (a test may
// reopen it), with SQLite's forms accepted for the length of each text only.
class ToolBackend : public db::Backend {
public:
    explicit ToolBackend(db::Connection& under)
        : m_under(under)
    { }

    QString kind() const override { return inner().kind(); }
    bool isOpen() const override { return m_under.IsOpen(); }
    // Closes the shared backend, so the connection under it is closed too.
    void close() override { inner().close(); }
    db::Recordset execute(const QString& sql, const db::Params& params) override
    {
        auto* embedded = dynamic_cast<db::EmbeddedBackend*>(&inner());
        if (!embedded)
            return inner().execute(sql, params);
        // The switch is undone in a destructor so that a text that throws does not leave SQLite's
        // forms accepted for the code under test. The braces of execute() bound it to this one
        // statement.
        struct Accepting {
            explicit Accepting(db::EmbeddedBackend& backend)
                : backend(backend)
            {
                backend.setSqliteFormsAccepted(true);
            }
            ~Accepting() { backend.setSqliteFormsAccepted(false); }
            db::EmbeddedBackend& backend;
        } accepting(*embedded);
        return embedded->execute(sql, params);
    }
    db::Recordset callProcedure(const QString& name, QList<db::ProcParam>& params) override
    {
        return inner().callProcedure(name, params);
    }
    void callProcedure(const QString& name, QList<db::ProcParam>& params, db::RowSink& sink) override
    {
        inner().callProcedure(name, params, sink);
    }
    void beginTransaction() override { inner().beginTransaction(); }
    void commitTransaction() override { inner().commitTransaction(); }
    void rollbackTransaction() override { inner().rollbackTransaction(); }
    bool inTransaction() const override { return inner().inTransaction(); }
    int commandTimeout() const override { return inner().commandTimeout(); }
    void setCommandTimeout(int seconds) override { inner().setCommandTimeout(seconds); }
    QString connectionString() const override { return inner().connectionString(); }

private:
    db::Backend& inner() const { return m_under.backend(); }
    db::Connection& m_under;
};

}  // namespace

db::Connection toolConnection(db::Connection& under)
{
    return db::Connection(std::make_shared<ToolBackend>(under));
}

}  // namespace testsupport
