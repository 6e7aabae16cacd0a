/*
 * Wraps a database connection so that a test can read back what was sent through it and make one
 * statement fail. Statements are stored by record() before they reach the inner backend, and a
 * match with the armed text throws there, so the inner backend doesn't see that statement.
 * failedSaveRollsBack() builds on this: it arms a failure, runs a save and judges the writes left
 * in the list.
 */
#include "recordingbackend.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/db/error.h"

namespace testsupport {

namespace {

QString shown(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

}  // namespace

bool Statement::isRead() const
{
    // A procedure counts as a write even if it just selects, and so does an SQL text opening with
    // another word, such as WITH.
    return !isProcedure && text.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

QString Statement::call() const
{
    // "BEGIN" stays "BEGIN", which the comparisons in failedSaveRollsBack() rely on; a procedure
    // without values still becomes "name()".
    if (!isProcedure && values.isEmpty())
        return text;
    QStringList shownValues;
    for (const QVariant& value : values)
        shownValues << shown(value);
    return text + QLatin1Char('(') + shownValues.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void RecordingBackend::failOn(const QString& part, const QString& description)
{
    m_failOn = part;
    m_failure = description;
}

void RecordingBackend::record(Statement statement)
{
    const bool fail = !m_failOn.isEmpty() && statement.text.contains(m_failOn, Qt::CaseInsensitive);
    statements << statement;
    if (fail) {
        // Disarmed before the throw, so one failOn() fails one statement and later ones run.
        m_failOn.clear();
        throw db::Error(m_failure, QStringLiteral("test"));
    }
}

db::Recordset RecordingBackend::execute(const QString& sql, const db::Params& params)
{
    record({sql, params, false});
    return m_inner->execute(sql, params);
}

db::Recordset RecordingBackend::callProcedure(const QString& name, QList<db::ProcParam>& params)
{
    // Copied before the call, since params goes on by non-const reference and may come back
    // changed.
    QVariantList values;
    for (const db::ProcParam& param : params)
        values << param.value;
    record({name, values, true});
    return m_inner->callProcedure(name, params);
}

void RecordingBackend::beginTransaction()
{
    record({QStringLiteral("BEGIN"), {}, false});
    m_inner->beginTransaction();
}

void RecordingBackend::commitTransaction()
{
    record({QStringLiteral("COMMIT"), {}, false});
    m_inner->commitTransaction();
}

void RecordingBackend::rollbackTransaction()
{
    // Bypasses record(), so an armed failure can't hit the rollback itself.
    statements << Statement{QStringLiteral("ROLLBACK"), {}, false};
    m_inner->rollbackTransaction();
}

QStringList writesOf(const QList<Statement>& statements)
{
    QStringList writes;
    for (const Statement& statement : statements)
        if (!statement.isRead())
            writes << statement.call();
    return writes;
}

bool failedSaveRollsBack(RecordingBackend& recorder, const QString& failOn, QWidget* window,
                         const std::function<void()>& save, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    QPointer<QWidget> watched(window);
    recorder.statements.clear();
    recorder.failOn(failOn);
    save();
    // A closed window of the registry is deleted later: let it go before looking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList writes = writesOf(recorder.statements);
    if (writes.isEmpty() || writes.first() != QLatin1String("BEGIN"))
        return fail(QStringLiteral("the save opened no transaction: ") + writes.join(QStringLiteral(" | ")));
    if (writes.last() != QLatin1String("ROLLBACK"))
        return fail(QStringLiteral("the failed save was not rolled back: ") + writes.join(QStringLiteral(" | ")));
    // Catches a save that committed one transaction and rolled back a later one: BEGIN, COMMIT,
    // BEGIN, ROLLBACK passes both checks above.
    if (writes.contains(QStringLiteral("COMMIT")))
        return fail(QStringLiteral("the failed save committed: ") + writes.join(QStringLiteral(" | ")));
    if (!watched || !watched->isVisible())
        return fail(QStringLiteral("the window closed after a failed save"));
    return true;
}

}  // namespace testsupport
