/*
 * Finds which `?` parameters of an SQL text stand where a date belongs, and returns their numbers.
 * The text is first cut into a flat list of tokens, without blanks and comments. Separate passes
 * then look for known patterns around the parameters: comparisons and date functions, select items
 * with an alias, UPDATE assignments, and INSERT columns with their values. The passes only add to
 * one set, so their order does not matter and a parameter used in several places is marked if one
 * of them is a date's. Which columns hold dates is decided by the caller's function; nothing is
 * kept between calls.
 */
#include "platform/db/datebinding.h"

#include <QStringList>

#include <vector>

namespace db {

namespace {

// Only what the passes look at has a kind of its own; string literals, digits and arithmetic signs
// are all Other.
enum class T { Word, Param, Op, Open, Close, Comma, Dot, Other };

struct Tok {
    T kind;
    QString text;  // words in lower case, unquoted
    // The parameter's number, counted from 1; 0 for the other kinds.
    int param = 0;
};

// Because blanks and comments leave no token, the passes can test neighbours by index alone. A
// string, comment or quoted name that is never closed runs to the end of the text.
std::vector<Tok> tokens(const QString& s)
{
    std::vector<Tok> out;
    int highest = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            qsizetype j = i + 1;
            // A doubled quote is stepped over as a pair, so 'O''Brien' ends at its last quote and
            // not after the O. A question mark inside a literal therefore never becomes a
            // parameter.
            while (j < n && !(s[j] == u'\'' && (j + 1 >= n || s[j + 1] != u'\'')))
                j += s[j] == u'\'' ? 2 : 1;
            out.push_back({T::Other, QString()});
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = s.indexOf(close, i + 1);
            j = j < 0 ? n : j;
            out.push_back({T::Word, s.mid(i + 1, j - i - 1).toLower()});
            i = j + 1;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$'))
                ++j;
            out.push_back({T::Word, s.mid(i, j - i).toLower()});
            i = j;
        } else if (c == u'?') {
            qsizetype j = i + 1;
            while (j < n && s[j].isDigit())
                ++j;
            // A bare `?` takes the number after the highest one so far, as SQLite numbers them:
            // "?3, ?, ?1, ?" gives 3, 4, 1, 5.
            const int number = j > i + 1 ? s.mid(i + 1, j - i - 1).toInt() : highest + 1;
            highest = qMax(highest, number);
            out.push_back({T::Param, QString(), number});
            i = j;
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            qsizetype j = i + 1;
            // Signs such as "<=", "<>" and "!=" become one token, so the operand is always the
            // very next one.
            while (j < n && (s[j] == u'=' || s[j] == u'<' || s[j] == u'>'))
                ++j;
            out.push_back({T::Op, s.mid(i, j - i)});
            i = j;
        } else {
            out.push_back({c == u'('   ? T::Open
                           : c == u')' ? T::Close
                           : c == u',' ? T::Comma
                           : c == u'.' ? T::Dot
                                       : T::Other,
                           QString(c)});
            ++i;
        }
    }
    return out;
}

// False for an index outside the list, so callers may look several tokens back or ahead without
// checking the bounds first.
bool isWord(const std::vector<Tok>& t, qsizetype k, const char* word)
{
    return k >= 0 && k < qsizetype(t.size()) && t[size_t(k)].kind == T::Word
           && t[size_t(k)].text == QLatin1String(word);
}

bool isComparison(const Tok& t)
{
    return t.kind == T::Op && t.text != QLatin1String("!");
}

// The matching parenthesis of the one at `open`, or the end.
qsizetype closing(const std::vector<Tok>& t, qsizetype open)
{
    int depth = 0;
    for (qsizetype k = open; k < qsizetype(t.size()); ++k) {
        if (t[size_t(k)].kind == T::Open)
            ++depth;
        else if (t[size_t(k)].kind == T::Close && --depth == 0)
            return k;
    }
    return qsizetype(t.size());
}

