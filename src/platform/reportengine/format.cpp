/*
 * Turns single values into the text a layout prints or exports. formatValue and plainValue sort a
 * value by type: numbers become exact digits that formatDecimal rounds and dresses, dates go
 * through formatDate, and the rest is handled as text. A format text is read by parsedFormat,
 * which decides whether it is a date format and keeps the result in a cache per thread, so the
 * questions about a format (isDateFormat, formatDecimals) and the printing agree on the answer.
 */
#include "platform/reportengine/format.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "platform/db/currency.h"
#include "platform/db/dates.h"
#include "platform/db/numbers.h"

namespace report {

namespace {

// A number as exact decimal digits, so that rounding to a format's decimals never meets the
// binary fractions of a double ("2.675" rounds to "2.68"). The digits are plain bytes: a long
// report formats a few numbers on every row, and a text per step would cost more than the digits.
struct Decimal {
    // Kept apart from the digits, so rounding works on the magnitude alone.
    bool negative = false;
    std::string whole = "0";  // without leading zeros ("0" for none)
    std::string fraction;     // without trailing zeros

    // Right only after normalise(): a whole part of "00" or a fraction of "0" would count as not
    // zero here.
    bool isZero() const { return whole == "0" && fraction.empty(); }

    // Brings the digits back to the one form the other methods expect: "007" becomes "7", an empty
    // whole part "0", the fraction "500" becomes "5" and "000" becomes empty. Zero loses its sign,
    // so "-0" cannot arise.
    void normalise()
    {
        const std::size_t first = whole.find_first_not_of('0');
        if (first == std::string::npos)
            whole.assign(1, '0');
        else
            whole.erase(0, first);
        const std::size_t last = fraction.find_last_not_of('0');
        fraction.resize(last == std::string::npos ? 0 : last + 1);
        if (isZero())
            negative = false;
    }

    // Half away from zero.
    void round(int decimals)
    {
        // Nothing to cut. Missing decimals are not filled in here; formatDecimal adds the zeros a
        // pattern asks for. The test also makes sure that the digit read next exists.
        if (fraction.size() <= std::size_t(decimals))
            return;
        // The first dropped digit decides alone: for "2.675" at two decimals it is the 5, so the
        // kept "267" steps up to "268". The sign plays no part, which makes a negative value move
        // away from zero too.
        const bool up = fraction[std::size_t(decimals)] >= '5';
        // Whole part and kept decimals form one row of digits, so a carry crosses the decimal
        // point without special care.
        std::string digits = whole;
        digits.append(fraction, 0, std::size_t(decimals));
        if (up) {
            int i = int(digits.size()) - 1;
            while (i >= 0) {
                if (digits[std::size_t(i)] == '9') {
                    digits[std::size_t(i)] = '0';
                    --i;
                } else {
                    ++digits[std::size_t(i)];
                    break;
                }
            }
            // The carry ran off the front because the digits were all nines: 9.995 at two decimals
            // turns "999" into "000" and then "1000", which splits into "10" and "00".
            if (i < 0)
                digits.insert(digits.begin(), '1');
        }
        // Split from the right, since a carry may have lengthened the left part; the fraction is
        // copied before the resize cuts it off.
        fraction = digits.substr(digits.size() - std::size_t(decimals));
        digits.resize(digits.size() - std::size_t(decimals));
        whole = std::move(digits);
        normalise();
    }

