#include "platform/db/dates.h"

#include <QRegularExpression>

#include "platform/db/tsql.h"

namespace db {

QString dateText(const QDate& date, const QString& whenNone)
{
    return date.isValid() ? date.toString(QLatin1String(kDateForm)) : whenNone;
}

int fullYear(int year, int digitsWritten)
{
    if (digitsWritten > 2 || year < 0 || year > 99)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

QDateTime readDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // Digits alone are a number, not a date, whatever the server makes of them.
    static const QRegularExpression digitsOnly(QStringLiteral(R"(^\d+$)"));
    if (t.isEmpty() || digitsOnly.match(t).hasMatch())
        return {};
    if (const auto value = tsql::parseDateTime(t))
        return QDateTime(value->date, QTime::fromMSecsSinceStartOfDay(value->msecs));
    // Month and day alone, as typed into a date cell, are this year's.
    static const QRegularExpression monthDay(QStringLiteral(R"(^(\d{1,2})([-/.])(\d{1,2})$)"));
    const QRegularExpressionMatch m = monthDay.match(t);
    if (!m.hasMatch())
        return {};
    const QDate date(QDate::currentDate().year(), m.captured(1).toInt(), m.captured(3).toInt());
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QDate readDate(const QString& text)
{
    return readDateTime(text).date();
}

}  // namespace db
