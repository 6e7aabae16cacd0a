#include "platform/db/numbers.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/db/error.h"

namespace db {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isExponentLetter(QChar c)
{
    const QChar u = c.toUpper();
    return u == QLatin1Char('E') || u == QLatin1Char('D');
}

// Reads a text from a position, skipping blanks before each character when asked.
class Cursor {
public:
    Cursor(QStringView text, bool blanksAnywhere)
        : m_text(text)
        , m_blanksAnywhere(blanksAnywhere)
    { }
    QChar peek()
    {
        if (m_blanksAnywhere)
            skipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }
    void advance() { ++m_pos; }
    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
    }
    bool atEnd() { return peek().isNull(); }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype pos) { m_pos = pos; }

private:
    QStringView m_text;
    bool m_blanksAnywhere;
    qsizetype m_pos = 0;
};

// The digits of a number with at most one point, grouping commas passed over in the whole
// part once a digit was read; appended to `out` in the C form. Returns whether a digit came.
bool readMantissa(Cursor& in, QByteArray& out, bool commaBeforeDigits)
{
    bool digit = false;
    bool point = false;
    for (;;) {
        const QChar c = in.peek();
        if (isDigit(c)) {
            out += char(c.unicode());
            digit = true;
        } else if (c == QLatin1Char(',') && !point && (digit || commaBeforeDigits)) {
            // grouping
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            out += '.';
        } else {
            break;
        }
        in.advance();
    }
    return digit;
}

// An exponent ("E-3"); nothing is taken unless it has digits.
bool readExponent(Cursor& in, QByteArray& out)
{
    const qsizetype start = in.pos();
    if (!isExponentLetter(in.peek()))
        return false;
    in.advance();
    QByteArray exponent("e");
    const QChar sign = in.peek();
    if (sign == QLatin1Char('+') || sign == QLatin1Char('-')) {
        exponent += char(sign.unicode());
        in.advance();
    }
    bool digit = false;
    while (isDigit(in.peek())) {
        exponent += char(in.peek().unicode());
        digit = true;
        in.advance();
    }
    if (!digit) {
        in.setPos(start);
        return false;
    }
    out += exponent;
    return true;
}

// The C form read as a double; beyond the range of a double: no value.
std::optional<double> toDouble(QByteArray digits, bool negative)
{
    if (digits.startsWith('.'))
        digits.prepend('0');
    digits.replace(".e", ".0e");
    if (digits.endsWith('.'))
        digits += '0';
    bool ok = false;
    double value = digits.toDouble(&ok);
    if (!std::isfinite(value))
        return std::nullopt;
    if (!ok) {
        // Out of a double's range: too large overflows, too small reads 0. The decimal
        // magnitude is the place of the first significant digit plus the exponent.
        const qsizetype e = digits.indexOf('e');
        const QByteArray mantissa = e < 0 ? digits : digits.left(e);
        const long exponent = e < 0 ? 0 : std::strtol(digits.constData() + e + 1, nullptr, 10);
        const qsizetype point = mantissa.contains('.') ? mantissa.indexOf('.') : mantissa.size();
        qsizetype first = 0;
        while (first < mantissa.size() && (mantissa[first] == '0' || mantissa[first] == '.'))
            ++first;
        if (first == mantissa.size())
            return 0.0;
        const long magnitude = long(first < point ? point - first : point - first + 1) + exponent;
        if (magnitude > 0)
            return std::nullopt;
        value = 0.0;
    }
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

// Fifteen significant digits as a plain decimal without exponent or trailing zeros.
QString plainDigits(double value)
{
    if (!std::isfinite(value))
        return value != value ? QStringLiteral("NaN")
                              : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buf);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const QString digits = text.left(e).remove(QLatin1Char('.'));
    const int point = text.mid(e + 1).toInt() + 1;  // digits before the decimal point
    QString whole;
    QString fraction;
    if (point <= 0) {
        whole = QStringLiteral("0");
        fraction = QString(-point, QLatin1Char('0')) + digits;
    } else if (point >= digits.size()) {
        whole = digits + QString(point - digits.size(), QLatin1Char('0'));
    } else {
        whole = digits.left(point);
        fraction = digits.mid(point);
    }
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    return value < 0 ? QLatin1Char('-') + out : out;
}

}  // namespace

void raiseOverflow(const QString& source)
{
    throw Error(QString::fromLatin1(kOverflow), source, kOverflowNumber);
}

double leadingNumber(QStringView text, LeadingNumberRules rules)
{
    Cursor in(text, rules.blanksAnywhere);
    in.skipBlanks();
    bool negative = false;
    const QChar sign = in.peek();
    if (sign == QLatin1Char('+') || sign == QLatin1Char('-')) {
        negative = sign == QLatin1Char('-');
        in.advance();
    }
    QByteArray digits;
    if (!readMantissa(in, digits, false))
        return 0.0;
    if (rules.exponent)
        readExponent(in, digits);
    const std::optional<double> value = toDouble(digits, negative);
    if (!value)
        raiseOverflow(QStringLiteral("Val"));
    return *value;
}

std::optional<NumberText> readNumberText(QStringView text)
{
    QStringView t = text.trimmed();
    NumberText number;
    if (t.size() >= 2 && t.front() == QLatin1Char('(') && t.back() == QLatin1Char(')')) {
        number.negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (!t.isEmpty() && (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'))) {
        number.negative = number.negative != (t.front() == QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    Cursor in(t, false);
    if (!readMantissa(in, number.digits, true))
        return std::nullopt;
    QByteArray exponent;
    if (readExponent(in, exponent)) {
        // "e", a sign, digits; a exponent beyond any number's is held at a bound that still
        // reads as too large or as 0.
        const long value = std::strtol(exponent.constData() + 1, nullptr, 10);
        number.exponent = std::clamp(value, -100000L, 100000L);
    }
    if (!in.atEnd())
        return std::nullopt;
    return number;
}

std::optional<double> readNumber(QStringView text)
{
    const std::optional<NumberText> number = readNumberText(text);
    if (!number)
        return std::nullopt;
    QByteArray digits = number->digits;
    if (number->exponent != 0)
        digits += 'e' + QByteArray::number(qlonglong(number->exponent));
    return toDouble(digits, number->negative);
}

bool IsNumeric(QStringView text)
{
    return readNumber(text).has_value();
}

double Round(double x, int decimals)
{
    if (decimals < 0)
        throw Error(QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Round"), 5);
    if (!std::isfinite(x) || decimals > 22)
        return x;
    const double scale = std::pow(10.0, decimals);  // exact up to 10^22
    const double y = x * scale;
    if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0)  // 2^52: already whole
        return x;
    // x * scale == y + error exactly, so a product that rounded onto a tie tells which side of
    // the tie the binary value of x lies.
    const double error = std::fma(x, scale, -y);
    double whole = std::floor(y);
    const double fraction = y - whole;  // exact below 2^52
    if (fraction > 0.5 || (fraction == 0.5 && (error > 0 || (error == 0 && std::fmod(whole, 2.0) != 0))))
        whole += 1;
    const double result = whole / scale;
    return result == 0.0 ? 0.0 : result;
}

QString numberText(double value)
{
    return plainDigits(value);
}

QString Str(double value)
{
    const QString text = plainDigits(value);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

QString Str(Currency value)
{
    const QString text = value.toString();
    return value.raw() < 0 ? text : QLatin1Char(' ') + text;
}

}  // namespace db
