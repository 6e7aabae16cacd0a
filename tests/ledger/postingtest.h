#pragma once

// What the posting windows' tests share: the values a statement carried, readable.

#include <QMetaType>
#include <QStringList>

#include "platform/db/currency.h"
#include "recordingbackend.h"

namespace postingtest {

// The values of the statement as texts, an amount as "#" and its plain two-decimal text.
inline QStringList valuesOf(const testsupport::Statement& statement)
{
    QStringList values;
    for (const QVariant& value : statement.values) {
        if (value.metaType() == QMetaType::fromType<db::Currency>())
            values << QStringLiteral("#") + value.value<db::Currency>().toPlain();
        else
            values << value.toString();
    }
    return values;
}

// The values of every call of procedure among statements, in order.
inline QList<QStringList> callsOf(const QList<testsupport::Statement>& statements, const QString& procedure)
{
    QList<QStringList> calls;
    for (const testsupport::Statement& statement : statements)
        if (statement.text == procedure)
            calls << valuesOf(statement);
    return calls;
}

}  // namespace postingtest
