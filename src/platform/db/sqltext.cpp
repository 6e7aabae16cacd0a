/*
 * Splits SQL text into code, literals, quoted names and comments in one pass from left to right.
 * The scan looks for an opening mark, finds where that piece ends and resumes after it, so a mark
 * inside another piece opens nothing. The other functions build on the resulting spans: one counts
 * markers in the code pieces, the other unquotes a literal.
 */
#include "platform/db/sqltext.h"

namespace db::sqltext {

namespace {

// The end of a quoted piece that opened at `open` with closing character `close`; a doubled
// closing character is part of the text.
qsizetype quotedEnd(QStringView sql, qsizetype open, QChar close, bool& closed)
{
    const qsizetype n = sql.size();
    for (qsizetype j = open + 1; j < n; ++j) {
        if (sql[j] != close)
            continue;
        // In 'it''s' the quotes at 3 and 4 are a pair and are skipped together; the one at 6
        // stands alone, so the end returned is 7.
        if (j + 1 < n && sql[j + 1] == close) {
            ++j;
            continue;
        }
        closed = true;
        return j + 1;
    }
    closed = false;
    return n;
}

}  // namespace

QList<Span> scan(QStringView sql)
{
    QList<Span> spans;
    const qsizetype n = sql.size();
    qsizetype codeBegin = 0;
    // Code is not recorded as it is passed. When another piece begins, the stretch since codeBegin
    // is added first, if not empty: a='x' gives code [0, 2), then a string [2, 5).
    auto push = [&](Piece piece, qsizetype begin, qsizetype end, bool closed) {
        if (begin > codeBegin)
            spans.append({Piece::Code, codeBegin, begin, true});
        spans.append({piece, begin, end, closed});
        codeBegin = end;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        bool closed = true;
        if (c == QLatin1Char('\'')) {
            const qsizetype end = quotedEnd(sql, i, c, closed);
            push(Piece::String, i, end, closed);
            i = end;
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = quotedEnd(sql, i, c, closed);
            push(Piece::QuotedName, i, end, closed);
            i = end;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = quotedEnd(sql, i, QLatin1Char(']'), closed);
            push(Piece::BracketName, i, end, closed);
            i = end;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            push(Piece::LineComment, i, end, true);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype end = close < 0 ? n : close + 2;
            push(Piece::BlockComment, i, end, close >= 0);
            i = end;
        } else {
            ++i;
        }
    }
    // Code after the last piece has nothing behind it to trigger push, so it is added here; empty
    // text gives no spans.
    if (n > codeBegin)
        spans.append({Piece::Code, codeBegin, n, true});
    return spans;
}

QString stringContent(QStringView sql, const Span& span)
{
    // An unclosed literal has no final quote to strip, so its last character is kept: 'ab without
    // its end gives ab.
    const qsizetype innerEnd = span.closed ? span.end - 1 : span.end;
    QString content = sql.mid(span.begin + 1, innerEnd - span.begin - 1).toString();
    return content.replace(QStringLiteral("''"), QStringLiteral("'"));
}

int countPlaceholders(QStringView sql)
{
    int count = 0;
    // For SELECT '?', ? the count is 1, as the first mark lies in a string piece.
    for (const Span& span : scan(sql))
        if (span.piece == Piece::Code)
            count += int(sql.mid(span.begin, span.size()).count(QLatin1Char('?')));
    return count;
}

}  // namespace db::sqltext
