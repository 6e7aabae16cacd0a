/*
 * Turns loosely typed values into the forms a parameter's type keeps, and those forms into what
 * the database receives. parameterValue switches on the field's type and either returns a
 * converted value or ends in refuse, which throws, so a caller never gets a value of the wrong
 * type. emptyValue sends a layout's default down the same path, and boundValue is meant for values
 * already converted. relocated stands apart and only rewrites the database part of a table's
 * location. Nothing here keeps state between calls.
 */
#include "platform/reportengine/parameters.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

#include "platform/db/currency.h"
#include "platform/db/dates.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/format.h"

namespace report {

namespace {

// Marked noreturn because cases of parameterValue end in it without a return of their own; it must
// go on throwing, or they would run on into the next type's case.
[[noreturn]] void refuse(const ParameterDef& field, const QVariant& value, const QString& layoutFile,
                         const QString& why = {})
{
    // A Null shows as the bare word and a text in quotes, so that an empty text can be told from
    // no value in the message.
    const QString shown = value.isNull() ? QStringLiteral("Null") : QStringLiteral("\"%1\"").arg(value.toString());
    QString text = QStringLiteral("The parameter field {?%1} (%2) of the report \"%3\" refuses the value %4")
                       .arg(field.name, paramTypeName(field.type), layoutFile, shown);
    if (!why.isEmpty())
        text += QStringLiteral(": ") + why;
    throw Error(text);
}

bool isCurrency(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<db::Currency>();
}

}  // namespace

QVariant parameterValue(const ParameterDef& field, const QVariant& value, const QString& layoutFile)
{
    const bool null = !value.isValid() || value.isNull();
    switch (field.type) {
    case ParamType::Text:
        if (null)
            return QString();
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        if (isCurrency(value))
            return value.value<db::Currency>().toString();
        // Doubles get a pattern with up to fourteen optional decimals, so 0.125 keeps its three;
        // the other types pass an empty format.
        if (isDateValue(value) || value.typeId() == QMetaType::Bool || isNumeric(value))
            return formatValue(value,
                               value.typeId() == QMetaType::Double ? QStringLiteral("0.##############") : QString());
        refuse(field, value, layoutFile);

    case ParamType::Number: {
        if (null)
            refuse(field, value, layoutFile, QStringLiteral("a number is required"));
        if (value.typeId() == QMetaType::Bool || isDateValue(value))
            refuse(field, value, layoutFile, QStringLiteral("a number is required"));
        if (isCurrency(value)) {
            const db::Currency c = value.value<db::Currency>();
            // A whole amount becomes an integer, any other a double: 1,500.00 leaves no remainder
            // by kScale and gives 1500, while 2.50 gives 2.5.
            if (c.raw() % db::Currency::kScale == 0)
                return qint64(c.raw() / db::Currency::kScale);
            return c.toDouble();
        }
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            // NaN and the infinities have a number's type but no usable value, so the type check
            // alone is not enough.
            if (!std::isfinite(value.toDouble()))
                refuse(field, value, layoutFile, QStringLiteral("a number is required"));
            return value.toDouble();
        }
        if (isNumeric(value))
            return value.toLongLong();
        const auto c = db::Currency::parse(value.toString());
        if (!c)
            refuse(field, value, layoutFile, QStringLiteral("a number is required"));
        // Calls itself once more with the parsed amount, which then takes the db::Currency branch
        // above, so the text "12.00" and the amount 12 both end as the integer 12.
        return parameterValue(field, QVariant::fromValue(*c), layoutFile);
    }

    case ParamType::Currency: {
        if (null || value.typeId() == QMetaType::Bool || isDateValue(value))
            refuse(field, value, layoutFile, QStringLiteral("an amount is required"));
        if (isCurrency(value))
            return value;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            if (!std::isfinite(value.toDouble()))
                refuse(field, value, layoutFile, QStringLiteral("an amount is required"));
            return QVariant::fromValue(db::Currency::fromDouble(value.toDouble()));
        }
        if (isNumeric(value))
            return QVariant::fromValue(db::Currency::fromUnits(value.toLongLong()));
        const auto c = db::Currency::parse(value.toString());
        if (!c)
            refuse(field, value, layoutFile, QStringLiteral("an amount is required"));
        return QVariant::fromValue(*c);
    }

    case ParamType::Date: {
        if (null)
            refuse(field, value, layoutFile, QStringLiteral("a date is required"));
        // Only texts and date values reach dateTimeOf; a number or a Boolean leaves an invalid
        // QDateTime and is refused below.
        const QDateTime dt = value.typeId() == QMetaType::QString || isDateValue(value) ? dateTimeOf(value)
                                                                                        : QDateTime();
        if (!dt.isValid())
            refuse(field, value, layoutFile, QStringLiteral("a date (mm/dd/yyyy) is required"));
        // Midnight counts as no time of day unless the caller gave a QDateTime: the text
        // "03/05/2024" gives a QDate, but a QDateTime of that midnight stays one.
        if (dt.time() == QTime(0, 0) && value.typeId() != QMetaType::QDateTime)
            return dt.date();
        return dt;
    }

    case ParamType::Boolean: {
        if (null)
            refuse(field, value, layoutFile, QStringLiteral("True or False is required"));
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        if (isCurrency(value))
            return !value.value<db::Currency>().isZero();
        if (isNumeric(value))
            return value.toDouble() != 0;
        if (value.typeId() == QMetaType::QString) {
            // Trimmed and lower-cased first, so " Yes " matches "yes"; a text outside both lists,
            // the empty one included, falls to the refusal.
            const QString t = value.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("y")
                || t == QLatin1String("t") || t == QLatin1String("1"))
                return true;
            if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("n")
                || t == QLatin1String("f") || t == QLatin1String("0"))
                return false;
        }
        refuse(field, value, layoutFile, QStringLiteral("True or False is required"));
    }
    }
    // Reached only when the type holds a number outside the enum, since each case above returns or
    // throws.
    refuse(field, value, layoutFile);
}

QVariant boundValue(ParamType type, const QVariant& value)
{
    if (type != ParamType::Date || !value.isValid() || value.isNull())
        return value;
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QLatin1String(db::kDateForm));
    // A midnight QDateTime is sent as the date alone; 03/05/2024 14:30 becomes "03/05/2024
    // 14:30:00.000".
    const QDateTime dt = value.toDateTime();
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QLatin1String(db::kDateForm));
    return dt.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss.zzz"));
}

QVariant emptyValue(const ParameterDef& field, const QString& layoutFile)
{
    // The default passes the same checks as a given value, so one that does not fit the field's
    // type throws from here.
    if (field.defaultValue.isValid() && !field.defaultValue.isNull())
        return parameterValue(field, field.defaultValue, layoutFile);
    switch (field.type) {
    case ParamType::Text:
        return QString();
    case ParamType::Number:
        return qint64(0);
    case ParamType::Currency:
        return QVariant::fromValue(db::Currency());
    case ParamType::Date:
        return QVariant();
    case ParamType::Boolean:
        return false;
    }
    return {};
}

QString relocated(const QString& location, const QString& database)
{
    // The first dot ends the database's name: in "Patient_Data.dbo.tbMaster" it is at 12, and
    // mid(12) keeps ".dbo.tbMaster" with its dot.
    const qsizetype dot = location.indexOf(QLatin1Char('.'));
    if (dot < 0)
        throw Error(QStringLiteral("The table location \"%1\" names no database (it has no \".\")").arg(location));
    return database + location.mid(dot);
}

}  // namespace report