// The opening parenthesis around `k`, or -1.
qsizetype enclosing(const std::vector<Tok>& t, qsizetype k)
{
    // Walking backwards, a group that closes before `k` is skipped whole: in "f(a, g(b), ?)" the
    // parenthesis of g is passed over and that of f is returned.
    int depth = 0;
    for (qsizetype j = k - 1; j >= 0; --j) {
        if (t[size_t(j)].kind == T::Close)
            ++depth;
        else if (t[size_t(j)].kind == T::Open && depth-- == 0)
            return j;
    }
    return -1;
}

// The items of a list between `from` and `to`, split at commas outside parentheses.
std::vector<std::pair<qsizetype, qsizetype>> items(const std::vector<Tok>& t, qsizetype from, qsizetype to)
{
    // Each pair is a start and the index just past the end: "a, f(b, c), d" gives three items, the
    // second holding the whole call. An empty list gives one empty item.
    std::vector<std::pair<qsizetype, qsizetype>> out;
    int depth = 0;
    qsizetype start = from;
    for (qsizetype k = from; k < to; ++k) {
        const T kind = t[size_t(k)].kind;
        if (kind == T::Open)
            ++depth;
        else if (kind == T::Close)
            --depth;
        else if (kind == T::Comma && depth == 0) {
            out.emplace_back(start, k);
            start = k + 1;
        }
    }
    out.emplace_back(start, to);
    return out;
}

}  // namespace

