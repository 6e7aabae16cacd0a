#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include "platform/db/currency.h"
#include "platform/db/numbers.h"
#include "platform/db/tsql.h"

// The server's functions that the rewritten texts call, with the server's results and its error
// texts (the windows show a database error's description as it stands). Dates travel as ISO text.

namespace db::tsql {

TypeFamily typeFamily(const QString& typeName)
{
    QString base = typeName.trimmed().toLower();
    const qsizetype paren = base.indexOf(u'(');
    if (paren >= 0)
        base = base.left(paren).trimmed();
    static const QHash<QString, TypeFamily> families{{QStringLiteral("char"), TypeFamily::Text},
                                                     {QStringLiteral("varchar"), TypeFamily::Text},
                                                     {QStringLiteral("nchar"), TypeFamily::Text},
                                                     {QStringLiteral("nvarchar"), TypeFamily::Text},
                                                     {QStringLiteral("text"), TypeFamily::Text},
                                                     {QStringLiteral("ntext"), TypeFamily::Text},
                                                     {QStringLiteral("sysname"), TypeFamily::Text},
                                                     {QStringLiteral("int"), TypeFamily::Integer},
                                                     {QStringLiteral("integer"), TypeFamily::Integer},
                                                     {QStringLiteral("bigint"), TypeFamily::Integer},
                                                     {QStringLiteral("smallint"), TypeFamily::Integer},
                                                     {QStringLiteral("tinyint"), TypeFamily::Integer},
                                                     {QStringLiteral("float"), TypeFamily::Float},
                                                     {QStringLiteral("real"), TypeFamily::Float},
                                                     {QStringLiteral("double precision"), TypeFamily::Float},
                                                     {QStringLiteral("decimal"), TypeFamily::Decimal},
                                                     {QStringLiteral("numeric"), TypeFamily::Decimal},
                                                     {QStringLiteral("dec"), TypeFamily::Decimal},
                                                     {QStringLiteral("money"), TypeFamily::Money},
                                                     {QStringLiteral("smallmoney"), TypeFamily::Money},
                                                     {QStringLiteral("bit"), TypeFamily::Bit},
                                                     {QStringLiteral("datetime"), TypeFamily::DateTime},
                                                     {QStringLiteral("datetime2"), TypeFamily::DateTime},
                                                     {QStringLiteral("smalldatetime"), TypeFamily::DateTime},
                                                     {QStringLiteral("datetimeoffset"), TypeFamily::DateTime},
                                                     {QStringLiteral("date"), TypeFamily::Date},
                                                     {QStringLiteral("time"), TypeFamily::Time}};
    return families.value(base, TypeFamily::Unknown);
}

namespace {

constexpr qint64 kMsPerDay = 86400000;

// ---- values ---------------------------------------------------------------------------------

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

QString textOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray u = message.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

QString conversionFailed()
{
    return QStringLiteral("Conversion failed when converting date and/or time from character string.");
}

QString dateOutOfRange()
{
    return QStringLiteral(
        "The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.");
}

// A REAL as text: whole numbers without a decimal point, others with up to 15 significant digits.
QString realText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// A decimal text ("-12.345") rounded half away from zero to `scale` decimals.
QString roundDecimalText(QString t, int scale)
{
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+'))
        t.remove(0, 1);
    const qsizetype dot = t.indexOf(u'.');
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    bool up = false;
    if (frac.size() > scale) {
        up = frac[scale] >= u'5';
        frac.truncate(scale);
    } else {
        frac = frac.leftJustified(scale, u'0');
    }
    QString digits = whole + frac;
    if (up) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(u'1');
    }
    whole = digits.left(digits.size() - scale);
    frac = digits.right(scale);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    QString out = whole + (scale > 0 ? QLatin1Char('.') + frac : QString());
    const bool zero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative && !zero ? QStringLiteral("-") : QString()) + out;
}

// A double written with about 15 significant digits in fixed notation, for decimal rounding.
QString fixedText(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::fabs(v))));
    return QString::number(v, 'f', std::clamp(14 - magnitude, 0, 20));
}

const QRegularExpression& decimalPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    return re;
}

const QRegularExpression& floatPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return re;
}

// ---- dates ----------------------------------------------------------------------------------

qint64 stampOf(const DateTimeValue& v)
{
    return v.date.toJulianDay() * kMsPerDay + v.msecs;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

DateTimeValue fromStamp(qint64 stamp)
{
    DateTimeValue v;
    v.date = QDate::fromJulianDay(floorDiv(stamp, kMsPerDay));
    v.msecs = int(stamp - floorDiv(stamp, kMsPerDay) * kMsPerDay);
    v.hasTime = true;
    v.yearFirst = true;
    return v;
}

// A text as the folder stores dates, read from its bytes: "yyyy-MM-dd", then " hh:mm",
// " hh:mm:ss" or " hh:mm:ss.zzz" (or after a "T"), the value parseDateTime gives it. No value for
// any other text, or parts out of range, which the general parser reads and reports.
std::optional<DateTimeValue> storedForm(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const unsigned char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (!p || (n != 10 && n != 16 && n != 19 && n != 23))
        return std::nullopt;
    bool digits = true;
    const auto number = [&](int at, int width) {
        int out = 0;
        for (int k = at; k < at + width; ++k) {
            digits = digits && p[k] >= '0' && p[k] <= '9';
            out = out * 10 + (p[k] - '0');
        }
        return out;
    };
    if (p[4] != '-' || p[7] != '-')
        return std::nullopt;
    const int y = number(0, 4);
    const int m = number(5, 2);
    const int d = number(8, 2);
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (n > 10) {
        if ((p[10] != ' ' && p[10] != 'T') || p[13] != ':')
            return std::nullopt;
        h = number(11, 2);
        mi = number(14, 2);
        if (n > 16) {
            if (p[16] != ':')
                return std::nullopt;
            sec = number(17, 2);
        }
        if (n > 19) {
            if (p[19] != '.')
                return std::nullopt;
            ms = number(20, 3);
        }
    }
    if (!digits || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    DateTimeValue out;
    out.date = QDate(y, m, d);
    if (!out.date.isValid())
        return std::nullopt;
    out.yearFirst = true;
    out.hasTime = n > 10;
    out.msecs = ((h * 60 + mi) * 60 + sec) * 1000 + ms;
    return out;
}

// A value as a date-time: ISO or the other texts the server reads, or a number of days since
// 1 Jan 1900 as the server counts them. Empty text is 1 Jan 1900, as on the server.
std::optional<DateTimeValue> dateOf(sqlite3_value* v, int style, QString* error)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        const qint64 base = QDate(1900, 1, 1).toJulianDay() * kMsPerDay;
        return fromStamp(base + qint64(std::llround(days * double(kMsPerDay))));
    }
    case SQLITE_TEXT: {
        if (const auto stored = storedForm(v))
            return stored;
        const QString text = textOf(v);
        if (text.trimmed().isEmpty()) {
            DateTimeValue d;
            d.date = QDate(1900, 1, 1);
            d.hasTime = true;
            d.yearFirst = true;
            return d;
        }
        bool outOfRange = false;
        if (auto d = parseDateTime(text, style, &outOfRange))
            return d;
        *error = outOfRange ? dateOutOfRange() : conversionFailed();
        return std::nullopt;
    }
    default:
        *error = conversionFailed();
        return std::nullopt;
    }
}

