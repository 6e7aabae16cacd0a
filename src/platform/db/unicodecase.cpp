/*
 * Replaces SQLite's ASCII-only case handling with Qt's Unicode folding and rewrites SQL text to
 * make use of it. registerUnicodeCase puts a collation and the functions like, upper and lower on
 * one connection. withLikeRanges adds two bounds beside a LIKE with a placeholder, and the helper
 * functions those bounds call exist only on a connection registered here. The bounds are written
 * with NOCASE, which withOwnCollation turns into kCollation, so it has to run after
 * withLikeRanges. LIKE, bounds and collation must fold alike, or matching rows get lost.
 */
#include "platform/db/unicodecase.h"

#include <QRegularExpression>
#include <QString>

#include <sqlite3.h>

#include "platform/db/sqltext.h"

#include <array>
#include <cstring>

namespace db {

namespace {

bool ascii(const char* s, int n)
{
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // for ASCII.
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

// Folding to lower case also fixes the order: "_" (95) sorts before "A", because "A" (65) counts
// as "a" (97).
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

int collate(void*, int aBytes, const void* a, int bBytes, const void* b)
{
    return compareNoCase(static_cast<const char*>(a), aBytes, static_cast<const char*>(b), bBytes);
}

QString argText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* context, const QString& text)
{
    // The bytes die with this function, so SQLITE_TRANSIENT makes SQLite take its own copy before
    // the return.
    const QByteArray u = text.toUtf8();
    sqlite3_result_text(context, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// `%` any run, `_` one character, `escape` (when `hasEscape`) makes the next character literal;
// both sides already folded.
template <typename Char>
bool likeMatch(const Char* pattern, qsizetype patternSize, const Char* text, qsizetype textSize, Char escape,
               bool hasEscape)
{
    qsizetype p = 0;
    qsizetype t = 0;
    // Only the last `%` is remembered: starP is the pattern position after it, starT where the
    // text after its run begins. Pattern "%ab" on "aab": "a" matches at 0, "b" fails at 1, so the
    // run grows to one character and "ab" matches from 1.
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < textSize) {
        // The escape is tested before the wildcard, so a `%` chosen as escape character does not
        // start a run here.
        if (p < patternSize && pattern[p] == Char('%') && !(hasEscape && pattern[p] == escape)) {
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < patternSize) {
            Char want = pattern[p];
            bool literal = false;
            qsizetype width = 1;
            // An escape at the very end has nothing to make literal and is compared like any other
            // pattern character.
            if (hasEscape && want == escape && p + 1 < patternSize) {
                want = pattern[p + 1];
                literal = true;
                width = 2;
            }
            if ((!literal && want == Char('_')) || want == text[t]) {
                p += width;
                ++t;
                continue;
            }
        }
        // Without an earlier `%` there is no run to lengthen, so the first mismatch is final.
        if (starP < 0)
            return false;
        p = starP;
        t = ++starT;
    }
    // The text is used up, so what is left of the pattern must match nothing, which only `%` can:
    // "ab%" matches "ab", "ab_" does not.
    while (p < patternSize && pattern[p] == Char('%'))
        ++p;
    return p == patternSize;
}

// Texts of A-Z and other ASCII, the usual case, are folded byte by byte into `out` without
// decoding; false when a byte of another letter (or a long text) needs the Unicode folding.
template <size_t N> bool foldAscii(sqlite3_value* v, char (&out)[N], qsizetype& size)
{
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    // A text of exactly N bytes still fits, since no terminator is written and the caller works
    // with `size` alone.
    if (!s || n > int(N) || !ascii(s, n))
        return false;
    for (int i = 0; i < n; ++i)
        out[i] = lowerAscii(s[i]);
    size = n;
    return true;
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A NULL in the pattern, the text or the escape makes the result NULL, as SQL expects of LIKE,
    // rather than 0.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    char patternBytes[256], textBytes[256], escapeBytes[4];
    qsizetype patternSize = 0, textSize = 0, escapeSize = 0;
    // One argument that cannot be folded this way sends all of them to the QString path below,
    // because pattern, text and escape must be folded by the same rule and hold the same kind of
    // unit.
    if (foldAscii(argv[0], patternBytes, patternSize) && foldAscii(argv[1], textBytes, textSize)
        && (argc < 3 || foldAscii(argv[2], escapeBytes, escapeSize))) {
        if (argc == 3 && escapeSize != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        sqlite3_result_int(context, likeMatch<char>(patternBytes, patternSize, textBytes, textSize,
                                                    argc == 3 ? escapeBytes[0] : '\0', argc == 3)
                                        ? 1
                                        : 0);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        // The pattern is folded before matching, so the escape has to be folded too: an escape "X"
        // would otherwise never be found in a pattern that now holds "x".
        escape = e[0].toCaseFolded();
    }
    // like(pattern, text): the operator "text LIKE pattern".
    const QString pattern = argText(argv[0]).toCaseFolded();
    const QString text = argText(argv[1]).toCaseFolded();
    sqlite3_result_int(context, likeMatch<char16_t>(reinterpret_cast<const char16_t*>(pattern.constData()),
                                                    pattern.size(), reinterpret_cast<const char16_t*>(text.constData()),
                                                    text.size(), escape.unicode(), argc == 3)
                                    ? 1
                                    : 0);
}

void upper(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, argText(argv[0]).toUpper());
}

void lower(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, argText(argv[0]).toLower());
}

// The fixed beginning of a LIKE pattern: up to its first wildcard, escapes undone.
QString likePrefix(const QString& pattern, QChar escape)
{
    QString prefix;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // The escape comes before the wildcard test, so with "\" as escape the pattern "a\%b%"
        // gives "a%b". An escape at the end of the pattern adds nothing.
        if (!escape.isNull() && c == escape) {
            if (++i < pattern.size())
                prefix += pattern[i];
            continue;
        }
        if (c == u'%' || c == u'_')
            break;
        prefix += c;
    }
    return prefix;
}

// A null QChar stands for "no escape", which is what likePrefix tests for. An escape that is not
// one UTF-16 unit also ends up here; like() reports that case as an error.
QChar escapeOf(int argc, sqlite3_value** argv)
{
    if (argc < 2 || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return {};
    const QString e = argText(argv[1]);
    return e.size() == 1 ? e[0] : QChar();
}

// The lower bound is the prefix itself, unfolded, because the collation of the comparison does the
// folding. A pattern that begins with a wildcard gives an empty text, which no text sorts before.
void likeLow(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, likePrefix(argText(argv[0]), escapeOf(argc, argv)));
}

void likeHigh(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const QString prefix = likePrefix(argText(argv[0]), escapeOf(argc, argv));
    if (prefix.isEmpty()) {
        // No bound: every text sorts before any blob.
        sqlite3_result_zeroblob(context, 0);
        return;
    }
    // U+FFFF is the highest UTF-16 unit, so texts that go on after the prefix with a lower unit
    // stay below the bound: for "ab%" the range runs from "ab" up to, but not including, "ab" and
    // U+FFFF. Characters beyond U+FFFF are surrogates from U+D800 on and stay below it as well.
    resultText(context, prefix + QChar(0xFFFF));
}

bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

}  // namespace