// isDateColumn is asked with the table and the column in lower case, whatever the statement's
// spelling, and with an empty table where none is known.
QSet<int> datePlaceholders(const QString& statement,
                           const std::function<bool(const QString&, const QString&)>& isDateColumn)
{
    const std::vector<Tok> t = tokens(statement);
    const qsizetype n = qsizetype(t.size());
    QSet<int> dates;
    bool anyParam = false;
    for (const Tok& k : t)
        anyParam = anyParam || k.kind == T::Param;
    if (!anyParam)
        return dates;

    // The tables the statement names, for its unqualified columns.
    QStringList tables;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        if ((isWord(t, k, "from") || isWord(t, k, "join") || isWord(t, k, "update") || isWord(t, k, "into"))
            && t[size_t(k + 1)].kind == T::Word) {
            // Of a dotted name the last part is the table: "main.visits" gives "visits".
            qsizetype name = k + 1;
            while (name + 2 < n && t[size_t(name + 1)].kind == T::Dot && t[size_t(name + 2)].kind == T::Word)
                name += 2;
            tables << t[size_t(name)].text;
        }
    }
    // A column counts as a date when it is one in any table the statement names. Qualifiers and
    // aliases are not resolved, so in a join a date column of one table makes the same name in the
    // others count too.
    const auto dateColumn = [&](const QString& column) {
        for (const QString& table : std::as_const(tables))
            if (isDateColumn(table, column))
                return true;
        return tables.isEmpty() && isDateColumn(QString(), column);
    };
    const auto markWithin = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (t[size_t(k)].kind == T::Param)
                dates.insert(t[size_t(k)].param);
    };
    // The column named right before `k` ("a.col", "col"), or empty.
    const auto columnBefore = [&](qsizetype k) {
        // For "a.col" the index is that of "col", so the qualifier needs no look. A negative index
        // gives an empty name.
        return k >= 0 && t[size_t(k)].kind == T::Word ? t[size_t(k)].text : QString();
    };

    for (qsizetype k = 0; k < n; ++k) {
        if (t[size_t(k)].kind != T::Param)
            continue;
        const int p = t[size_t(k)].param;
        // col <op> ?  /  ? <op> [a.]col
        if (k >= 2 && isComparison(t[size_t(k - 1)]) && dateColumn(columnBefore(k - 2)))
            dates.insert(p);
        // Here the name follows the operator, so a qualifier comes first and has to be stepped
        // over: in "? <= v.VisitDate" the index moves from "v" to "visitdate".
        if (k + 2 < n && isComparison(t[size_t(k + 1)]) && t[size_t(k + 2)].kind == T::Word) {
            qsizetype c = k + 2;
            if (c + 2 < n && t[size_t(c + 1)].kind == T::Dot && t[size_t(c + 2)].kind == T::Word)
                c += 2;
            if (dateColumn(t[size_t(c)].text))
                dates.insert(p);
        }
        // col [NOT] BETWEEN ? AND ?
        if (isWord(t, k - 1, "between"))
            if (dateColumn(columnBefore(isWord(t, k - 2, "not") ? k - 3 : k - 2)))
                dates.insert(p);
        // The second bound is recognised by the first one before it. In "VisitDate NOT BETWEEN ?1
        // AND ?2", seen from ?2, BETWEEN is three tokens back, NOT four and the column five.
        if (isWord(t, k - 1, "and") && k >= 3 && t[size_t(k - 2)].kind == T::Param && isWord(t, k - 3, "between"))
            if (dateColumn(columnBefore(isWord(t, k - 4, "not") ? k - 5 : k - 4)))
                dates.insert(p);
        // col [NOT] IN (?, ?) ; date(?), strftime(f, ?)
        const qsizetype open = enclosing(t, k);
        // A word must stand before the parenthesis, so one that opens the statement tells nothing.
        // Only the innermost parenthesis around the parameter is looked at.
        if (open > 0) {
            if (isWord(t, open - 1, "in") && dateColumn(columnBefore(isWord(t, open - 2, "not") ? open - 3 : open - 2)))
                dates.insert(p);
            // Directly inside one of SQLite's date functions a parameter is marked without asking
            // about a column.
            for (const char* fn : {"date", "datetime", "julianday", "strftime", "unixepoch"})
                if (isWord(t, open - 1, fn))
                    dates.insert(p);
        }
    }

    // Select items named as date columns: "nullif(trim(?18), '') AS PostingDate".
    for (qsizetype k = 1; k + 1 < n; ++k) {
        // An alias belongs to no table, so it is asked about with an empty one.
        if (!isWord(t, k, "as") || t[size_t(k + 1)].kind != T::Word || !isDateColumn(QString(), t[size_t(k + 1)].text))
            continue;
        // The item is looked for within the parentheses around the alias, as in a subquery, or
        // else in the whole statement. In "SELECT ?1 AS Name, nullif(?2, '') AS PostingDate" the
        // comma between the items keeps ?1 out, and only ?2 is marked if PostingDate is a date.
        const qsizetype open = enclosing(t, k);
        const qsizetype close = open >= 0 ? closing(t, open) : n;
        for (const auto& [from, to] : items(t, open + 1, close))
            if (from < k && k < to)
                markWithin(from, k);
    }

    // UPDATE t SET col = <expression>, …: the whole expression given to a date column
    // ("SET BirthDate = CASE WHEN ifnull(?6, '') = '' THEN NULL ELSE ?6 END").
    for (qsizetype k = 0; k + 1 < n; ++k) {
        // Looking for the word SET alone also finds the DO UPDATE SET of an upsert, whose table
        // was gathered from its INTO.
        if (!isWord(t, k, "set"))
            continue;
        qsizetype item = k + 1;
        // Each turn takes one assignment, from `item` up to `end`. With BirthDate a date column,
        // "SET Name = ?1, BirthDate = ifnull(?2, ?3) WHERE Id = ?4" marks 2 and 3 here.
        while (item < n) {
            qsizetype end = item;
            int depth = 0;
            for (; end < n; ++end) {
                const Tok& e = t[size_t(end)];
                depth += e.kind == T::Open ? 1 : e.kind == T::Close ? -1 : 0;
                if (depth < 0 || (depth == 0 && e.kind == T::Comma))
                    break;
                // Tested only outside parentheses, so the FROM or WHERE of a subquery does not cut
                // the expression short.
                if (depth == 0 && e.kind == T::Word
                    && (e.text == QLatin1String("where") || e.text == QLatin1String("from")
                        || e.text == QLatin1String("returning")))
                    break;
            }
            // [a.]col = …
            qsizetype column = item;
            if (column + 2 < end && t[size_t(column + 1)].kind == T::Dot && t[size_t(column + 2)].kind == T::Word)
                column += 2;
            if (column + 1 < end && t[size_t(column)].kind == T::Word && t[size_t(column + 1)].kind == T::Op
                && t[size_t(column + 1)].text == QLatin1String("=") && dateColumn(t[size_t(column)].text))
                markWithin(column + 2, end);
            // Only a comma leads to another assignment; after a keyword, a closing parenthesis or
            // the end of the text the list is over.
            if (end >= n || t[size_t(end)].kind != T::Comma)
                break;
            item = end + 1;
        }
    }

    // INSERT INTO t (columns) VALUES (…), (…) | SELECT …
    for (qsizetype k = 0; k + 2 < n; ++k) {
        if (!isWord(t, k, "into"))
            continue;
        qsizetype name = k + 1;
        while (name + 2 < n && t[size_t(name + 1)].kind == T::Dot && t[size_t(name + 2)].kind == T::Word)
            name += 2;
        // The table is known here, so its columns are asked of it alone and not of the other
        // tables in the statement.
        const QString table = t[size_t(name)].text;
        qsizetype open = name + 1;
        if (isWord(t, open, "as"))
            open += 2;
        // Without a column list the values cannot be matched to names, so the statement is left to
        // the other passes.
        if (open >= n || t[size_t(open)].kind != T::Open)
            continue;
        const qsizetype close = closing(t, open);
        // One flag per listed column, in order; a value is matched to its column by position
        // alone.
        std::vector<bool> dateAt;
        for (const auto& [from, to] : items(t, open + 1, close))
            dateAt.push_back(to == from + 1 && t[size_t(from)].kind == T::Word
                             && isDateColumn(table, t[size_t(from)].text));
        qsizetype k2 = close + 1;
        const auto markItems = [&](qsizetype from, qsizetype to) {
            const auto values = items(t, from, to);
            // Stops at the shorter of the two lists. With VisitDate a date column, "(Id,
            // VisitDate) VALUES (?, ifnull(?, ?))" gives the flags false and true, so parameters 2
            // and 3 are marked.
            for (size_t v = 0; v < values.size() && v < dateAt.size(); ++v)
                if (dateAt[v])
                    markWithin(values[v].first, values[v].second);
        };
        if (isWord(t, k2, "values")) {
            ++k2;
            // Each row of a multi-row insert is matched against the same flags, since its
            // parameters have numbers of their own.
            while (k2 < n && t[size_t(k2)].kind == T::Open) {
                const qsizetype end = closing(t, k2);
                markItems(k2 + 1, end);
                k2 = end + 1;
                if (k2 < n && t[size_t(k2)].kind == T::Comma)
                    ++k2;
            }
        } else if (isWord(t, k2, "select")) {
            qsizetype end = k2 + 1;
            int depth = 0;
            // Finds where the select list ends: at a clause keyword outside parentheses, at the
            // parenthesis that closes around the whole SELECT, or at the end of the text. ON is
            // there for an upsert's ON CONFLICT after a SELECT without FROM.
            for (; end < n; ++end) {
                const Tok& e = t[size_t(end)];
                depth += e.kind == T::Open ? 1 : e.kind == T::Close ? -1 : 0;
                if (depth == 0 && e.kind == T::Word
                    && (e.text == QLatin1String("from") || e.text == QLatin1String("where")
                        || e.text == QLatin1String("union") || e.text == QLatin1String("on")
                        || e.text == QLatin1String("group") || e.text == QLatin1String("order")))
                    break;
                if (depth < 0)
                    break;
            }
            qsizetype from = k2 + 1;
            if (isWord(t, from, "distinct") || isWord(t, from, "all"))
                ++from;
            markItems(from, end);
        }
    }
    return dates;
}

}  // namespace db