// A text the database holds a date in: ISO, year first with dashes.
std::optional<DateTimeValue> storedDate(const QString& text)
{
    if (text.size() < 10 || text.size() > 29 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    return parseDateTime(text);
}

QString two(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// A date-time written in one of the server's convert styles; no value for an unknown style.
std::optional<QString> styled(const DateTimeValue& v, int style)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate& d = v.date;
    const QTime t = QTime::fromMSecsSinceStartOfDay(v.msecs);
    const QString yyyy = QString::number(d.year()).rightJustified(4, u'0');
    const QString yy = two(d.year() % 100);
    const QString mm = two(d.month());
    const QString dd = two(d.day());
    const QString mon = QString::fromLatin1(months[d.month() - 1]);
    const QString hms = two(t.hour()) + u':' + two(t.minute()) + u':' + two(t.second());
    const QString ms3 = QString::number(t.msec()).rightJustified(3, u'0');
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString half = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    const QString monDdYyyy = mon + u' ' + QString::number(d.day()).rightJustified(2, u' ') + u' ' + yyyy;
    switch (style) {
    case 0:
    case 100:
        return monDdYyyy + u' ' + QString::number(h12).rightJustified(2, u' ') + u':' + two(t.minute()) + half;
    case 1:
        return mm + u'/' + dd + u'/' + yy;
    case 101:
        return mm + u'/' + dd + u'/' + yyyy;
    case 2:
        return yy + u'.' + mm + u'.' + dd;
    case 102:
        return yyyy + u'.' + mm + u'.' + dd;
    case 3:
        return dd + u'/' + mm + u'/' + yy;
    case 103:
        return dd + u'/' + mm + u'/' + yyyy;
    case 4:
        return dd + u'.' + mm + u'.' + yy;
    case 104:
        return dd + u'.' + mm + u'.' + yyyy;
    case 5:
        return dd + u'-' + mm + u'-' + yy;
    case 105:
        return dd + u'-' + mm + u'-' + yyyy;
    case 6:
        return dd + u' ' + mon + u' ' + yy;
    case 106:
        return dd + u' ' + mon + u' ' + yyyy;
    case 7:
        return mon + u' ' + dd + QStringLiteral(", ") + yy;
    case 107:
        return mon + u' ' + dd + QStringLiteral(", ") + yyyy;
    case 8:
    case 24:
    case 108:
        return hms;
    case 9:
    case 109:
        return monDdYyyy + u' ' + QString::number(h12).rightJustified(2, u' ') + u':' + two(t.minute()) + u':'
               + two(t.second()) + u':' + ms3 + half;
    case 10:
        return mm + u'-' + dd + u'-' + yy;
    case 110:
        return mm + u'-' + dd + u'-' + yyyy;
    case 11:
        return yy + u'/' + mm + u'/' + dd;
    case 111:
        return yyyy + u'/' + mm + u'/' + dd;
    case 12:
        return yy + mm + dd;
    case 112:
        return yyyy + mm + dd;
    case 13:
    case 113:
        return dd + u' ' + mon + u' ' + yyyy + u' ' + hms + u':' + ms3;
    case 14:
    case 114:
        return hms + u':' + ms3;
    case 20:
    case 120:
        return yyyy + u'-' + mm + u'-' + dd + u' ' + hms;
    case 21:
    case 25:
    case 121:
        return yyyy + u'-' + mm + u'-' + dd + u' ' + hms + u'.' + ms3;
    case 23:
        return yyyy + u'-' + mm + u'-' + dd;
    case 126:
    case 127:
        return yyyy + u'-' + mm + u'-' + dd + u'T' + hms + (t.msec() ? u'.' + ms3 : QString());
    default:
        return std::nullopt;
    }
}

QString fullText(DateTimeValue v)
{
    v.hasTime = true;
    return isoText(v);
}

// ---- convert --------------------------------------------------------------------------------

struct TypeSpec {
    QString base;  // "varchar", "decimal"
    TypeFamily family = TypeFamily::Unknown;
    int length = -1;  // -1: not given; 0: max
    int scale = -1;   // -1: not given
    int precision = -1;
    // A text type a "mm/dd/yyyy" (style 101) fits in whole: read once with the type, not per row.
    bool holdsStyle101 = false;
};

std::optional<TypeSpec> parseType(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([a-z][a-z0-9_ ]*?)\s*(?:\(\s*(max|\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    TypeSpec t;
    t.base = m.captured(1).toLower();
    t.family = typeFamily(t.base);
    if (t.family == TypeFamily::Unknown)
        return std::nullopt;
    if (!m.captured(2).isEmpty()) {
        const bool max = m.captured(2).compare(u"max", Qt::CaseInsensitive) == 0;
        t.length = max ? 0 : m.captured(2).toInt();
        t.precision = max ? -1 : t.length;
    }
    if (!m.captured(3).isEmpty())
        t.scale = m.captured(3).toInt();
    t.holdsStyle101 = (t.base == u"varchar" || t.base == u"nvarchar" || t.base == u"text" || t.base == u"ntext")
                      && (t.length < 0 || t.length == 0 || t.length >= 10);
    return t;
}

// A date the database holds in its own form ("yyyy-mm-dd", then " hh:mm:ss" and ".zzz" if
// timed) written as "mm/dd/yyyy" straight from its bytes: the lists show thousands of these, and
// the general reading costs microseconds each. Any other text, or a date or time out of range,
// gives no value and goes the general way, which reads it as it always did.
bool storedDateAsStyle101(sqlite3_value* v, char (&out)[10])
{
    const int n = sqlite3_value_bytes(v);
    if (n != 10 && n != 19 && n != 23)
        return false;
    const auto* s = reinterpret_cast<const unsigned char*>(sqlite3_value_text(v));
    const auto digits = [&](int at, int count, int& value) {
        value = 0;
        for (int i = at; i < at + count; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            value = value * 10 + (s[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!s || s[4] != '-' || s[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)
        || !QDate::isValid(y, m, d))
        return false;
    if (n >= 19) {
        int h = 0, mi = 0, sec = 0, ms = 0;
        if (s[10] != ' ' || s[13] != ':' || s[16] != ':' || !digits(11, 2, h) || !digits(14, 2, mi)
            || !digits(17, 2, sec) || h >= 24 || mi >= 60 || sec >= 60)
            return false;
        if (n == 23 && (s[19] != '.' || !digits(20, 3, ms)))
            return false;
    }
    const char text[10] = {char(s[5]), char(s[6]), '/',        char(s[8]), char(s[9]),
                           '/',        char(s[0]), char(s[1]), char(s[2]), char(s[3])};
    std::memcpy(out, text, sizeof text);
    return true;
}

void toText(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v, int style)
{
    if (style == 101 && type.holdsStyle101 && sqlite3_value_type(v) == SQLITE_TEXT) {
        char out[10];
        if (storedDateAsStyle101(v, out)) {
            sqlite3_result_text(ctx, out, 10, SQLITE_TRANSIENT);
            return;
        }
    }
    QString s;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        s = QString::number(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        s = realText(sqlite3_value_double(v));
        break;
    case SQLITE_TEXT:
        s = textOf(v);
        // A stored date-time is written in the style asked for; with none, a date-time takes the
        // server's default "mon dd yyyy hh:miAM", while a bare date stays ISO as a date column does.
        if (const auto d = storedDate(s)) {
            if (style >= 0) {
                const auto out = styled(*d, style);
                if (!out) {
                    resultError(
                        ctx, QStringLiteral(
                                 "%1 is not a valid style number when converting from datetime to a character string.")
                                 .arg(style));
                    return;
                }
                s = *out;
            } else if (d->hasTime) {
                s = *styled(*d, 0);
            }
        }
        break;
    default:
        s = QString::fromUtf8(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        break;
    }
    const bool unlimited = type.base == u"text" || type.base == u"ntext" || type.length == 0;
    if (!unlimited) {
        const int length = type.length > 0 ? type.length : (type.base == u"sysname" ? 128 : 30);
        s.truncate(length);
        if (type.base == u"char" || type.base == u"nchar")
            s = s.leftJustified(length, u' ');
    }
    resultText(ctx, s);
}

void toInteger(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v)
{
    const QString name = type.base == u"integer" ? QStringLiteral("int") : type.base;
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    if (name == u"int") {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    } else if (name == u"smallint") {
        low = -32768;
        high = 32767;
    } else if (name == u"tinyint") {
        low = 0;
        high = 255;
    }
    const QString overflow =
        QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(name);
    qint64 r = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        r = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT: {
        const double d = std::trunc(sqlite3_value_double(v));
        if (!(d >= double(low) && d <= double(high))) {
            resultError(ctx, overflow);
            return;
        }
        r = qint64(d);
        break;
    }
    case SQLITE_TEXT: {
        const QString text = textOf(v);
        const QString t = text.trimmed();
        static const QRegularExpression whole(QStringLiteral(R"(^[+-]?\d+$)"));
        if (t.isEmpty()) {
            r = 0;
        } else if (whole.match(t).hasMatch()) {
            bool ok = false;
            r = t.toLongLong(&ok);
            if (!ok) {
                resultError(ctx, QStringLiteral("The conversion of the varchar value '%1' overflowed an %2 column.")
                                     .arg(text, name));
                return;
            }
        } else {
            resultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                                 .arg(text, name));
            return;
        }
        break;
    }
    default:
        resultError(ctx, QStringLiteral("Conversion failed when converting the value to data type %1.").arg(name));
        return;
    }
    if (r < low || r > high) {
        resultError(ctx, overflow);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

// Decimal, numeric and money: rounded half away from zero on the decimal digits, never on a
// binary fraction, so 2.675 to two places is 2.68.
void toDecimal(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v)
{
    const bool money = type.family == TypeFamily::Money;
    const int scale = money ? 4 : (type.scale >= 0 ? type.scale : 0);
    QString digits;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        digits = QString::number(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        digits = fixedText(sqlite3_value_double(v));
        break;
    case SQLITE_TEXT: {
        QString t = textOf(v).trimmed();
        if (money) {
            t.remove(u',');
            if (t.startsWith(u'$'))
                t.remove(0, 1);
            if (t.isEmpty())
                t = QStringLiteral("0");
        }
        if (!decimalPattern().match(t).hasMatch()) {
            resultError(ctx, money ? QStringLiteral(
                                 "Cannot convert a char value to money. The char value has incorrect syntax.")
                                   : QStringLiteral("Error converting data type varchar to numeric."));
            return;
        }
        digits = t;
        break;
    }
    default:
        resultError(ctx, QStringLiteral("Error converting data type varbinary to numeric."));
        return;
    }
    const QString rounded = roundDecimalText(digits, scale);
    if (type.precision > 0 && !money) {
        QString whole = rounded.section(u'.', 0, 0);
        whole.remove(u'-');
        if (whole != u"0" && whole.size() > type.precision - scale) {
            const int from = sqlite3_value_type(v);
            resultError(ctx, QStringLiteral("Arithmetic overflow error converting %1 to data type numeric.")
                                 .arg(from == SQLITE_TEXT      ? QStringLiteral("varchar")
                                      : from == SQLITE_INTEGER ? QStringLiteral("int")
                                                               : QStringLiteral("float")));
            return;
        }
    }
    if (scale == 0 && !money) {
        bool ok = false;
        const qint64 whole = rounded.toLongLong(&ok);
        if (ok) {
            sqlite3_result_int64(ctx, whole);
            return;
        }
    }
    sqlite3_result_double(ctx, rounded.toDouble());
}

void toFloat(sqlite3_context* ctx, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(v));
        return;
    case SQLITE_TEXT: {
        const QString t = textOf(v).trimmed();
        if (t.isEmpty()) {
            sqlite3_result_double(ctx, 0.0);
            return;
        }
        if (floatPattern().match(t).hasMatch()) {
            sqlite3_result_double(ctx, t.toDouble());
            return;
        }
        break;
    }
    default:
        break;
    }
    resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
}

void toBit(sqlite3_context* ctx, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
        return;
    case SQLITE_TEXT: {
        const QString text = textOf(v);
        const QString t = text.trimmed().toLower();
        if (t.isEmpty() || t == u"false") {
            sqlite3_result_int(ctx, 0);
            return;
        }
        if (t == u"true") {
            sqlite3_result_int(ctx, 1);
            return;
        }
        if (floatPattern().match(t).hasMatch()) {
            sqlite3_result_int(ctx, t.toDouble() != 0 ? 1 : 0);
            return;
        }
        resultError(
            ctx,
            QStringLiteral("Conversion failed when converting the varchar value '%1' to data type bit.").arg(text));
        return;
    }
    default:
        resultError(ctx, QStringLiteral("Conversion failed when converting the value to data type bit."));
        return;
    }
}

void toDate(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v, int style)
{
    QString error;
    auto d = dateOf(v, style, &error);
    if (!d) {
        resultError(ctx, error);
        return;
    }
    if (type.base == u"smalldatetime") {
        // Whole minutes: 29.998 seconds or less rounds down, as on the server.
        qint64 stamp = stampOf(*d);
        stamp = floorDiv(stamp + 30001, 60000) * 60000;
        d = fromStamp(stamp);
    }
    const int lowYear = type.base == u"datetime" ? 1753 : (type.base == u"smalldatetime" ? 1900 : 1);
    const int highYear = type.base == u"smalldatetime" ? 2079 : 9999;
    if (d->date.year() < lowYear || d->date.year() > highYear) {
        resultError(ctx, dateOutOfRange());
        return;
    }
    if (type.family == TypeFamily::Date)
        resultText(ctx, d->date.toString(QStringLiteral("yyyy-MM-dd")));
    else if (type.family == TypeFamily::Time)
        resultText(ctx, QTime::fromMSecsSinceStartOfDay(d->msecs).toString(QStringLiteral("hh:mm:ss.zzz")));
    else
        resultText(ctx, fullText(*d));
}

// tsql_convert(type, value[, style])
void convertFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The type is nearly always written in the statement: read once per statement, not per row.
    auto* cached = static_cast<TypeSpec*>(sqlite3_get_auxdata(ctx, 0));
    std::optional<TypeSpec> parsed;
    if (!cached) {
        const QString typeName = textOf(argv[0]);
        parsed = parseType(typeName);
        if (parsed) {
            cached = new TypeSpec(*parsed);
            sqlite3_set_auxdata(ctx, 0, cached, [](void* p) { delete static_cast<TypeSpec*>(p); });
            // SQLite may drop it at once (the type was not a constant): read it again then.
            cached = static_cast<TypeSpec*>(sqlite3_get_auxdata(ctx, 0));
        }
    }
    const TypeSpec* type = cached ? cached : parsed ? &*parsed : nullptr;
    if (!type) {
        const QString typeName = textOf(argv[0]);
        resultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(typeName));
        return;
    }
    sqlite3_value* v = argv[1];
    const int style = argc > 2 && !isNull(argv[2]) ? sqlite3_value_int(argv[2]) : -1;
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (type->family) {
    case TypeFamily::Text:
        toText(ctx, *type, v, style);
        return;
    case TypeFamily::Integer:
        toInteger(ctx, *type, v);
        return;
    case TypeFamily::Float:
        toFloat(ctx, v);
        return;
    case TypeFamily::Decimal:
    case TypeFamily::Money:
        toDecimal(ctx, *type, v);
        return;
    case TypeFamily::Bit:
        toBit(ctx, v);
        return;
    case TypeFamily::DateTime:
    case TypeFamily::Date:
    case TypeFamily::Time:
        toDate(ctx, *type, v, style);
        return;
    case TypeFamily::Unknown:
        break;
    }
    resultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(textOf(argv[0])));
}

// ---- date parts -----------------------------------------------------------------------------

enum class Unit { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Invalid };

Unit unitOf(const QString& text)
{
    static const QHash<QString, Unit> units{
        {QStringLiteral("year"), Unit::Year},       {QStringLiteral("yy"), Unit::Year},
        {QStringLiteral("yyyy"), Unit::Year},       {QStringLiteral("quarter"), Unit::Quarter},
        {QStringLiteral("qq"), Unit::Quarter},      {QStringLiteral("q"), Unit::Quarter},
        {QStringLiteral("month"), Unit::Month},     {QStringLiteral("mm"), Unit::Month},
        {QStringLiteral("m"), Unit::Month},         {QStringLiteral("dayofyear"), Unit::DayOfYear},
        {QStringLiteral("dy"), Unit::DayOfYear},    {QStringLiteral("y"), Unit::DayOfYear},
        {QStringLiteral("day"), Unit::Day},         {QStringLiteral("dd"), Unit::Day},
        {QStringLiteral("d"), Unit::Day},           {QStringLiteral("week"), Unit::Week},
        {QStringLiteral("wk"), Unit::Week},         {QStringLiteral("ww"), Unit::Week},
        {QStringLiteral("weekday"), Unit::Weekday}, {QStringLiteral("dw"), Unit::Weekday},
        {QStringLiteral("w"), Unit::Weekday},       {QStringLiteral("hour"), Unit::Hour},
        {QStringLiteral("hh"), Unit::Hour},         {QStringLiteral("minute"), Unit::Minute},
        {QStringLiteral("mi"), Unit::Minute},       {QStringLiteral("n"), Unit::Minute},
        {QStringLiteral("second"), Unit::Second},   {QStringLiteral("ss"), Unit::Second},
        {QStringLiteral("s"), Unit::Second},        {QStringLiteral("millisecond"), Unit::Millisecond},
        {QStringLiteral("ms"), Unit::Millisecond}};
    return units.value(text.trimmed().toLower(), Unit::Invalid);
}

// The unit a function's first argument names, read from its bytes when it is a short ASCII text
// (as every text of the program writes it): the same as unitOf.
Unit unitOfValue(sqlite3_value* v)
{
    static const std::pair<const char*, Unit> names[] = {
        {"day", Unit::Day},        {"dd", Unit::Day},          {"d", Unit::Day},           {"year", Unit::Year},
        {"yy", Unit::Year},        {"yyyy", Unit::Year},       {"month", Unit::Month},     {"mm", Unit::Month},
        {"m", Unit::Month},        {"quarter", Unit::Quarter}, {"qq", Unit::Quarter},      {"q", Unit::Quarter},
        {"dayofyear", Unit::DayOfYear}, {"dy", Unit::DayOfYear}, {"y", Unit::DayOfYear}, {"week", Unit::Week},
        {"wk", Unit::Week},        {"ww", Unit::Week},         {"weekday", Unit::Weekday}, {"dw", Unit::Weekday},
        {"w", Unit::Weekday},      {"hour", Unit::Hour},       {"hh", Unit::Hour},         {"minute", Unit::Minute},
        {"mi", Unit::Minute},      {"n", Unit::Minute},        {"second", Unit::Second},   {"ss", Unit::Second},
        {"s", Unit::Second},       {"millisecond", Unit::Millisecond}, {"ms", Unit::Millisecond}};
    const auto* p = reinterpret_cast<const unsigned char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    char folded[16];
    int size = 0;
    if (p && n < int(sizeof folded)) {
        int from = 0;
        int to = n;
        const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (from < to && blank(p[from]))
            ++from;
        while (to > from && blank(p[to - 1]))
            --to;
        bool ascii = true;
        for (int k = from; k < to; ++k) {
            ascii = ascii && p[k] < 0x80 && p[k] != 0;
            folded[size++] = p[k] >= 'A' && p[k] <= 'Z' ? char(p[k] + ('a' - 'A')) : char(p[k]);
        }
        folded[size] = '\0';
        if (ascii && size > 0) {
            for (const auto& [name, unit] : names)
                if (std::strcmp(name, folded) == 0)
                    return unit;
            return Unit::Invalid;
        }
    }
    return unitOf(textOf(v));
}

qint64 unitMs(Unit u)
{
    switch (u) {
    case Unit::Hour:
        return 3600000;
    case Unit::Minute:
        return 60000;
    case Unit::Second:
        return 1000;
    default:
        return 1;
    }
}

// The week the server counts in: weeks start on Sunday. Julian day 0 is a Monday.
qint64 sundayWeek(const QDate& d)
{
    return floorDiv(d.toJulianDay() + 1, 7);
}

bool readDateArg(sqlite3_context* ctx, sqlite3_value* v, DateTimeValue& out)
{
    QString error;
    const auto d = dateOf(v, -1, &error);
    if (!d) {
        resultError(ctx, error);
        return false;
    }
    out = *d;
    return true;
}

// tsql_datediff(unit, start, end): the number of unit boundaries crossed, as the server counts.
void datediffFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const Unit u = unitOfValue(argv[0]);
    if (u == Unit::Invalid) {
        resultError(ctx, QStringLiteral("'%1' is not a recognized datediff option.").arg(textOf(argv[0])));
        return;
    }
    if (isNull(argv[1]) || isNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateTimeValue a;
    DateTimeValue b;
    if (!readDateArg(ctx, argv[1], a) || !readDateArg(ctx, argv[2], b))
        return;
    qint64 r = 0;
    switch (u) {
    case Unit::Year:
        r = b.date.year() - a.date.year();
        break;
    case Unit::Quarter:
        r = (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
        break;
    case Unit::Month:
        r = (b.date.year() * 12 + b.date.month()) - (a.date.year() * 12 + a.date.month());
        break;
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday:
        r = b.date.toJulianDay() - a.date.toJulianDay();
        break;
    case Unit::Week:
        r = sundayWeek(b.date) - sundayWeek(a.date);
        break;
    case Unit::Hour:
    case Unit::Minute:
    case Unit::Second:
        r = floorDiv(stampOf(b), unitMs(u)) - floorDiv(stampOf(a), unitMs(u));
        break;
    case Unit::Millisecond:
        r = stampOf(b) - stampOf(a);
        break;
    case Unit::Invalid:
        break;
    }
    sqlite3_result_int64(ctx, r);
}

// tsql_dateadd(unit, number, date). Months and years keep the day, or take the month's last day
// when it has fewer. An ISO date without a time stays a date under the date units.
void dateaddFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const Unit u = unitOfValue(argv[0]);
    if (u == Unit::Invalid) {
        resultError(ctx, QStringLiteral("'%1' is not a recognized dateadd option.").arg(textOf(argv[0])));
        return;
    }
    if (isNull(argv[1]) || isNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 n = 0;
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        const QString t = textOf(argv[1]).trimmed();
        if (!floatPattern().match(t).hasMatch()) {
            resultError(
                ctx,
                QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.").arg(t));
            return;
        }
        n = qint64(std::trunc(t.toDouble()));
    } else {
        n = qint64(std::trunc(sqlite3_value_double(argv[1])));
    }
    DateTimeValue d;
    if (!readDateArg(ctx, argv[2], d))
        return;
    const bool dateOnly = !d.hasTime && d.yearFirst && sqlite3_value_type(argv[2]) == SQLITE_TEXT;
    bool dateUnit = true;
    switch (u) {
    case Unit::Year:
        d.date = d.date.addYears(int(n));
        break;
    case Unit::Quarter:
        d.date = d.date.addMonths(int(n * 3));
        break;
    case Unit::Month:
        d.date = d.date.addMonths(int(n));
        break;
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday:
        d.date = d.date.addDays(n);
        break;
    case Unit::Week:
        d.date = d.date.addDays(n * 7);
        break;
    case Unit::Hour:
    case Unit::Minute:
    case Unit::Second:
    case Unit::Millisecond:
        d = fromStamp(stampOf(d) + n * unitMs(u));
        dateUnit = false;
        break;
    case Unit::Invalid:
        break;
    }
    if (!d.date.isValid() || d.date.year() < 1 || d.date.year() > 9999) {
        resultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
        return;
    }
    resultText(ctx, dateOnly && dateUnit ? d.date.toString(QStringLiteral("yyyy-MM-dd")) : fullText(d));
}

qint64 partOf(const DateTimeValue& d, Unit u)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(d.msecs);
    switch (u) {
    case Unit::Year:
        return d.date.year();
    case Unit::Quarter:
        return (d.date.month() - 1) / 3 + 1;
    case Unit::Month:
        return d.date.month();
    case Unit::DayOfYear:
        return d.date.dayOfYear();
    case Unit::Day:
        return d.date.day();
    case Unit::Week: {
        const int firstDow = QDate(d.date.year(), 1, 1).dayOfWeek() % 7;  // Sunday 0
        return (d.date.dayOfYear() - 1 + firstDow) / 7 + 1;
    }
    case Unit::Weekday:
        return d.date.dayOfWeek() % 7 + 1;  // Sunday 1 … Saturday 7
    case Unit::Hour:
        return t.hour();
    case Unit::Minute:
        return t.minute();
    case Unit::Second:
        return t.second();
    case Unit::Millisecond:
        return t.msec();
    case Unit::Invalid:
        break;
    }
    return 0;
}

// tsql_datepart(unit, date)
void datepartFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const Unit u = unitOfValue(argv[0]);
    if (u == Unit::Invalid) {
        resultError(ctx, QStringLiteral("'%1' is not a recognized datepart option.").arg(textOf(argv[0])));
        return;
    }
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateTimeValue d;
    if (readDateArg(ctx, argv[1], d))
        sqlite3_result_int64(ctx, partOf(d, u));
}

template <Unit U> void partFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateTimeValue d;
    if (readDateArg(ctx, argv[0], d))
        sqlite3_result_int64(ctx, partOf(d, U));
}

