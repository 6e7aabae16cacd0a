#pragma once

// A connection whose database answers as a test script says, every statement recorded: what a
// data-access member sends, without the hospital's procedures behind it.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

#include "platform/db/backend.h"
#include "platform/db/connection.h"
#include "recordingbackend.h"

namespace dataaccesstest {

using Answer = std::function<db::Recordset(const QString& statement, const QVariantList& values)>;

class ScriptedBackend : public db::Backend {
public:
    explicit ScriptedBackend(Answer answer)
        : m_answer(std::move(answer))
    { }
    QString kind() const override { return QStringLiteral("embedded"); }
    bool isOpen() const override { return true; }
    void close() override { }
    db::Recordset execute(const QString& sql, const db::Params& params) override { return answer(sql, params); }
    db::Recordset callProcedure(const QString& name, QList<db::ProcParam>& params) override
    {
        QVariantList values;
        for (const db::ProcParam& param : params)
            values << param.value;
        return answer(name, values);
    }
    void beginTransaction() override { }
    void commitTransaction() override { }
    void rollbackTransaction() override { }
    bool inTransaction() const override { return false; }
    int commandTimeout() const override { return 0; }
    void setCommandTimeout(int) override { }
    QString connectionString() const override { return {}; }

private:
    db::Recordset answer(const QString& statement, const QVariantList& values)
    {
        return m_answer ? m_answer(statement, values) : db::Recordset(QStringList(), {});
    }
    Answer m_answer;
};

// The recorder and its connection over a scripted database.
struct Scripted {
    explicit Scripted(Answer answer = {})
        : recorder(
            std::make_shared<testsupport::RecordingBackend>(std::make_shared<ScriptedBackend>(std::move(answer))))
        , connection(recorder)
    { }
    // The statements sent, as "name(value, value)".
    QStringList calls() const
    {
        QStringList all;
        for (const testsupport::Statement& statement : recorder->statements)
            all << statement.call();
        return all;
    }
    std::shared_ptr<testsupport::RecordingBackend> recorder;
    db::Connection connection;
};

// A result of one column and the given rows.
inline db::Recordset column(const QString& name, const QVariantList& values)
{
    QVector<db::Row> rows;
    for (const QVariant& value : values)
        rows << db::Row{value};
    return db::Recordset({name}, rows);
}

}  // namespace dataaccesstest
