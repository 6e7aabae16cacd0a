#include "platform/db/currency.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/db/error.h"
#include "platform/db/numbers.h"

namespace db {

namespace {

// Rounds raw ten-thousandths to `decimals` places; `halfEven` picks banker's rounding.
std::int64_t roundRaw(std::int64_t raw, int decimals, bool halfEven)
{
    if (decimals >= 4)
        return raw;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    const bool negative = raw < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
    std::uint64_t quotient = magnitude / std::uint64_t(unit);
    const std::uint64_t remainder = magnitude % std::uint64_t(unit);
    const std::uint64_t half = std::uint64_t(unit) / 2;
    if (remainder > half || (remainder == half && (!halfEven || (quotient % 2) == 1)))
        ++quotient;
    const std::uint64_t rounded = quotient * std::uint64_t(unit);
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (rounded > limit)
        raiseOverflow(QStringLiteral("Currency"));
    return negative ? std::int64_t(0 - rounded) : std::int64_t(rounded);
}

QString groupDigits(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// Splits a raw value into sign, whole units and the four-digit fraction.
void split(std::int64_t raw, bool& negative, std::uint64_t& units, std::uint64_t& fraction)
{
    negative = raw < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
    units = magnitude / std::uint64_t(Currency::kScale);
    fraction = magnitude % std::uint64_t(Currency::kScale);
}

// A value past the range that rounding would need is shown unrounded to the extra place, never
// wrapped: the text is made from the magnitude, which always fits.
QString formatFixed(std::int64_t raw, int decimals, bool grouped)
{
    bool negative;
    std::uint64_t units, fraction;
    split(raw, negative, units, fraction);
    if (decimals < 4) {
        std::uint64_t unit = 1;
        for (int i = std::max(decimals, 0); i < 4; ++i)
            unit *= 10;
        const std::uint64_t magnitude = units * std::uint64_t(Currency::kScale) + fraction;
        std::uint64_t quotient = magnitude / unit;
        if (magnitude % unit >= unit / 2)
            ++quotient;
        const std::uint64_t rounded = quotient * unit;  // at most 2^63 + 5000: fits unsigned
        units = rounded / std::uint64_t(Currency::kScale);
        fraction = rounded % std::uint64_t(Currency::kScale);
    }
    QString whole = QString::number(units);
    if (grouped)
        whole = groupDigits(whole);
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0')).left(decimals);
    return text;
}

}  // namespace

namespace {

long double roundedScaled(long double scaled)
{
    return scaled < 0 ? -std::floor(-scaled + 0.5L) : std::floor(scaled + 0.5L);
}

bool rawFits(long double rounded)
{
    // 2^63 is exactly representable; anything from it up does not fit.
    constexpr long double kLimit = 9223372036854775808.0L;
    return rounded < kLimit && rounded >= -kLimit;  // false for NaN
}

// A scaled double as ten-thousandths, rounded half away from zero; NaN or out of range raises.
std::int64_t rawOf(long double scaled)
{
    const long double rounded = roundedScaled(scaled);
    if (!rawFits(rounded))
        raiseOverflow(QStringLiteral("Currency"));
    return std::int64_t(rounded);
}

template <typename Op> std::int64_t checked(Op op)
{
    std::int64_t value;
    if (op(value))
        raiseOverflow(QStringLiteral("Currency"));
    return value;
}

}  // namespace

Currency Currency::fromUnits(std::int64_t units)
{
    return fromRaw(checked([&](std::int64_t& raw) { return __builtin_mul_overflow(units, kScale, &raw); }));
}

bool Currency::fits(double value)
{
    return rawFits(roundedScaled((long double)value * (long double)kScale));
}

Currency Currency::fromDouble(double value)
{
    return fromRaw(rawOf((long double)value * (long double)kScale));
}

Currency Currency::operator-() const
{
    return fromRaw(checked([&](std::int64_t& raw) { return __builtin_sub_overflow(std::int64_t(0), m_raw, &raw); }));
}

Currency Currency::operator+(Currency o) const
{
    return fromRaw(checked([&](std::int64_t& raw) { return __builtin_add_overflow(m_raw, o.m_raw, &raw); }));
}

Currency Currency::operator-(Currency o) const
{
    return fromRaw(checked([&](std::int64_t& raw) { return __builtin_sub_overflow(m_raw, o.m_raw, &raw); }));
}

Currency Currency::operator*(std::int64_t factor) const
{
    return fromRaw(checked([&](std::int64_t& raw) { return __builtin_mul_overflow(m_raw, factor, &raw); }));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    // The text is a number by the one rule of every reader; only its arithmetic is done here,
    // exactly, on its digits.
    const std::optional<NumberText> number = readNumberText(text);
    if (!number)
        return std::nullopt;
    QByteArray whole = number->digits;
    QByteArray fraction;
    if (const qsizetype point = whole.indexOf('.'); point >= 0) {
        fraction = whole.mid(point + 1);
        whole.truncate(point);
    }
    // The exponent moves the point. Past the range either way there is nothing to keep: a
    // whole part of more than 19 digits cannot fit, and a fraction below the fifth decimal
    // rounds to 0.
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove(0, 1);
    if (number->exponent > 0) {
        if (number->exponent > 40 && QByteArray(whole + fraction).count('0') != whole.size() + fraction.size())
            return std::nullopt;
        const qsizetype moved = std::min<qsizetype>(number->exponent, 40);
        fraction = fraction.leftJustified(moved, '0');
        whole += fraction.left(moved);
        fraction = fraction.mid(moved);
    } else if (number->exponent < 0) {
        const qsizetype moved = std::min<qsizetype>(-number->exponent, 40);
        whole = whole.rightJustified(moved, '0');
        fraction = whole.right(moved) + fraction;
        whole.chop(moved);
    }

    constexpr std::uint64_t kMaxUnits = std::uint64_t(std::numeric_limits<std::int64_t>::max()) / kScale + 1;
    std::uint64_t units = 0;
    for (const char c : std::as_const(whole)) {
        units = units * 10 + std::uint64_t(c - '0');
        if (units > kMaxUnits)
            return std::nullopt;
    }
    std::uint64_t tenThousandths = 0;
    for (int i = 0; i < 4; ++i)
        tenThousandths = tenThousandths * 10 + std::uint64_t(i < fraction.size() ? fraction[i] - '0' : 0);
    // Digits past the fourth decimal round half away from zero.
    const bool roundUp = fraction.size() > 4 && fraction[4] >= '5';
    // The whole range: up to 2^63 - 1 ten-thousandths, and 2^63 for a negative amount.
    const std::uint64_t magnitude = units * std::uint64_t(kScale) + tenThousandths + (roundUp ? 1 : 0);
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (number->negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return fromRaw(number->negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude));
}

QString Currency::toDisplay() const
{
    return formatFixed(m_raw, 2, true);
}

QString Currency::toPlain(int decimals) const
{
    return formatFixed(m_raw, decimals, false);
}

QString Currency::toString() const
{
    bool negative;
    std::uint64_t units, fraction;
    split(m_raw, negative, units, fraction);
    QString text = QString::number(units);
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QStringLiteral("-") + text : text;
}

TypedAmount readTypedAmount(QStringView text, const QString& box)
{
    TypedAmount result;
    const QStringView typed = text.trimmed();
    if (typed.isEmpty())
        return result;
    result.value = Currency::parse(typed);
    if (result.value)
        return result;
    // A number by the rule of numbers that parse still refused lies beyond the range.
    constexpr Currency kLargest = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    result.refusal = readNumberText(typed)
                         ? QStringLiteral("The %1 %2 is more than an amount can be (at most %3).")
                               .arg(box, typed.toString(), kLargest.toDisplay())
                         : QStringLiteral("The %1 \"%2\" is no amount.").arg(box, typed.toString());
    return result;
}

std::optional<Currency> requireTypedAmount(QStringView text, const QString& box)
{
    TypedAmount amount = readTypedAmount(text, box);
    if (amount.refused())
        throw Error(amount.refusal.chopped(1) + QStringLiteral("; nothing was saved."));
    return amount.value;
}

Currency Currency::roundHalfEven(int decimals) const
{
    return fromRaw(roundRaw(m_raw, decimals, true));
}

Currency Currency::roundHalfAwayFromZero(int decimals) const
{
    return fromRaw(roundRaw(m_raw, decimals, false));
}

Currency Currency::operator*(double factor) const
{
    // Through long double so that 0.1 * 3 style products land on the exact ten-thousandth.
    const long double product = (long double)m_raw * (long double)factor;
    return fromRaw(rawOf((long double)(double)product));
}

Currency Currency::operator/(double divisor) const
{
    if (divisor == 0.0)
        throw Error(QStringLiteral("Division by zero"), QStringLiteral("Currency"), 11);
    const long double quotient = (long double)m_raw / (long double)divisor;
    return fromRaw(rawOf((long double)(double)quotient));
}

}  // namespace db