// getdate(): the workstation's local date and time, as the server's clock would be, written
// "yyyy-MM-dd hh:mm:ss.zzz". The clock is read as UTC and moved by the zone's offset, which is
// asked of the zone's rules (a look at the zone file) at most once a second: a posting writes
// the time on every line it books.
void getdateFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    thread_local qint64 offsetAt = 0;  // the clock's reading when the offset was taken; 0 never
    thread_local qint64 offsetMs = 0;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    if (utc < offsetAt || utc - offsetAt >= 1000) {
        tzset();
        const time_t seconds = time_t(utc / 1000);
        struct tm parts = {};
        offsetMs = localtime_r(&seconds, &parts) ? qint64(parts.tm_gmtoff) * 1000 : 0;
        offsetAt = utc;
    }
    constexpr qint64 kDayMs = 86400000;
    const qint64 local = utc + offsetMs;
    const qint64 days = local >= 0 ? local / kDayMs : -((-local + kDayMs - 1) / kDayMs);
    const qint64 ms = local - days * kDayMs;
    int year = 0, month = 0, day = 0;
    QDate::fromJulianDay(QDate(1970, 1, 1).toJulianDay() + days).getDate(&year, &month, &day);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day,
                                int(ms / 3600000), int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000));
    sqlite3_result_text(ctx, text, n, SQLITE_TRANSIENT);
}

