#pragma once

// A connection that records every statement the program gives it, and can be made to fail one:
// what a window or module sent, in order, and what a failed save left behind.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

#include "platform/db/backend.h"

namespace testsupport {

// One statement the program sent: "BEGIN", "COMMIT", "ROLLBACK", a procedure's name as called
// ("Billing..sp_ORVA_SaveZoning") or an SQL text, with its values in order.
struct Statement {
    QString text;
    QVariantList values;
    bool isProcedure = false;

    bool isRead() const;  // an SQL text that starts with SELECT
    // "name(value, value, …)" with NULL for a Null value, for a readable comparison.
    QString call() const;
};

// A backend that passes everything to the embedded database and keeps what it was given.
class RecordingBackend : public db::Backend {
public:
    explicit RecordingBackend(std::shared_ptr<db::Backend> inner)
        : m_inner(std::move(inner))
    { }

    QList<Statement> statements;
    // The next statement whose text contains part (any letter case) raises db::Error with
    // description, instead of running.
    void failOn(const QString& part, const QString& description = QStringLiteral("The statement failed on purpose."));

    QString kind() const override { return m_inner->kind(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    void close() override { m_inner->close(); }
    db::Recordset execute(const QString& sql, const db::Params& params) override;
    db::Recordset callProcedure(const QString& name, QList<db::ProcParam>& params) override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    bool inTransaction() const override { return m_inner->inTransaction(); }
    int commandTimeout() const override { return m_inner->commandTimeout(); }
    void setCommandTimeout(int seconds) override { m_inner->setCommandTimeout(seconds); }
    QString connectionString() const override { return m_inner->connectionString(); }

private:
    void record(Statement statement);
    std::shared_ptr<db::Backend> m_inner;
    QString m_failOn, m_failure;
};

// The writes among statements (no SELECT), as call() texts.
QStringList writesOf(const QList<Statement>& statements);

// The check every window's save gets: the statement containing failOn is made to fail, then
// save (which clicks the window's save and answers its message) runs. It passes when the writes
// the save sent begin with "BEGIN" and end with "ROLLBACK", none is "COMMIT", and window is still
// loaded (not closed) afterwards. On failure it says why in *why.
bool failedSaveRollsBack(RecordingBackend& recorder, const QString& failOn, QWidget* window,
                         const std::function<void()>& save, QString* why = nullptr);

}  // namespace testsupport