    // Moves the point on the digits themselves, so a percentage stays exact: "0.125" becomes whole
    // "012" and fraction "500", normalised to "12.5".
    void timesHundred()
    {
        // The two zeros ensure that there are two digits to move even when the fraction is empty.
        std::string f = fraction + "00";
        whole.append(f, 0, 2);
        fraction = f.substr(2);
        normalise();
    }
};

// The longest 64-bit number has 20 characters, so 24 are enough. std::to_chars writes no
// terminator; the end it returns gives the length.
template <class N> std::string digitsOf(N n)
{
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

// Integers and db::Currency reach their digits without passing through a double. The answer is
// empty for a double that is not finite, a text that reads as no number, and types not listed.
std::optional<Decimal> decimalOf(const QVariant& value)
{
    Decimal d;
    // A registered type has no constant that could serve as a case label, so it is tested ahead of
    // the switch.
    if (value.metaType() == QMetaType::fromType<db::Currency>()) {
        const std::int64_t raw = value.value<db::Currency>().raw();
        d.negative = raw < 0;
        // Negating the lowest 64-bit value would overflow, so one is added before the negation and
        // given back in unsigned arithmetic: -5 becomes -4, then 4, then 5.
        const std::uint64_t magnitude = raw < 0 ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
        // The raw value counts ten-thousandths: 12345 gives "1" here and "2345" as the fraction.
        d.whole = digitsOf(magnitude / 10000);
        const std::string cents = digitsOf(magnitude % 10000);
        // The remainder needs its leading zeros back: raw 10050 leaves 50, which must read "0050"
        // for 1.005 and not "50" for 1.5.
        d.fraction = std::string(4 - cents.size(), '0') + cents;
        d.normalise();
        return d;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qint64 v = value.toLongLong();
        d.negative = v < 0;
        // The same detour through unsigned numbers as for the currency above.
        d.whole = digitsOf(v < 0 ? quint64(-(v + 1)) + 1 : quint64(v));
        d.normalise();
        return d;
    }
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        d.whole = digitsOf(value.toULongLong());
        d.normalise();
        return d;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        // Infinity and NaN have no digits; formatValue then prints the variant's own text.
        if (!std::isfinite(v))
            return std::nullopt;
        // Fifteen significant digits, as the platform converts a double to text: "d.dddde+XX".
        char buf[64];
        // The precision counts the digits after the point, so 14 gives fifteen in all. At that
        // length 0.1 + 0.2 reads as 0.3 and the noise of the binary fraction is gone.
        const char* const end =
            std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14).ptr;
        const char* const e = std::find(static_cast<const char*>(buf), end, 'e');
        std::string digits;
        digits.reserve(std::size_t(e - buf));
        for (const char* c = buf; c < e; ++c)
            if (*c != '.')
                digits += *c;
        int exponent = 0;
        const char* c = e + 1;
        const bool below = c < end && *c == '-';
        if (c < end && (*c == '-' || *c == '+'))
            ++c;
        for (; c < end; ++c)
            exponent = exponent * 10 + (*c - '0');
        if (below)
            exponent = -exponent;
        // 1234.5 is written 1.2345e+03, so the point stands after four digits. For 0.05, written
        // 5e-02 with zeros, it comes out as -1, and one zero goes in front of the digits.
        const int point = exponent + 1;  // digits before the decimal point
        if (point <= 0) {
            d.whole.assign(1, '0');
            d.fraction = std::string(std::size_t(-point), '0') + digits;
        } else if (std::size_t(point) >= digits.size()) {
            // The number is longer than its significant digits: 1e20 has 21 places, so six zeros
            // follow the fifteen digits.
            d.whole = digits + std::string(std::size_t(point) - digits.size(), '0');
        } else {
            d.whole = digits.substr(0, std::size_t(point));
            d.fraction = digits.substr(std::size_t(point));
        }
        d.negative = v < 0;
        d.normalise();
        return d;
    }
    case QMetaType::QString: {
        // The one number reader; an amount keeps its exact decimals.
        if (const auto c = db::Currency::parse(value.toString()))
            return decimalOf(QVariant::fromValue(*c));
        // A text the currency reader refuses goes through a double and so keeps fifteen
        // significant digits.
        if (const auto d = db::readNumber(value.toString()))
            return decimalOf(QVariant(*d));
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Shared by the pattern reader and readsAsDateFormat, so both agree on what makes a format a
// number format.
bool isDigitPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Splits a format into its sections at the semicolons outside quotes.
QStringList sections(const QString& format)
{
    // Quotes and backslashes stay in the pieces, because parseNumberPattern reads them again to
    // tell literal text from pattern characters.
    QStringList out;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // The pair is copied whole, so an escaped semicolon does not split and an escaped quote
        // does not open a quotation.
        if (!quoted && c == QLatin1Char('\\') && i + 1 < format.size()) {
            current += c;
            current += format[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last piece is added even when empty, so the list has at least one entry and "0;-0;"
    // gives three.
    out << current;
    return out;
}

// One section of a number format, taken apart into the literal text around the number and the
// rules for its digits.
struct NumberPattern {
    QString prefix;
    QString suffix;
    // Counts the places from the first "0" of the whole part on: 1 for "#,##0", 6 for "000000", 0
    // for "#".
    int minWhole = 0;
    // The place of the last "0" after the point: "0.0#" has at least one decimal and at most two.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    // Multiplies the value by a hundred; the sign itself is printed as part of the prefix or
    // suffix.
    bool percent = false;
    // False for a section of literal text alone, which prints without any number.
    bool hasDigits = false;
};

// Walks the section once through the states prefix, whole, fraction and suffix, without going
// back. "(#,##0.00)" gives the prefix "(", grouping, one whole digit, two decimals and the suffix
// ")".
NumberPattern parseNumberPattern(const QString& section)
{
    NumberPattern p;
    enum { Prefix, Whole, Fraction, Suffix } state = Prefix;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == QLatin1Char('"')) {
            // A quote that is not closed takes the rest of the section as literal text.
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal = section[++i];
        } else if (isDigitPlaceholder(c) && state != Suffix) {
            p.hasDigits = true;
            if (state == Prefix)
                state = Whole;
            if (state == Whole) {
                // After the first "0" a "#" counts as a place too, so "0##" asks for three digits.
                if (c == QLatin1Char('0') || p.minWhole > 0)
                    ++p.minWhole;
            } else {
                ++p.maxDecimals;
                if (c == QLatin1Char('0'))
                    p.minDecimals = p.maxDecimals;
            }
            continue;
        } else if (c == QLatin1Char('.') && state != Suffix && state != Fraction) {
            // A point may come first: ".00" has no whole digits to fill, so 0.5 prints ".50".
            state = Fraction;
            p.hasDigits = true;
            continue;
        } else if (c == QLatin1Char(',') && state == Whole) {
            // The comma switches grouping by thousands on wherever it stands in the whole part;
            // before the first digit it is plain text.
            p.grouped = true;
            continue;
        } else {
            // A quoted or escaped percent sign went through the branches above, so it prints
            // without scaling the value.
            if (c == QLatin1Char('%'))
                p.percent = true;
            literal = c;
        }
        if (state == Prefix)
            p.prefix += literal;
        else {
            // Literal text after the number closes it for good: in "0 0" the second "0" is part of
            // the suffix.
            state = Suffix;
            p.suffix += literal;
        }
    }
    return p;
}

// A comma goes where the digits still to come are a multiple of three: "1234567" gets one before
// its second and fifth digits. The test on i keeps "123" from starting with one.
std::string group(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    out.reserve(n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// --- dates ---------------------------------------------------------------------------------

struct DateToken {
    enum Kind { Literal, Day, Month, Year, Hour, Minute, Second, AmPm };
    Kind kind = Literal;
    // The length of the run of letters, which chooses between number, short name and full name; 5
    // or 3 for the AM/PM forms.
    int width = 0;
    QString text;  // the literal, or the AM/PM pattern as written
};

// Declared ahead because parsedFormat needs both, while they are defined further down.
QVector<DateToken> tokenizeDate(const QString& format);
bool readsAsDateFormat(const QString& format);

// A format text read once: a long report prints the same few formats on every row.
struct ParsedFormat {
    bool date = false;
    QVector<DateToken> dateTokens;
    // Known before printing starts, because the hour usually stands ahead of the AM/PM mark that
    // changes it.
    bool twelveHour = false;
    // The number sections: positive, negative (set when the format has one) and zero (set when
    // it has a non-empty one).
    NumberPattern positive;
    std::optional<NumberPattern> negative;
    std::optional<NumberPattern> zero;
    int decimals = -1;  // as formatDecimals answers
};

// The cache belongs to one thread and needs no lock. The shared pointer keeps a parsed format
// alive for its user even if the cache is cleared meanwhile.
std::shared_ptr<const ParsedFormat> parsedFormat(const QString& format)
{
    thread_local QHash<QString, std::shared_ptr<const ParsedFormat>> cache;
    if (const auto it = cache.constFind(format); it != cache.constEnd())
        return *it;
    auto f = std::make_shared<ParsedFormat>();
    f->date = readsAsDateFormat(format);
    if (f->date) {
        f->dateTokens = tokenizeDate(format);
        for (const DateToken& tk : std::as_const(f->dateTokens))
            f->twelveHour = f->twelveHour || tk.kind == DateToken::AmPm;
    }
    const QStringList secs = sections(format);
    f->positive = parseNumberPattern(secs.value(0));
    // An empty second section takes over the positive pattern but still counts as present, so
    // formatDecimal leaves out the minus.
    if (secs.size() > 1)
        f->negative = secs[1].isEmpty() ? f->positive : parseNumberPattern(secs[1]);
    if (secs.size() > 2 && !secs[2].isEmpty())
        f->zero = parseNumberPattern(secs[2]);
    // A format such as ">" has no digits and keeps -1, which is how formatValue tells it from a
    // number format.
    if (!f->date && !format.isEmpty() && f->positive.hasDigits)
        f->decimals = f->positive.maxDecimals;
    // Layouts hold a bounded set of formats; a text built at run time must not grow this for ever.
    if (cache.size() >= 512)
        cache.clear();
    cache.insert(format, f);
    return f;
}

// Works on its own copy of the value, as it scales and rounds it. With "#,##0.00;(#,##0.00)",
// -1234.5 takes the second section, gives "1,234" and ".50", and prints "(1,234.50)".
QString formatDecimal(Decimal d, const QString& format)
{
    const std::shared_ptr<const ParsedFormat> parsed = parsedFormat(format);
    bool sign = d.negative;
    const NumberPattern* chosen = &parsed->positive;
    // The marks of the negative section stand in for the minus. The section is chosen by the value
    // before rounding.
    if (d.negative && parsed->negative) {
        sign = false;
        chosen = &*parsed->negative;
    } else if (d.isZero() && parsed->zero) {
        chosen = &*parsed->zero;
    }
    const NumberPattern& p = *chosen;
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    // Scaling comes before rounding: 0.12345 under "0.0%" must become 12.345 and then 12.3, where
    // rounding first would leave 10.0.
    if (p.percent)
        d.timesHundred();
    d.round(p.maxDecimals);
    // A value that rounds to nothing shows no sign.
    const bool minus = sign && !d.isZero();
    std::string whole = d.whole;
    // Without a "0" in the whole part a lone zero is not shown: 0.5 under "#.00" prints ".50".
    if (whole == "0" && p.minWhole == 0)
        whole.clear();
    if (int(whole.size()) < p.minWhole)
        whole.insert(0, std::size_t(p.minWhole) - whole.size(), '0');
    // Grouping comes after the padding, so the added zeros are grouped too: 1234 under "000,000"
    // gives "001,234".
    if (p.grouped)
        whole = group(whole);
    std::string digits = whole;
    // The rounded fraction has lost its trailing zeros, so optional places vanish by themselves
    // and the required ones are filled up again.
    if (p.maxDecimals > 0 && !d.fraction.empty()) {
        digits += '.';
        digits += d.fraction;
        if (int(d.fraction.size()) < p.minDecimals)
            digits.append(std::size_t(p.minDecimals) - d.fraction.size(), '0');
    } else if (p.maxDecimals > 0 && p.minDecimals > 0) {
        digits += '.';
        digits.append(std::size_t(p.minDecimals), '0');
    } else if (p.maxDecimals > 0 && whole.empty()) {
        // Zero under "#.##" would otherwise print as nothing at all.
        digits += '0';
    }
    QString text;
    text.reserve(qsizetype(minus) + p.prefix.size() + qsizetype(digits.size()) + p.suffix.size());
    // The minus goes before the prefix: -5 under "$0.00" reads "-$5.00".
    if (minus)
        text += QLatin1Char('-');
    text += p.prefix;
    text += QLatin1String(digits.data(), qsizetype(digits.size()));
    text += p.suffix;
    return text;
}

// A first pass cuts the format into tokens, a second decides which "m" means minutes, since that
// depends on the neighbours on both sides.
QVector<DateToken> tokenizeDate(const QString& format)
{
    QVector<DateToken> tokens;
    auto literal = [&tokens](const QString& s) {
        if (!tokens.isEmpty() && tokens.last().kind == DateToken::Literal)
            tokens.last().text += s;
        else
            tokens.append({DateToken::Literal, 0, s});
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            literal(format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1));
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            literal(format.mid(i + 1, 1));
            i += 2;
            continue;
        }
        const QString rest = format.mid(i);
        // Tried before the single letters, or the "m" in "am/pm" would read as a month.
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
            tokens.append({DateToken::AmPm, 5, rest.left(5)});
            i += 5;
            continue;
        }
        if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
            tokens.append({DateToken::AmPm, 3, rest.left(3)});
            i += 3;
            continue;
        }
        if (lc == QLatin1Char('d') || lc == QLatin1Char('m') || lc == QLatin1Char('y') || lc == QLatin1Char('h')
            || lc == QLatin1Char('n') || lc == QLatin1Char('s')) {
            int n = 0;
            while (i + n < format.size() && format[i + n].toLower() == lc)
                ++n;
            DateToken t;
            t.width = n;
            t.kind = lc == QLatin1Char('d')   ? DateToken::Day
                     : lc == QLatin1Char('m') ? DateToken::Month
                     : lc == QLatin1Char('y') ? DateToken::Year
                     : lc == QLatin1Char('h') ? DateToken::Hour
                     : lc == QLatin1Char('n') ? DateToken::Minute
                                              : DateToken::Second;
            tokens.append(t);
            i += n;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    // "m" right after an hour, or right before a second, is minutes.
    for (int i = 0; i < tokens.size(); ++i) {
        // Three or more letters ask for a month's name and cannot mean minutes.
        if (tokens[i].kind != DateToken::Month || tokens[i].width > 2)
            continue;
        // Separators are skipped on both sides. In "yyyy.mm.dd.hh.mm.ss" the first "mm" stands
        // between year and day and stays a month; the second follows the hour and becomes minutes.
        int prev = i - 1;
        while (prev >= 0 && tokens[prev].kind == DateToken::Literal)
            --prev;
        int next = i + 1;
        while (next < tokens.size() && tokens[next].kind == DateToken::Literal)
            ++next;
        if ((prev >= 0 && tokens[prev].kind == DateToken::Hour)
            || (next < tokens.size() && tokens[next].kind == DateToken::Second))
            tokens[i].kind = DateToken::Minute;
    }
    return tokens;
}

// Names come from the C locale, so months and weekdays print in English whatever the machine is
// set to.
QString formatDate(const QDateTime& dt, const QString& format)
{
    const QLocale c = QLocale::c();
    const QDate d = dt.date();
    const QTime t = dt.time();
    const std::shared_ptr<const ParsedFormat> parsed = parsedFormat(format);
    const QVector<DateToken> tokens = parsed->date ? parsed->dateTokens : tokenizeDate(format);
    bool twelve = parsed->twelveHour;
    if (!parsed->date)
        for (const DateToken& tk : tokens)
            twelve = twelve || tk.kind == DateToken::AmPm;
    QString out;
    out.reserve(format.size() + 8);
    auto number = [&out](int v) {
        char buf[16];
        out += QLatin1String(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
    };
    // Pads to two digits when the pattern has at least two letters: the 5th prints "05" for "dd"
    // and "5" for "d".
    auto two = [&out, &number](int v, int width) {
        if (width >= 2 && v >= 0 && v < 10) {
            out += QLatin1Char('0');
            out += QChar(u'0' + v);
        } else {
            number(v);
        }
    };
    for (const DateToken& tk : tokens) {
        switch (tk.kind) {
        case DateToken::Literal:
            out += tk.text;
            break;
        case DateToken::Day:
            if (tk.width >= 4)
                out += c.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (tk.width == 3)
                out += c.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                two(d.day(), tk.width);
            break;
        case DateToken::Month:
            if (tk.width >= 4)
                out += c.monthName(d.month(), QLocale::LongFormat);
            else if (tk.width == 3)
                out += c.monthName(d.month(), QLocale::ShortFormat);
            else
                two(d.month(), tk.width);
            break;
        case DateToken::Year:
            // One or two letters give the last two digits, always padded: 2005 prints "05".
            if (tk.width >= 3)
                number(d.year());
            else
                two(d.year() % 100, 2);
            break;
        case DateToken::Hour: {
            int h = t.hour();
            if (twelve) {
                // Midnight and noon both show 12, and 13 shows 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            two(h, tk.width);
            break;
        }
        case DateToken::Minute:
            two(t.minute(), tk.width);
            break;
        case DateToken::Second:
            two(t.second(), tk.width);
            break;
        case DateToken::AmPm: {
            const bool pm = t.hour() >= 12;
            // The first letter of the mark as written sets the case for the output.
            const bool lower = tk.text[0].isLower();
            QString s = tk.width == 5 ? (pm ? QStringLiteral("PM") : QStringLiteral("AM"))
                                      : (pm ? QStringLiteral("P") : QStringLiteral("A"));
            out += lower ? s.toLower() : s;
            break;
        }
        }
    }
    return out;
}

// Midnight counts as no time, so a date-time at exactly 00:00 prints as a date alone.
QString defaultDate(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return formatDate(dt, QStringLiteral("mm/dd/yyyy"));
    return formatDate(dt, QStringLiteral("mm/dd/yyyy hh:nn:ss"));
}

// Matches the integer cases of decimalOf; isNumeric relies on this list, so a type added here must
// be readable there too.
bool isWholeNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Goes by the type alone: a text such as "12" answers false, and so does a Boolean.
bool isNumeric(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<db::Currency>())
        return true;
    return isWholeNumberType(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

std::optional<double> numberOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<db::Currency>())
        return value.value<db::Currency>().toDouble();
    if (isNumeric(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString)
        return db::readNumber(value.toString());
    return std::nullopt;
}

bool isDateValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

// Types other than date, date-time and text give an invalid date-time, so callers test isValid().
QDateTime dateTimeOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() != QMetaType::QString)
        return {};
    // The one date reader, so a report, a window and the grid read one text alike.
    return db::readDateTime(value.toString());
}

namespace {

// Calls take with each character of a format that is a pattern letter: not within quotes and not
// escaped by a backslash; a take that answers true stops the walk, and the answer is whether one did.
template <class Take> bool anyPatternChar(const QString& format, Take take)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (take(c))
            return true;
    }
    return false;
}

// "m" is left out because it may be a month; "hh:mm" is recognised by its "h".
bool isTimeLetter(QChar c)
{
    const QChar lc = c.toLower();
    return lc == QLatin1Char('h') || lc == QLatin1Char('n') || lc == QLatin1Char('s');
}

}  // namespace

bool isDateFormat(const QString& format)
{
    return !format.isEmpty() && parsedFormat(format)->date;
}

namespace {

// One digit placeholder outside quotes makes a number format, whatever letters stand beside it.
bool readsAsDateFormat(const QString& format)
{
    if (format.isEmpty())
        return false;
    bool date = false;
    // The walk may stop before it has met a date letter, but then number is true and the answer is
    // false either way.
    const bool number = anyPatternChar(format, [&date](QChar c) {
        if (isDigitPlaceholder(c))
            return true;
        const QChar lc = c.toLower();
        if (lc == QLatin1Char('d') || lc == QLatin1Char('m') || lc == QLatin1Char('y') || isTimeLetter(c))
            date = true;
        return false;
    });
    return date && !number;
}

}  // namespace

bool formatShowsTime(const QString& format)
{
    return isDateFormat(format) && anyPatternChar(format, isTimeLetter);
}

int formatDecimals(const QString& format)
{
    if (format.isEmpty())
        return -1;
    return parsedFormat(format)->decimals;
}

namespace {

// A date or time value as it prints: by its own fields. A date is taken at midnight without a
// zone: asking the local zone for each printed date costs more than the printing.
QDateTime printedDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    return dateTimeOf(value);
}

}  // namespace