// ---- text -----------------------------------------------------------------------------------

constexpr int kMaxText = 8000;  // the server's longest non-max text

// tsql_right(text, n)
void rightFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        resultError(ctx, QStringLiteral("Invalid length parameter passed to the right function."));
        return;
    }
    resultText(ctx, textOf(argv[0]).right(qsizetype(n)));
}

// charindex(find, text[, start]): 1-based, 0 when absent; case-insensitive like the server's
// default collation.
void charindexFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString find = textOf(argv[0]);
    const QString text = textOf(argv[1]);
    const qint64 start = argc > 2 ? std::max<qint64>(1, sqlite3_value_int64(argv[2])) : 1;
    if (find.isEmpty() || start > text.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int64(ctx, text.indexOf(find, qsizetype(start - 1), Qt::CaseInsensitive) + 1);
}

// space(n)
void spaceFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || sqlite3_value_int64(argv[0]) < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, QString(qsizetype(std::min<qint64>(sqlite3_value_int64(argv[0]), kMaxText)), u' '));
}

// replicate(text, n)
void replicateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || sqlite3_value_int64(argv[1]) < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (text.isEmpty()) {
        resultText(ctx, QString());
        return;
    }
    const qint64 times = std::min<qint64>(n, kMaxText / text.size() + 1);
    resultText(ctx, text.repeated(qsizetype(times)).left(kMaxText));
}

