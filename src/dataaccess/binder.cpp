/*
 * Converts loosely typed values into the exact form each database statement expects, then sends
 * them. A statement carries a string of marks, one per value; the count is checked first, each
 * value is formed by its mark, and the bound list goes out as an SQL text or a procedure call.
 * Errors in count, mark or number are raised before the database is reached.
 */
#include "dataaccess/binder.h"

#include <QDateTime>

#include "dataaccess/modfunctionsbasic.h"
#include "platform/components/picklist.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "startup/modar.h"
#include "startup/modorva.h"

namespace dataaccess {

namespace {

constexpr int kTypeMismatch = 13;
constexpr int kWrongArguments = 450;
constexpr int kFooterLineLength = 80;

// Text goes through the program's own number reading; other types use Qt's conversion, which gives
// 0 for what it cannot convert.
double numberOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return ModORVA::ToNumber(value.toString().trimmed());
    return value.toDouble();
}

QString amountText(const QVariant& value)
{
    return ModORVA::FormatAmount(db::numberText(numberOf(value)), 1);
}

QString timeText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    const QString text = value.toString().trimmed();
    // A fixed date is put in front so that the date-and-time reader can take a time standing
    // alone; the date is then dropped. Text it cannot read is returned trimmed.
    const QDateTime read = db::readDateTime(QStringLiteral("01/01/2000 ") + text);
    return read.isValid() ? read.time().toString(QStringLiteral("HH:mm:ss")) : text;
}

// Stricter than numberOf: text that cannot be read as a number raises an error instead of being
// sent.
QVariant numberFromText(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    const std::optional<double> number = db::readNumber(text);
    if (!number)
        throw db::Error(QStringLiteral("Type mismatch"), QStringLiteral("dataaccess"), kTypeMismatch);
    return *number;
}

// Marks are case-sensitive: for 12.7, 'N' binds the number 13 and 'n' the text "13".
QVariant formed(QChar mark, const QVariant& value)
{
    const QString text = value.toString();
    switch (mark.unicode()) {
    case 'U':
        return ModORVA::UpperTrim(text);
    case 'T':
        return text.trimmed();
    case 'G':
        return text;
    case 'D':
        return dateText(value);
    case 'E':
        return dateText(value) + QStringLiteral(" 23:59:59");
    case 'H':
        return timeText(value);
    case 'C':
        return ModFunctionsBasic::TruncateText(text, kFooterLineLength);
    case 'Q':
        return ModORVA::ReplaceApostrophe(text);
    case 'N':
        return qlonglong(db::Round(numberOf(value), 0));
    case 'n':
        return QString::number(qlonglong(db::Round(numberOf(value), 0)));
    case 'A':
        return amountText(value);
    case 'a':
        // Goes through the amount text first, so the number bound equals the formatted amount, not
        // the unrounded input.
        return ModORVA::ToNumber(amountText(value));
    case 'P':
        return db::numberText(numberOf(value));
    case 'p':
        return numberOf(value);
    case 'X':
        return numberFromText(value);
    case 'L':
        // The wildcard is added after escaping; added before, it would be escaped too and match
        // only a literal percent sign.
        return components::likeLiteral(text.trimmed()) + QLatin1Char('%');
    case 'M':
        return components::likeLiteral(ModORVA::UpperTrim(text)) + QLatin1Char('%');
    default:
        break;
    }
    throw db::Error(QStringLiteral("Unknown value form '%1'").arg(mark), QStringLiteral("dataaccess"));
}

}  // namespace

void takes(const QVariantList& values, qsizetype count)
{
    if (values.size() != count)
        throw db::Error(QStringLiteral("Wrong number of arguments or invalid property assignment"),
                        QStringLiteral("dataaccess"), kWrongArguments);
}

QString dateText(const QVariant& value)
{
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else
        date = ModAR::ToDate(value.toString().trimmed());
    // The fallback is the value's own text, untrimmed.
    return date.isValid() ? ModAR::ToSqlDate(date) : value.toString();
}

db::Params bindValues(const QString& marks, const QVariantList& values)
{
    // Must precede the loop, which reads one mark for each value and would otherwise run past the
    // end of a shorter mark string.
    takes(values, marks.size());
    db::Params bound;
    bound.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        bound << formed(marks.at(i), values.at(i));
    return bound;
}

db::Recordset send(db::Connection& connection, const Statement& statement, const QVariantList& values)
{
    const QString text = QString::fromLatin1(statement.text);
    const db::Params bound = bindValues(QString::fromLatin1(statement.marks), values);
    // A blank is what tells SQL text from a procedure name, so a procedure name containing one
    // would be executed as SQL.
    if (text.contains(QLatin1Char(' ')))
        return connection.Execute(text, bound);
    return connection.Call(text, bound);
}

}  // namespace dataaccess
