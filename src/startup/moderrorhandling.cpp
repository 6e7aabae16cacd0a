#include "startup/moderrorhandling.h"

#include <QHash>

#include <exception>

#include "platform/ui/form.h"

namespace modErrorHandling {

namespace {

// The texts of the system's error numbers. None has been needed yet.
const QHash<qint32, QString>& messageTable()
{
    static const QHash<qint32, QString> table;
    return table;
}

}  // namespace

QString GetErrorMessage(qint32 ErrorNumber)
{
    const auto it = messageTable().constFind(ErrorNumber);
    if (it != messageTable().constEnd())
        return *it;
    return QStringLiteral("An unknown error has occurred!");
}

void RaiseError(qint32 ErrorNumber, const QString& Source)
{
    // The sum wraps as the platform's 32-bit error numbers do.
    const qint32 number = qint32(quint32(kObjectErrorBase) + quint32(ErrorNumber));
    throw db::Error(GetErrorMessage(ErrorNumber), Source, number);
}

}  // namespace modErrorHandling