// str(number[, length[, decimals]]): right-aligned in `length` (10), `decimals` (0) places
// rounded half away from zero; fewer places when it does not fit, stars when the whole part
// does not.
void strFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    double v = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString t = textOf(argv[0]).trimmed();
        if (!floatPattern().match(t).hasMatch()) {
            resultError(ctx, QStringLiteral("Error converting data type varchar to float."));
            return;
        }
        v = t.toDouble();
    } else {
        v = sqlite3_value_double(argv[0]);
    }
    const int length = argc > 1 ? int(std::clamp<qint64>(sqlite3_value_int64(argv[1]), 1, kMaxText)) : 10;
    int decimals = argc > 2 ? int(std::clamp<qint64>(sqlite3_value_int64(argv[2]), 0, 16)) : 0;
    const QString digits = fixedText(v);
    QString s = roundDecimalText(digits, decimals);
    while (s.size() > length && decimals > 0)
        s = roundDecimalText(digits, --decimals);
    if (s.size() > length)
        s = QString(length, u'*');
    resultText(ctx, s.rightJustified(length, u' '));
}

// isnumeric(value): 1 when the server could read it as a number (grouping commas and a leading
// currency sign allowed), else 0.
void isnumericFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_int(ctx, 1);
        return;
    case SQLITE_TEXT: {
        QString t = textOf(argv[0]).trimmed();
        t.remove(u',');
        if (t.startsWith(u'$'))
            t.remove(0, 1);
        sqlite3_result_int(ctx, floatPattern().match(t.trimmed()).hasMatch() ? 1 : 0);
        return;
    }
    default:
        sqlite3_result_int(ctx, 0);
        return;
    }
}

