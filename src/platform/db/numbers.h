#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "platform/db/currency.h"

// The old platform's rules for numbers in texts, in one place: the leading-number reader, the
// whole-text reader behind IsNumeric, Round of a double, the plain number text and Str.
namespace db {

// The platform's run-time error 6, raised where a value does not fit its type (a Currency sum,
// a number too large for a double). Description "Overflow", NativeError 6.
inline constexpr const char* kOverflow = "Overflow";
inline constexpr int kOverflowNumber = 6;
[[noreturn]] void raiseOverflow(const QString& source = {});

struct LeadingNumberRules {
    // Blanks, tabs and line feeds are ignored wherever they stand ("1 500" is 1500), not only
    // in front of the number.
    bool blanksAnywhere = false;
    // An exponent may follow ("1.5E3" is 1500; "1E" is 1).
    bool exponent = false;
};

// The number at the start of a text: leading blanks skipped, an optional sign, digits with at
// most one decimal point; the first character that cannot continue the number ends it ("12A" is
// 12, "12 %" is 12, "1.2.3" is 1.2). Grouping commas among the whole digits are passed over
// ("1,500.00" is 1500): the program writes grouped amounts into its own boxes and reads them
// back. An empty text, or one that does not start with a number, reads 0. A number beyond a
// double's range raises Overflow.
double leadingNumber(QStringView text, LeadingNumberRules rules = {});
inline double leadingNumber(const QString& text, LeadingNumberRules rules = {})
{
    return leadingNumber(QStringView(text), rules);
}

// The one rule of a whole text that is a number, for every reader of amounts and numbers
// (readNumber, IsNumeric, Currency::parse and through them ToCurrency, ToNumber and the grid):
// blanks around it, a sign or parentheses, grouping commas, a decimal point and an optional
// exponent ("1,500.00", "(25.50)", "-1.5E3", "1e3" is 1000). Digits are 0 to 9 only: a
// full-width or other script's digit ("１２") makes no number, as the leading-number reader
// stops at it. What it reads, in the C form: "1500.00" and the exponent apart.
struct NumberText {
    bool negative = false;
    QByteArray digits;  // ASCII digits with at most one '.', at least one digit
    long exponent = 0;
};
std::optional<NumberText> readNumberText(QStringView text);

// The whole text as a number (readNumberText). No value for an empty text, a letter, a second
// point, a lone sign, or a number beyond a double's range.
std::optional<double> readNumber(QStringView text);
inline std::optional<double> readNumber(const QString& text)
{
    return readNumber(QStringView(text));
}

// Whether the whole text reads as a number (readNumber). The one IsNumeric rule of the system:
// an in-patient admission number is numeric, "123B" and "T12" are not.
bool IsNumeric(QStringView text);
inline bool IsNumeric(const QString& text)
{
    return IsNumeric(QStringView(text));
}

// Round(x, decimals) of the old language: half to even on the binary value of x * 10^decimals,
// so a value stored just below a tie (2.675 is 2.67499999...) rounds down. Decimals below 0
// raise "Invalid procedure call or argument" (5). NaN and infinities come back unchanged.
double Round(double x, int decimals = 0);

// The plain number text: no grouping, "." as decimal point, as many decimals as the value has
// and none for a whole number ("1500", "12.5", "-150", "0"), fifteen significant digits as the
// platform converts a double, never an exponent.
QString numberText(double value);
inline QString numberText(Currency value)
{
    return value.toString();
}

// Str of the old language: the plain number text with a leading blank for a number that is not
// negative (" 1500", " 12.5", "-150").
QString Str(double value);
QString Str(Currency value);

}  // namespace db