// Turns "name LIKE ?" into "(name LIKE ?1 AND name COLLATE NOCASE >= tsql_like_low(?1) AND name
// COLLATE NOCASE < tsql_like_high(?1))". A plain comparison can use an index of the same
// collation, which an overridden like() cannot. LIKE stays in because the range is only a wider
// net: "a_c" has just the prefix "a". SQLite sorts numbers apart from texts, so isTextColumn must
// accept only columns that hold text.
QString withLikeRanges(const QString& sql, const std::function<bool(const QString&)>& isTextColumn)
{
    if (!sql.contains(QLatin1String("like"), Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size() + 64);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    int highest = 0;            // placeholders numbered as SQLite does
    qsizetype chainStart = -1;  // in `out`: the identifier chain ("a.col") that ended last, if nothing followed
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            // A doubled closing quote belongs to the content, so 'it''s' is passed over as one
            // literal; "]" has no such doubling and ends the name at once. Without an end quote
            // the rest of the SQL is copied.
            while (j < n && !(sql[j] == close && (j + 1 >= n || sql[j + 1] != close || close == u']')))
                j += sql[j] == close ? 2 : 1;
            j = qMin(j + 1, n);
            const bool quotedName = c != u'\'';
            // After a dot the quoted name extends the chain, so "t"."name" counts as one operand
            // and chainStart stays at "t".
            const bool continues = chainStart >= 0 && out.endsWith(u'.');
            if (quotedName && !continues)
                chainStart = out.size();
            out += QStringView(sql).mid(i, j - i);
            if (!quotedName)
                chainStart = -1;
            i = j;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            j = j < 0 ? n : j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            chainStart = -1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            chainStart = -1;
            continue;
        }
        if (c == u'?') {
            qsizetype j = i + 1;
            while (j < n && sql[j].isDigit())
                ++j;
            // A bare "?" gets one more than the highest number so far: "?, ?5, ?" are 1, 5 and 6.
            highest = qMax(highest, j > i + 1 ? sql.mid(i + 1, j - i - 1).toInt() : highest + 1);
            out += QStringView(sql).mid(i, j - i);
            i = j;
            chainStart = -1;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && identChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i);
            if (word.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0 && chainStart >= 0) {
                // `out` still holds the blanks between column and LIKE, hence the trimming. From
                // "t.[Name] " come the chain "t.[Name]", written back as it was, and the column
                // "name" for the lookup.
                const QString chain = out.mid(chainStart).trimmed();
                const QString column =
                    chain.section(u'.', -1).remove(u'"').remove(u'[').remove(u']').remove(u'`').toLower();
                // The pattern must be one placeholder, alone: "col LIKE ?3 [ESCAPE 'c']".
                qsizetype k = j;
                while (k < n && sql[k].isSpace())
                    ++k;
                qsizetype p = k;
                // In "name NOT LIKE ?" the word NOT has become the chain, and the test on "not"
                // leaves such a condition alone: the bounds hold only for texts that do match.
                if (column != QLatin1String("not") && p < n && sql[p] == u'?') {
                    qsizetype q = p + 1;
                    while (q < n && sql[q].isDigit())
                        ++q;
                    // The number is only worked out here. If nothing is rewritten, the main loop
                    // still reaches this placeholder and counts it then, so raising `highest` now
                    // would count a bare "?" twice.
                    const int number = q > p + 1 ? sql.mid(p + 1, q - p - 1).toInt() : highest + 1;
                    QString escape;
                    qsizetype end = q;
                    qsizetype r = q;
                    while (r < n && sql[r].isSpace())
                        ++r;
                    if (sql.mid(r, 6).compare(QLatin1String("escape"), Qt::CaseInsensitive) == 0
                        && (r + 6 >= n || !identChar(sql[r + 6]))) {
                        qsizetype e = r + 6;
                        while (e < n && sql[e].isSpace())
                            ++e;
                        // Only a literal of one character other than a quote is accepted, so the
                        // same three characters can be repeated as an argument of both bound
                        // functions.
                        if (e + 2 < n && sql[e] == u'\'' && sql[e + 2] == u'\'' && sql[e + 1] != u'\'') {
                            escape = sql.mid(e, 3);
                            end = e + 3;
                        } else {
                            end = -1;  // an escape of another form: left as it stands
                        }
                    }
                    qsizetype after = end;
                    while (after >= 0 && after < n && sql[after].isSpace())
                        ++after;
                    static const QString binding = QStringLiteral("|+-*/%&<>=!(.");
                    // An operator after the placeholder, as in "?1 || '%'", means that the pattern
                    // is a longer expression, whose prefix the placeholder alone would not give.
                    const bool alone = end >= 0 && (after >= n || !binding.contains(sql[after]));
                    if (alone && isTextColumn(column)) {
                        // The placeholder is written three times, so even a bare "?" needs its
                        // explicit number, or each copy would become a new parameter. A bare "?"
                        // further on still gets the number it had before.
                        highest = qMax(highest, number);
                        const QString arg = QStringLiteral("?%1").arg(number)
                                            + (escape.isEmpty() ? QString() : QStringLiteral(", ") + escape);
                        // The column is already in `out`; it is cut off and written again inside
                        // the parentheses, which keep the three conditions together next to a NOT
                        // or OR.
                        out.truncate(chainStart);
                        out += QStringLiteral("(%1 LIKE ?%2%3 AND %1 COLLATE NOCASE >= tsql_like_low(%4) AND %1 "
                                              "COLLATE NOCASE < tsql_like_high(%4))")
                                   .arg(chain)
                                   .arg(number)
                                   .arg(escape.isEmpty() ? QString() : QStringLiteral(" ESCAPE ") + escape, arg);
                        i = end;
                        chainStart = -1;
                        continue;
                    }
                }
            }
            const bool continues = chainStart >= 0 && out.endsWith(u'.');
            if (!continues)
                chainStart = out.size();
            out += word;
            i = j;
            continue;
        }
        if (c == u'.' && chainStart >= 0 && out.size() > chainStart) {
            out += c;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            out += c;
            ++i;
            continue;  // "col LIKE": the chain stays the one before
        }
        out += c;
        ++i;
        // Any other character ends the chain, so after the ")" of "f(x) LIKE ?" there is no column
        // to put bounds on.
        chainStart = -1;
    }
    return out;
}