// orva_amount(value): an amount as the stand-in procedures store it, read by the program's own
// amount reader ("1,500.00" gives 1500.00); a Null or blank value is 0; a text that is no amount
// stays as it is (without blanks and grouping commas), for the column's check to refuse. A number
// a Currency cannot hold (beyond +/-922,337,203,685,477.5807, as a number or as a text) raises
// "Overflow", as the program raises reading it back, so it is never stored.
void amountFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_int(ctx, 0);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (!Currency::fits(sqlite3_value_double(argv[0]))) {
            resultError(ctx, QString::fromLatin1(kOverflow));
            return;
        }
        sqlite3_result_value(ctx, argv[0]);
        return;
    default:
        break;
    }
    const QString text = textOf(argv[0]).trimmed();
    if (text.isEmpty()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    if (const std::optional<Currency> amount = Currency::parse(text)) {
        resultText(ctx, amount->toPlain());
        return;
    }
    if (const std::optional<double> number = readNumber(text); number && !Currency::fits(*number)) {
        resultError(ctx, QString::fromLatin1(kOverflow));
        return;
    }
    resultText(ctx, QString(text).remove(u','));
}

// orva_money_fits(value): whether a money column may hold value: a Null, a text (the column's own
// check says what it takes) or a number within a Currency's range.
void moneyFitsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    sqlite3_result_int(ctx, !number || Currency::fits(sqlite3_value_double(argv[0])) ? 1 : 0);
}

