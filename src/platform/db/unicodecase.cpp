#include "platform/db/unicodecase.h"

#include <QString>

#include <sqlite3.h>

#include <cstring>

namespace db {

namespace {

bool ascii(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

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
    const QByteArray u = text.toUtf8();
    sqlite3_result_text(context, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// `%` any run, `_` one character, `escape` makes the next character literal; both sides folded.
bool likeMatch(QStringView pattern, QStringView text, QChar escape)
{
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%' && pattern[p] != escape) {
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < pattern.size()) {
            QChar want = pattern[p];
            bool literal = false;
            qsizetype width = 1;
            if (!escape.isNull() && want == escape && p + 1 < pattern.size()) {
                want = pattern[p + 1];
                literal = true;
                width = 2;
            }
            if ((!literal && want == u'_') || want == text[t]) {
                p += width;
                ++t;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0].toCaseFolded();
    }
    // like(pattern, text): the operator "text LIKE pattern".
    const QString pattern = argText(argv[0]).toCaseFolded();
    const QString text = argText(argv[1]).toCaseFolded();
    sqlite3_result_int(context, likeMatch(pattern, text, escape) ? 1 : 0);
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

} // namespace

int compareNoCase(const char* a, int aBytes, const char* b, int bBytes)
{
    if (ascii(a, aBytes) && ascii(b, bBytes)) {
        // The common case, without decoding; the same order as the folded comparison below.
        const int n = aBytes < bBytes ? aBytes : bBytes;
        for (int i = 0; i < n; ++i) {
            const char x = lowerAscii(a[i]);
            const char y = lowerAscii(b[i]);
            if (x != y)
                return static_cast<unsigned char>(x) - static_cast<unsigned char>(y);
        }
        return aBytes - bBytes;
    }
    const QString x = QString::fromUtf8(a, aBytes).toCaseFolded();
    const QString y = QString::fromUtf8(b, bBytes).toCaseFolded();
    return QString::compare(x, y, Qt::CaseSensitive);
}

void registerUnicodeCase(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, &collate, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, &like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, &like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, &upper, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, &lower, nullptr, nullptr, nullptr);
}

} // namespace db