// The type decides first and the format second, so a format that does not suit the type falls back
// to a default instead of failing.
QString formatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isDateValue(value)) {
        const QDateTime dt = printedDateTime(value);
        return isDateFormat(format) ? formatDate(dt, format) : defaultDate(dt);
    }
    if (isNumeric(value)) {
        const auto d = decimalOf(value);
        if (!d)
            return value.toString();
        // Date and letter-case formats say nothing about digits, so the number prints as if it had
        // no format.
        if (format.isEmpty() || isDateFormat(format) || format == QLatin1String(">") || format == QLatin1String("<"))
            return formatDecimal(*d, isWholeNumberType(value) ? QStringLiteral("0") : QStringLiteral("#,##0.00"));
        return formatDecimal(*d, format);
    }
    const QString text = value.toString();
    if (format.isEmpty())
        return text;
    if (format == QLatin1String(">"))
        return text.toUpper();
    if (format == QLatin1String("<"))
        return text.toLower();
    // A text that does not read as a date is printed unchanged.
    if (isDateFormat(format)) {
        const QDateTime dt = dateTimeOf(value);
        return dt.isValid() ? formatDate(dt, format) : text;
    }
    if (formatDecimals(format) >= 0) {
        if (const auto d = decimalOf(value))
            return formatDecimal(*d, format);
    }
    return text;
}