// tsql_sum(x) and tsql_total(x), aggregates and window functions: a sum as the server's money and
// decimal columns sum it. An addend that is an integer, or a real within a hair of a multiple of
// 0.0001 (money has four decimals), is counted exactly in ten-thousandths, so lines that net to
// nothing in cents sum to exactly 0 and not to 3e-14; any other real (a rate, a third) is added in
// floating point beside it. Text converts as SQLite's own sum converts it (a number's text is that
// number, anything else 0). The result is an integer when every addend was one, otherwise the
// exact part as a real plus the floating part; with no addend tsql_sum gives Null and tsql_total
// 0.0. The exact part is 128 bits wide and cannot overflow; an all-integer sum beyond 64 bits
// raises "integer overflow", as SQLite's sum does.
struct MoneySum {
    // Ten-thousandths of every integer and four-decimal addend. SQLite's aggregate context is
    // aligned for 8 bytes only, so the 128-bit count is kept as bytes and copied in and out.
    unsigned char exactBytes[sizeof(__int128)];
    double floats;  // the other reals, summed with Neumaier's compensation
    double compensation;
    std::int64_t addends;  // non-Null addends
    std::int64_t reals;    // of them, those that were no integer

    __int128 exact() const
    {
        __int128 v;
        std::memcpy(&v, exactBytes, sizeof v);
        return v;
    }
    void addExact(__int128 ticks)
    {
        const __int128 v = exact() + ticks;
        std::memcpy(exactBytes, &v, sizeof v);
    }
};

constexpr double kTicks = 10000.0;

