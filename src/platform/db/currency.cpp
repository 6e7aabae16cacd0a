#include "platform/db/currency.h"

#include <cmath>
#include <cstdlib>
#include <limits>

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
    const std::int64_t rounded = std::int64_t(quotient) * unit;
    return negative ? -rounded : rounded;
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

QString formatFixed(std::int64_t raw, int decimals, bool grouped)
{
    raw = roundRaw(raw, decimals, false);
    bool negative;
    std::uint64_t units, fraction;
    split(raw, negative, units, fraction);
    QString whole = QString::number(units);
    if (grouped)
        whole = groupDigits(whole);
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0')).left(decimals);
    return text;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    const double scaled = value * double(kScale);
    return fromRaw(std::int64_t(std::llround(scaled)));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = negative != (t.front() == QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;

    std::uint64_t units = 0;
    std::uint64_t fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    bool seenPoint = false;
    bool seenDigit = false;
    for (QChar c : t) {
        if (c == QLatin1Char(',') && !seenPoint) {
            continue;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else if (c.isDigit()) {
            seenDigit = true;
            const int d = c.digitValue();
            if (!seenPoint) {
                if (units > (std::uint64_t(std::numeric_limits<std::int64_t>::max()) / kScale - 9) / 10)
                    return std::nullopt;
                units = units * 10 + std::uint64_t(d);
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + std::uint64_t(d);
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                roundUp = d >= 5;
                ++fractionDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    for (int i = std::min(fractionDigits, 4); i < 4; ++i)
        fraction *= 10;
    std::int64_t raw = std::int64_t(units * std::uint64_t(kScale) + fraction + (roundUp ? 1 : 0));
    return fromRaw(negative ? -raw : raw);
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
    return fromRaw(std::int64_t(std::llround((double)product)));
}

Currency Currency::operator/(double divisor) const
{
    const long double quotient = (long double)m_raw / (long double)divisor;
    return fromRaw(std::int64_t(std::llround((double)quotient)));
}

} // namespace db
