#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace db {

// Money: a 64-bit count of ten-thousandths, as the platform's currency type. Never a double.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    // Every operation that would leave the type's range (+/-922,337,203,685,477.5807) raises the
    // platform's error 6, "Overflow" (db::Error), instead of wrapping.
    static Currency fromUnits(std::int64_t units);
    // Rounds to the nearest ten-thousandth, half away from zero. NaN or a value out of range
    // raises Overflow.
    static Currency fromDouble(double value);
    // Whether fromDouble(value) gives a value (false for NaN and for what it would refuse).
    static bool fits(double value);
    // Reads an amount text by the one rule of numbers in texts (db::readNumberText): optional
    // blanks, sign or parentheses, grouping commas, a decimal point with any number of decimals,
    // an exponent, digits 0 to 9 only ("1,500.00" is 1500; "(25.50)" and "-25.50" are -25.5;
    // "1e3" is 1000), exactly, not through a double. Digits past the fourth decimal round half
    // away from zero. The whole range of the type is read; empty or malformed text, or a number
    // beyond the range, gives no value.
    static std::optional<Currency> parse(QStringView text);
    static std::optional<Currency> parse(const QString& text) { return parse(QStringView(text)); }
    static std::optional<Currency> parse(const char* text) { return parse(QString::fromUtf8(text)); }

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(kScale); }
    bool isZero() const { return m_raw == 0; }

    // "#,##0.00": grouped, two decimals, half away from zero ("1,234.57", "-0.50").
    QString toDisplay() const;
    // "0.00" without grouping ("1234.57"), as statements send amounts to procedures.
    QString toPlain(int decimals = 2) const;
    // The platform's plain conversion of a currency to text: no grouping, no trailing zeros
    // ("1500", "1500.5", "0.1234").
    QString toString() const;

    // Round to `decimals` places (0 to 4): banker's rounding (half to even), as the
    // platform's Round function; and half away from zero, as its formats. Rounding up past the
    // range raises Overflow.
    Currency roundHalfEven(int decimals) const;
    Currency roundHalfAwayFromZero(int decimals) const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Product and quotient with a plain number, rounded half away from zero to ten-thousandths.
    // A divisor of 0 raises "Division by zero" (11).
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;
    Currency operator*(std::int64_t factor) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

// An amount a clerk typed into a box or a grid's column, `box` its caption ("Amount Due",
// "Discount"). Read whole by Currency::parse; a blank text is no amount and no refusal.
struct TypedAmount {
    std::optional<Currency> value;
    // Empty when the text is blank or an amount. Otherwise the message that names the box: a
    // text that is no amount ("12X", "1.2.3", "NaN", "%"), or a number beyond what an amount can
    // hold (past +/-922,337,203,685,477.5807, "1e309"), which no database could store.
    QString refusal;
    bool refused() const { return !refusal.isEmpty(); }
};
TypedAmount readTypedAmount(QStringView text, const QString& box);
// The same, for a save that reads its boxes before it writes: a refusal raises db::Error with
// its message and "nothing was saved", so nothing is written.
std::optional<Currency> requireTypedAmount(QStringView text, const QString& box);

}  // namespace db

Q_DECLARE_METATYPE(db::Currency)