QString plainValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A date the layout prints without its time is exported without it too; a text that reads as
    // a date under a date format is a date.
    const bool dated = isDateValue(value) || (value.typeId() == QMetaType::QString && isDateFormat(format));
    // A text that turns out not to be a date leaves dt invalid and goes on to the branches below.
    if (const QDateTime dt = dated ? printedDateTime(value) : QDateTime(); dt.isValid())
        return isDateFormat(format) && !formatShowsTime(format) ? formatDate(dt, QStringLiteral("mm/dd/yyyy"))
                                                                : defaultDate(dt);
    if (isNumeric(value)) {
        int decimals = formatDecimals(format);
        if (decimals < 0)
            decimals = isWholeNumberType(value) ? 0 : 2;
        // Builds a bare pattern, "0.00" for two decimals. Having no sections, it shows a negative
        // value with a minus even where the layout uses brackets.
        const QString plain = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                           : QStringLiteral("0");
        return formatDecimal(*decimalOf(value), plain);
    }
    // Texts keep their own formats (capitals and small letters), which are not dressing.
    return formatValue(value, isDateFormat(format) || formatDecimals(format) >= 0 ? QString() : format);
}

// "hh:nn" becomes "hh:mm", while quoted text keeps its letters. Number and text formats pass
// through unchanged.
QString spreadsheetFormat(const QString& format)
{
    if (!isDateFormat(format))
        return format;
    // The spreadsheet's minutes are "mm" after an hour, where the layout may write "nn".
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c.toLower() == QLatin1Char('n'))
            out += QLatin1Char('m');
        else
            out += c;
    }
    return out;
}

}  // namespace report