void addToSum(MoneySum& s, sqlite3_value* v, int sign)
{
    const int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL)
        return;
    s.addends += sign;
    if (type == SQLITE_INTEGER) {
        s.addExact(static_cast<__int128>(sqlite3_value_int64(v)) * 10000 * sign);
        return;
    }
    s.reals += sign;
    const double d = sqlite3_value_double(v);
    const double t = d * kTicks;
    // A four-decimal amount read as a double and multiplied lies within a few units of the last
    // place of the product from its whole number of ticks; a true float (a third: 0.33 ticks off)
    // stays out. Beyond 2^62 ticks no int64 holds it.
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    constexpr double kUlps = 4 * std::numeric_limits<double>::epsilon();
    if (std::fabs(t) < kLimit) {
        const double r = std::nearbyint(t);
        if (std::fabs(t - r) <= std::max(1e-7, std::fabs(t) * kUlps)) {
            s.addExact(static_cast<__int128>(static_cast<std::int64_t>(r)) * sign);
            return;
        }
    }
    const double x = sign * d;
    const double sum = s.floats + x;
    s.compensation += std::fabs(s.floats) >= std::fabs(x) ? (s.floats - sum) + x : (x - sum) + s.floats;
    s.floats = sum;
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (auto* s = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, sizeof(MoneySum))))
        addToSum(*s, argv[0], 1);
    else
        sqlite3_result_error_nomem(ctx);
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (auto* s = static_cast<MoneySum*>(sqlite3_aggregate_context(ctx, sizeof(MoneySum))))
        addToSum(*s, argv[0], -1);
}

void sumResult(sqlite3_context* ctx, bool total)
{
    const auto* s = static_cast<const MoneySum*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->addends == 0) {
        if (total)
            sqlite3_result_double(ctx, 0.0);
        else
            sqlite3_result_null(ctx);
        return;
    }
    if (s->reals == 0 && !total) {
        const __int128 whole = s->exact() / 10000;
        if (whole > std::numeric_limits<std::int64_t>::max() || whole < std::numeric_limits<std::int64_t>::min()) {
            sqlite3_result_error(ctx, "integer overflow", -1);
            return;
        }
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(whole));
        return;
    }
    // One rounding, of the whole exact part: 3303000 - 3303000 ticks is 0.0, not a leftover.
    const double exact = static_cast<double>(s->exact()) / kTicks;
    const double floats = s->floats + s->compensation;
    sqlite3_result_double(ctx, floats == 0.0 ? exact : exact + floats);
}

void sumValue(sqlite3_context* ctx)
{
    sumResult(ctx, false);
}

void totalValue(sqlite3_context* ctx)
{
    sumResult(ctx, true);
}

}  // namespace

// tsql_datekey(date[, ms]): the moment `ms` milliseconds after `date` in its shortest stored form,
// the trailing zero parts left out ("2025-02-01" for midnight, "2025-01-31 23:59:59" for a whole
// second). A stored date of any form ("yyyy-mm-dd", with " hh:mm:ss" and ".fff") sorts below that
// text exactly when it is an earlier moment, so a date column's own index reads a period.
void datekeyFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    DateTimeValue d;
    if (!readDateArg(ctx, argv[0], d))
        return;
    if (argc > 1)
        d = fromStamp(stampOf(d) + sqlite3_value_int64(argv[1]));
    QString text = d.date.toString(QStringLiteral("yyyy-MM-dd"));
    if (d.msecs != 0) {
        const QTime t = QTime::fromMSecsSinceStartOfDay(d.msecs);
        text += t.toString(QStringLiteral(" hh:mm"));
        if (t.second() != 0 || t.msec() != 0)
            text += t.toString(QStringLiteral(":ss"));
        if (t.msec() != 0)
            text += t.toString(QStringLiteral(".zzz"));
    }
    resultText(ctx, text);
}

void registerFunctions(sqlite3* db)
{
    using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
    struct Definition {
        const char* name;
        int args;
        Function function;
        bool deterministic;
    };
    static const Definition definitions[] = {
        {"getdate", 0, getdateFunction, false},
        {"tsql_convert", 2, convertFunction, true},
        {"tsql_convert", 3, convertFunction, true},
        {"tsql_datediff", 3, datediffFunction, true},
        {"tsql_dateadd", 3, dateaddFunction, true},
        {"tsql_datepart", 2, datepartFunction, true},
        {"tsql_datekey", 1, datekeyFunction, true},
        {"tsql_datekey", 2, datekeyFunction, true},
        {"year", 1, partFunction<Unit::Year>, true},
        {"month", 1, partFunction<Unit::Month>, true},
        {"day", 1, partFunction<Unit::Day>, true},
        {"tsql_right", 2, rightFunction, true},
        {"charindex", 2, charindexFunction, true},
        {"charindex", 3, charindexFunction, true},
        {"space", 1, spaceFunction, true},
        {"replicate", 2, replicateFunction, true},
        {"str", 1, strFunction, true},
        {"str", 2, strFunction, true},
        {"str", 3, strFunction, true},
        {"isnumeric", 1, isnumericFunction, true},
        {"orva_amount", 1, amountFunction, true},
        {"orva_money_fits", 1, moneyFitsFunction, true},
    };
    // Innocuous: none of them has a side effect, so schema defaults and views may call them.
    // Registration fails only when memory runs out, which the first statement then reports.
    for (const Definition& d : definitions)
        sqlite3_create_function_v2(db, d.name, d.args,
                                   SQLITE_UTF8 | SQLITE_INNOCUOUS | (d.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   nullptr, d.function, nullptr, nullptr, nullptr);
    using Result = void (*)(sqlite3_context*);
    static const std::pair<const char*, Result> sums[] = {{"tsql_sum", sumValue}, {"tsql_total", totalValue}};
    for (const auto& [name, value] : sums)
        sqlite3_create_window_function(db, name, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC, nullptr,
                                       sumStep, value, value, sumInverse, nullptr);
}

}  // namespace db::tsql