int compareNoCaseByFolding(const char* a, int aBytes, const char* b, int bBytes)
{
    // Byte by byte while both sides are ASCII, the same order as the folded comparison (folding
    // works letter by letter and keeps an ASCII text's units). The rest of both is folded only
    // from the first byte of another letter on.
    const int n = aBytes < bBytes ? aBytes : bBytes;
    int i = 0;
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80)
            break;
        const char fx = lowerAscii(char(x));
        const char fy = lowerAscii(char(y));
        if (fx != fy)
            return static_cast<unsigned char>(fx) - static_cast<unsigned char>(fy);
    }
    if (i == n)  // one is the other's beginning; folding leaves no letter empty
        return aBytes - bBytes;
    // Everything before i was ASCII on both sides, so i cannot lie inside a UTF-8 sequence and
    // both remainders decode on their own.
    const QString x = QString::fromUtf8(a + i, aBytes - i).toCaseFolded();
    const QString y = QString::fromUtf8(b + i, bBytes - i).toCaseFolded();
    return QString::compare(x, y, Qt::CaseSensitive);
}

namespace {

// What folding makes of each letter below U+0800 (ASCII, Latin-1 and the other Latin, Greek,
// Cyrillic, Hebrew, Arabic letters), taken from the folding itself; 0 where it is not one unit.
using FoldTable = std::array<char16_t, 0x800>;

const FoldTable& foldTable()
{
    static const FoldTable table = [] {
        FoldTable t{};
        // Entry 0 keeps the value 0, so a zero byte that gets as far as the table also takes the
        // way by folding.
        for (char16_t c = 1; c < 0x800; ++c) {
            const QString folded = QString(QChar(c)).toCaseFolded();
            t[c] = folded.size() == 1 ? folded[0].unicode() : char16_t(0);
        }
        return t;
    }();
    return table;
}

// The length of the well-formed UTF-8 sequence at s[i], 0 where it is not one.
int sequenceLength(const unsigned char* s, int n, int i)
{
    const unsigned c = s[i];
    const auto continuation = [&](int k, unsigned low = 0x80, unsigned high = 0xBF) {
        return i + k < n && s[i + k] >= low && s[i + k] <= high;
    };
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // The narrower second byte shuts out overlong forms (after E0 and F0), surrogates (after
        // ED) and values above U+10FFFF (after F4).
        const unsigned low = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = c == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned low = c == 0xF0 ? 0x90 : 0x80;
        const unsigned high = c == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

// Indexes under kCollation are stored in this order, so a change to it makes existing ones wrong
// until they are rebuilt. Only the sign of the result counts, and it must agree with
// compareNoCaseByFolding, because one sort may use both ways.
int compareNoCase(const char* a, int aBytes, const char* b, int bBytes)
{
    // Letter by letter without making a folded copy: a letter of the same bytes on both sides
    // folds the same, and a letter below U+0800 folds as the table says. A pair of other letters
    // (or a text that is not well-formed) goes the whole way by folding, which gives the order.
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    const int n = aBytes < bBytes ? aBytes : bBytes;
    int i = 0;
    for (; i < n; ++i) {  // the usual case, both ASCII, on its own
        const unsigned cx = x[i];
        const unsigned cy = y[i];
        if ((cx | cy) >= 0x80)
            break;
        const char fx = lowerAscii(char(cx));
        const char fy = lowerAscii(char(cy));
        if (fx != fy)
            return static_cast<unsigned char>(fx) - static_cast<unsigned char>(fy);
    }
    if (i == n)
        return aBytes - bBytes;
    const FoldTable& fold = foldTable();
    // The positions part from here on, because equal letters can differ in length: "S" is one byte
    // and the long s U+017F two, yet both fold to "s".
    int j = i;
    while (i < aBytes && j < bBytes) {
        const unsigned cx = x[i];
        const unsigned cy = y[j];
        if ((cx | cy) < 0x80) {
            const char fx = lowerAscii(char(cx));
            const char fy = lowerAscii(char(cy));
            if (fx != fy)
                return static_cast<unsigned char>(fx) - static_cast<unsigned char>(fy);
            ++i;
            ++j;
            continue;
        }
        const int lx = sequenceLength(x, aBytes, i);
        const int ly = sequenceLength(y, bBytes, j);
        if (lx == 0 || ly == 0)
            break;
        if (lx == ly && std::memcmp(x + i, y + j, size_t(lx)) == 0) {
            i += lx;
            j += ly;
            continue;
        }
        // Two bytes reach U+07FF at most, the last entry of the table; longer sequences that
        // differ have no entry.
        if (lx > 2 || ly > 2)
            break;
        // The lead byte gives five bits and the next one six: C3 89 is (3 << 6) | 9 = 0xC9, "É",
        // which folds to 0xE9, the same as "é".
        const char16_t fx = fold[lx == 1 ? cx : ((cx & 0x1F) << 6) | (x[i + 1] & 0x3F)];
        const char16_t fy = fold[ly == 1 ? cy : ((cy & 0x1F) << 6) | (y[j + 1] & 0x3F)];
        if (fx == 0 || fy == 0)
            break;
        if (fx != fy)
            return int(fx) - int(fy);
        i += lx;
        j += ly;
    }
    // At least one side has no bytes left, so the difference has the sign of the longer remainder,
    // and is 0 when both ended together.
    if (i == aBytes || j == bBytes)  // one is the other's beginning; folding leaves no letter empty
        return (aBytes - i) - (bBytes - j);
    return compareNoCaseByFolding(a, aBytes, b, bBytes);
}

QString withOwnCollation(const QString& sql)
{
    if (!sql.contains(QLatin1String("nocase"), Qt::CaseInsensitive))
        return sql;
    static const QRegularExpression noCase(QStringLiteral(R"re(\bCOLLATE(\s+)NOCASE\b)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    // \1 puts back the blanks found between the two words, line breaks included, so only the
    // collation name changes.
    const QString own = QStringLiteral("COLLATE\\1") + QLatin1String(kCollation);
    QString out;
    out.reserve(sql.size() + 16);
    // The result is put together from the spans alone, so they have to cover the whole SQL in
    // order. Spans other than Code are copied untouched, even if they contain the words COLLATE
    // NOCASE.
    for (const sqltext::Span& span : sqltext::scan(sql)) {
        QString piece = sql.mid(span.begin, span.size());
        if (span.piece == sqltext::Piece::Code)
            piece.replace(noCase, own);
        out += piece;
    }
    return out;
}

namespace {

void ownCollationText(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray text = withOwnCollation(
                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                                  sqlite3_value_bytes(argv[0])))
                                .toUtf8();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Collations and functions belong to a single connection, so this has to run on each one before it
// prepares a statement that uses them.
void registerUnicodeCase(sqlite3* db)
{
    sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF8, nullptr, &collate, nullptr);
    // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
    // compute a bound such as tsql_like_low(?1) once instead of for every row.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The LIKE operator calls like() with two arguments, or three with ESCAPE. Both forms must be
    // replaced, or one of them would go on folding ASCII only.
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, &like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, &like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, &upper, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, &lower, nullptr, nullptr, nullptr);
    for (int arity : {1, 2}) {
        sqlite3_create_function_v2(db, "tsql_like_low", arity, flags, nullptr, &likeLow, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db, "tsql_like_high", arity, flags, nullptr, &likeHigh, nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, "orva_own_collation", 1, flags, nullptr, &ownCollationText, nullptr, nullptr,
                               nullptr);
}

}  // namespace db
