/*
 * Turns T-SQL text into SQL that SQLite can run, and also reads date texts, normalises bound
 * values and recognises procedure calls. rewrite() tokenizes the text, nests the tokens by
 * parentheses, refuses SQLite's own forms unless they are accepted, and hands the nodes to
 * process(), which builds the items of one level, mends them in a fixed order and leaves their
 * texts to be joined. Groups, call arguments and CASE bodies go through process() on their own, so
 * the inner levels are finished text by the time the level around them is mended. The one state
 * shared along the way is the date-column lookup, which rewrite() sets for its thread and puts
 * back on leaving. parseExec() works straight on the tokens, without nesting or mending, and
 * normaliseBoundValue() shares the date parser with callers outside.
 */
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db/tsql.h"

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/sqltext.h"

// The rewriter reads a text as tokens (string literals, quoted names and comments are single
// tokens, so nothing inside them is ever touched), nests them by parentheses, and turns each level
// into items: keywords, operands (a name, a literal, a call, a parenthesised group, a CASE) and
// operators. The T-SQL idioms are then mended on the items of each level: the `+` chains that
// join texts, the comparisons with a converted value, TOP, and DELETE/INSERT without FROM/INTO.

namespace db::tsql {

namespace {

// ---- tokens ---------------------------------------------------------------------------------

enum class Tok { Space, Comment, String, Blob, QuotedId, Word, Number, Param, Variable, Punct };

// The token texts put together give the statement back, apart from a dropped N prefix and a
// renumbered placeholder. Later stages write these texts out again, so a token that lost other
// characters would lose them from the statement too.
struct Token {
    Tok kind = Tok::Punct;
    QString text;  // as written out: a string without its N prefix, a placeholder as ?N
    bool numbered = false;  // a placeholder written with its number (?3)
};

// `#` may open a word, so a temporary table's name such as #tmp stays one token. `@` is missing
// here because tokenize() reads it as the start of a variable.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}

// Inside a word `$` and `@` are plain characters, so `a@b` is one word and not a word followed by
// a variable.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

// End of a quoted run opening at `i`; a doubled closing quote stands for itself. An unterminated
// run takes the rest of the text, so the database reports it as it stands.
qsizetype quotedEnd(const QString& s, qsizetype i, QChar close)
{
    // For `a``b` in back quotes, opening at 0: the quote at 2 is followed by another at 3, so the
    // scan jumps to 4, meets the lone quote at 5 and returns 6, the index just after the run.
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == close) {
            if (j + 1 < s.size() && s[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

// Walks the text once from left to right; a branch sets `j` to the end of its token and the loop
// goes on from there, so no character is skipped or read twice. The order of the branches matters:
// spans found by the scanner come first, and the string and blob prefixes must be tried before the
// general word branch, which would take the N or X as a name.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    int highest = 0;  // a bare ? takes the next number after the highest so far, as SQLite numbers it
    auto push = [&](Tok kind, qsizetype from, qsizetype to) { out.push_back({kind, s.mid(from, to - from)}); };
    // Literals, names and comments as the one SQL-text scanner reads them.
    const QList<sqltext::Span> spans = sqltext::scan(s);
    qsizetype k = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        qsizetype j = i + 1;
        // Both indexes move forward only, so the spans are passed through once. This counts on
        // scan() giving them in the order of the text.
        while (k < spans.size() && spans[k].end <= i)
            ++k;
        // A span counts when it begins exactly here and is not plain code; code is left to the
        // character tests below.
        const sqltext::Span* piece = k < spans.size() && spans[k].begin == i && spans[k].piece != sqltext::Piece::Code
                                         ? &spans[k]
                                         : nullptr;
        // A literal right after this character: the N or X prefix of a string or a blob.
        const sqltext::Span* prefixed = k + 1 < spans.size() && spans[k + 1].begin == i + 1
                                                && spans[k + 1].piece == sqltext::Piece::String
                                            ? &spans[k + 1]
                                            : nullptr;
        if (piece) {
            j = piece->end;
            switch (piece->piece) {
            case sqltext::Piece::LineComment:
            case sqltext::Piece::BlockComment:
                push(Tok::Comment, i, j);
                break;
            case sqltext::Piece::String:
                push(Tok::String, i, j);
                break;
            default:
                push(Tok::QuotedId, i, j);
                break;
            }
        } else if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            push(Tok::Space, i, j);
        } else if ((c == u'N' || c == u'n') && prefixed) {
            // The token starts one character after the prefix, so N'abc' is written out as 'abc'.
            j = prefixed->end;
            push(Tok::String, i + 1, j);
        } else if ((c == u'X' || c == u'x') && prefixed) {
            // Unlike the N of a string, the X stays in the token: X'0A' is how SQLite writes a
            // blob as well.
            j = prefixed->end;
            push(Tok::Blob, i, j);
        } else if (c == u'`') {
            // Reached when the scanner gave no span for the back quote. Keeping the run in one
            // token lets refuseSqliteForms() quote the whole name in its message.
            j = quotedEnd(s, i, c);
            push(Tok::QuotedId, i, j);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            // A hexadecimal number such as 0x1F stays one token; read as decimal it would fall
            // apart into the number 0 and the word x1F.
            if (c == u'0' && (next == u'x' || next == u'X')) {
                j = i + 2;
                while (j < n && (s[j].isDigit() || QStringLiteral("abcdefABCDEF").contains(s[j])))
                    ++j;
            } else {
                while (j < n && (s[j].isDigit() || s[j] == u'.'))
                    ++j;
                // The exponent is taken only when digits follow it: 1.5e-3 is one number, while
                // `2e` gives the number 2 and the word e.
                if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                    // This `k` hides the span index of the outer loop for the length of the block;
                    // the span index must not move here.
                    qsizetype k = j + 1;
                    if (k < n && (s[k] == u'+' || s[k] == u'-'))
                        ++k;
                    if (k < n && s[k].isDigit()) {
                        j = k;
                        while (j < n && s[j].isDigit())
                            ++j;
                    }
                }
            }
            push(Tok::Number, i, j);
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(s[j]))
                ++j;
            push(Tok::Word, i, j);
        } else if (c == u'?') {
            while (j < n && s[j].isDigit())
                ++j;
            // `?, ?5, ?` comes out as ?1, ?5, ?6. Writing the number out is what allows later
            // steps to move a placeholder (TOP ? goes to the end of the statement as LIMIT) or to
            // repeat it (the style of a conversion) without changing which bound value it reads.
            const int number = j > i + 1 ? s.mid(i + 1, j - i - 1).toInt() : highest + 1;
            highest = std::max(highest, number);
            out.push_back({Tok::Param, QStringLiteral("?%1").arg(number), j > i + 1});
        } else if (c == u'@' || ((c == u':' || c == u'$') && isWordStart(next))) {
            if (c == u'@' && next == u'@')
                ++j;
            while (j < n && isWordChar(s[j]))
                ++j;
            push(Tok::Variable, i, j);
        } else {
            // The first match wins, so `->>` has to stand before `->`; the other way round it
            // would be split into `->` and `>`. Whatever is not listed here becomes a token of one
            // character.
            static const QStringList longOps{QStringLiteral("->>"), QStringLiteral("<>"), QStringLiteral("!="),
                                             QStringLiteral("<="),  QStringLiteral(">="), QStringLiteral("||"),
                                             QStringLiteral("=="),  QStringLiteral("!<"), QStringLiteral("!>"),
                                             QStringLiteral("->"),  QStringLiteral("<<"), QStringLiteral(">>")};
            for (const QString& op : longOps) {
                if (QStringView(s).mid(i).startsWith(op)) {
                    j = i + op.size();
                    break;
                }
            }
            push(Tok::Punct, i, j);
        }
        i = j;
    }
    return out;
}

// ---- nesting --------------------------------------------------------------------------------

struct Node {
    // For a group this is its opening parenthesis. Code that writes a group out adds the
    // parentheses itself, so this token's text is not used for that.
    Token tok;
    bool group = false;   // a parenthesised group; `kids` holds what stands between the parentheses
    bool closed = false;  // the group's closing parenthesis was there
    std::vector<Node> kids;
};

// Reads one level from `toks`, calling itself at an opening parenthesis. `i` is shared by the
// levels through the reference: when an inner call returns, it stands just after the closing
// parenthesis. An inner call needs a non-null `closed`; the outermost call may pass null.
std::vector<Node> nest(const std::vector<Token>& toks, size_t& i, bool inner, bool* closed)
{
    std::vector<Node> seq;
    while (i < toks.size()) {
        const Token& t = toks[i];
        if (t.kind == Tok::Punct && t.text == u"(") {
            ++i;
            Node g;
            g.tok = t;
            g.group = true;
            // For `f(a(b)` the inner group is closed and the outer is not. The flag is kept so
            // that the text is written back without a closing parenthesis that was not there.
            g.kids = nest(toks, i, true, &g.closed);
            seq.push_back(std::move(g));
            continue;
        }
        ++i;
        // At the outermost level a closing parenthesis without its opening one is not the end of
        // anything: it is kept as an ordinary node, and the database gets to see it.
        if (inner && t.kind == Tok::Punct && t.text == u")") {
            *closed = true;
            return seq;
        }
        seq.push_back(Node{t, false, false, {}});
    }
    // Reached by running out of tokens, which for an inner level means its parenthesis was left
    // open.
    if (closed)
        *closed = false;
    return seq;
}

// Comments count as blanks: they are written out again but do not take part in deciding what an
// item is.
bool isBlank(const Node& n)
{
    return !n.group && (n.tok.kind == Tok::Space || n.tok.kind == Tok::Comment);
}

bool isPunct(const Node& n, QStringView text)
{
    // The group test is needed because a group's own token is a Punct with the text `(`.
    return !n.group && n.tok.kind == Tok::Punct && n.tok.text == text;
}

bool isName(const Node& n)
{
    return !n.group && (n.tok.kind == Tok::Word || n.tok.kind == Tok::QuotedId);
}

// Only an unquoted word matches, so a column written [from] or "from" is not taken for the
// keyword. `lower` must be given in lower case by convention; the comparison itself ignores case.
bool isWord(const Node& n, QStringView lower)
{
    return !n.group && n.tok.kind == Tok::Word && n.tok.text.compare(lower, Qt::CaseInsensitive) == 0;
}

// Returns `to` when nothing but blanks is left, so the result has to be compared with `to` before
// it is used as an index.
size_t nextSolid(const std::vector<Node>& nodes, size_t i, size_t to)
{
    while (i < to && isBlank(nodes[i]))
        ++i;
    return i;
}

// A name as SQLite writes it: [x] becomes "x".
QString nameText(const Node& n)
{
    const QString& t = n.tok.text;
    if (n.tok.kind == Tok::QuotedId && t.startsWith(u'[')) {
        // The closing bracket is cut off only when it is there. `[a]]b"c]` loses its outer
        // brackets, then `]]` becomes `]` and the quote is doubled, giving `"a]b""c"`.
        QString inner = t.mid(1, t.endsWith(u']') ? t.size() - 2 : t.size() - 1);
        inner.replace(QLatin1String("]]"), QLatin1String("]"));
        inner.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + inner + QLatin1Char('"');
    }
    return t;
}

// A name unquoted and in lower case, to compare.
QString bareName(const Node& n)
{
    // Takes off the outer quotes or brackets only; a doubled closing quote inside the name stays
    // doubled.
    QString t = n.tok.text;
    if (n.tok.kind == Tok::QuotedId && t.size() >= 2)
        t = t.mid(1, t.size() - 2);
    return t.toLower();
}

// The text of the nodes as written, before any mending. callItem() takes the blanks before a
// bracket from here, and typeText() a type's name, neither of which may go through process().
QString rawText(const std::vector<Node>& nodes, size_t from, size_t to)
{
    QString out;
    for (size_t i = from; i < to; ++i) {
        const Node& n = nodes[i];
        if (n.group)
            out += QLatin1Char('(') + rawText(n.kids, 0, n.kids.size()) + (n.closed ? QStringLiteral(")") : QString());
        else
            out += n.tok.text;
    }
    return out;
}

// ---- items ----------------------------------------------------------------------------------

enum class Kind { Unknown, Literal, Text, Numeric, Param };
// The part an item plays in its level. Sep is a comma or a semicolon; other punctuation is an Op,
// comparisons included. Kind, beside it, says what an operand yields and is what decides between
// joining and adding.
enum class It { Blank, Keyword, Operand, Op, Sep };

// The passes in process() change `text` in place and keep the number of items as it is; an item
// that has to go is overwritten by a blank one. Indexes taken at the start of a pass therefore
// stay good to its end. `word`, `column` and `qualifier` are for comparing and are not written
// out.
struct Item {
    It type = It::Op;
    QString text;
    QString word;  // a keyword or an operator in lower case
    Kind kind = Kind::Unknown;
    bool call = false;        // a function call
    bool conversion = false;  // a tsql_convert call
    bool limitable = false;   // a number, a placeholder or a parenthesised group: may follow TOP
    // Empty on a conversion to text without a style, which asks nothing of the other side of a
    // comparison even though `conversion` is set.
    QString convType;         // a conversion whose counterpart in a comparison converts alike
    QString convStyle;
    bool wholeDateTime = false;  // a date-time that may come out as a date text: compared as a date-time
    QString column;              // a column's (or table's) name, lower case, when the item names one
    QString qualifier;           // the name before it (a table or its alias), lower case
};

// Also used with an empty text to take an item out of a level without moving the ones after it.
Item blankItem(const QString& text)
{
    Item it;
    it.type = It::Blank;
    it.text = text;
    return it;
}

// The column and qualifier stay empty unless the caller fills them in, so an operand made here
// does not pass for a column.
Item operand(const QString& text, Kind kind)
{
    Item it;
    it.type = It::Operand;
    it.text = text;
    it.kind = kind;
    return it;
}

bool isSolid(const Item& it)
{
    return it.type != It::Blank;
}

// The words buildName() makes into keyword items, unless they are a known function followed by a
// bracket. A keyword item ends an operand chain, so adding a word here also changes how `+` chains
// and comparisons around it are cut. NULL is left out for that reason, and `output` is looked for
// by moveOutputs() as an ordinary name.
const QSet<QString>& keywords()
{
    static const QSet<QString> set{
        QStringLiteral("add"),         QStringLiteral("all"),        QStringLiteral("alter"),
        QStringLiteral("and"),         QStringLiteral("any"),        QStringLiteral("as"),
        QStringLiteral("asc"),         QStringLiteral("attach"),     QStringLiteral("begin"),
        QStringLiteral("between"),     QStringLiteral("by"),         QStringLiteral("cascade"),
        QStringLiteral("case"),        QStringLiteral("check"),      QStringLiteral("collate"),
        QStringLiteral("column"),      QStringLiteral("commit"),     QStringLiteral("conflict"),
        QStringLiteral("constraint"),  QStringLiteral("create"),     QStringLiteral("cross"),
        QStringLiteral("default"),     QStringLiteral("delete"),     QStringLiteral("desc"),
        QStringLiteral("detach"),      QStringLiteral("distinct"),   QStringLiteral("do"),
        QStringLiteral("drop"),        QStringLiteral("else"),       QStringLiteral("end"),
        QStringLiteral("escape"),      QStringLiteral("except"),     QStringLiteral("exists"),
        QStringLiteral("explain"),     QStringLiteral("foreign"),    QStringLiteral("from"),
        QStringLiteral("full"),        QStringLiteral("glob"),       QStringLiteral("group"),
        QStringLiteral("having"),      QStringLiteral("if"),         QStringLiteral("in"),
        QStringLiteral("index"),       QStringLiteral("inner"),      QStringLiteral("insert"),
        QStringLiteral("intersect"),   QStringLiteral("into"),       QStringLiteral("is"),
        QStringLiteral("isnull"),      QStringLiteral("join"),       QStringLiteral("key"),
        QStringLiteral("left"),        QStringLiteral("like"),       QStringLiteral("limit"),
        QStringLiteral("match"),       QStringLiteral("natural"),    QStringLiteral("not"),
        QStringLiteral("nothing"),     QStringLiteral("notnull"),    QStringLiteral("of"),
        QStringLiteral("offset"),      QStringLiteral("on"),         QStringLiteral("or"),
        QStringLiteral("order"),       QStringLiteral("outer"),      QStringLiteral("over"),
        QStringLiteral("partition"),   QStringLiteral("percent"),    QStringLiteral("pragma"),
        QStringLiteral("primary"),     QStringLiteral("references"), QStringLiteral("regexp"),
        QStringLiteral("replace"),     QStringLiteral("returning"),  QStringLiteral("right"),
        QStringLiteral("rollback"),    QStringLiteral("savepoint"),  QStringLiteral("select"),
        QStringLiteral("set"),         QStringLiteral("table"),      QStringLiteral("temp"),
        QStringLiteral("then"),        QStringLiteral("ties"),       QStringLiteral("top"),
        QStringLiteral("transaction"), QStringLiteral("trigger"),    QStringLiteral("union"),
        QStringLiteral("unique"),      QStringLiteral("update"),     QStringLiteral("using"),
        QStringLiteral("vacuum"),      QStringLiteral("values"),     QStringLiteral("view"),
        QStringLiteral("when"),        QStringLiteral("where"),      QStringLiteral("window"),
        QStringLiteral("with"),        QStringLiteral("without")};
    return set;
}

// One value for each way callItem() treats a call, not for each function: TextFn and NumericFn
// cover functions that keep their name and merely have a known kind of result.
enum class Fn {
    IsNull,
    Coalesce,
    NullIf,
    Iif,
    GetDate,
    Convert,
    Cast,
    DateDiff,
    DateAdd,
    DatePart,
    DatePartOf,
    Len,
    Left,
    Right,
    Ascii,
    Ceiling,
    ScopeIdentity,
    MinMax,
    Sum,
    TextFn,
    NumericFn
};

// Being listed has two effects: a word that is also a keyword, such as LEFT or REPLACE, is read as
// a function when a bracket follows, and the call's kind is known to the `+` chains around it.
// Some names SQLite or the rewriter itself uses are here for the second effect. Keys are lower
// case; a function not listed passes unchanged with an unknown kind.
const QHash<QString, Fn>& functions()
{
    static const QHash<QString, Fn> map{{QStringLiteral("isnull"), Fn::IsNull},
                                        {QStringLiteral("ifnull"), Fn::Coalesce},
                                        {QStringLiteral("coalesce"), Fn::Coalesce},
                                        {QStringLiteral("nullif"), Fn::NullIf},
                                        {QStringLiteral("iif"), Fn::Iif},
                                        {QStringLiteral("getdate"), Fn::GetDate},
                                        {QStringLiteral("convert"), Fn::Convert},
                                        {QStringLiteral("cast"), Fn::Cast},
                                        {QStringLiteral("datediff"), Fn::DateDiff},
                                        {QStringLiteral("dateadd"), Fn::DateAdd},
                                        {QStringLiteral("datepart"), Fn::DatePart},
                                        {QStringLiteral("year"), Fn::DatePartOf},
                                        {QStringLiteral("month"), Fn::DatePartOf},
                                        {QStringLiteral("day"), Fn::DatePartOf},
                                        {QStringLiteral("len"), Fn::Len},
                                        {QStringLiteral("left"), Fn::Left},
                                        {QStringLiteral("right"), Fn::Right},
                                        {QStringLiteral("ascii"), Fn::Ascii},
                                        {QStringLiteral("ceiling"), Fn::Ceiling},
                                        {QStringLiteral("scope_identity"), Fn::ScopeIdentity},
                                        {QStringLiteral("max"), Fn::MinMax},
                                        {QStringLiteral("min"), Fn::MinMax},
                                        {QStringLiteral("upper"), Fn::TextFn},
                                        {QStringLiteral("lower"), Fn::TextFn},
                                        {QStringLiteral("ltrim"), Fn::TextFn},
                                        {QStringLiteral("rtrim"), Fn::TextFn},
                                        {QStringLiteral("trim"), Fn::TextFn},
                                        {QStringLiteral("replace"), Fn::TextFn},
                                        {QStringLiteral("substring"), Fn::TextFn},
                                        {QStringLiteral("substr"), Fn::TextFn},
                                        {QStringLiteral("space"), Fn::TextFn},
                                        {QStringLiteral("str"), Fn::TextFn},
                                        {QStringLiteral("replicate"), Fn::TextFn},
                                        {QStringLiteral("char"), Fn::TextFn},
                                        {QStringLiteral("tsql_right"), Fn::TextFn},
                                        {QStringLiteral("count"), Fn::NumericFn},
                                        {QStringLiteral("sum"), Fn::Sum},
                                        {QStringLiteral("avg"), Fn::NumericFn},
                                        {QStringLiteral("abs"), Fn::NumericFn},
                                        {QStringLiteral("round"), Fn::NumericFn},
                                        {QStringLiteral("floor"), Fn::NumericFn},
                                        {QStringLiteral("ceil"), Fn::NumericFn},
                                        {QStringLiteral("sign"), Fn::NumericFn},
                                        {QStringLiteral("power"), Fn::NumericFn},
                                        {QStringLiteral("sqrt"), Fn::NumericFn},
                                        {QStringLiteral("length"), Fn::NumericFn},
                                        {QStringLiteral("instr"), Fn::NumericFn},
                                        {QStringLiteral("charindex"), Fn::NumericFn},
                                        {QStringLiteral("isnumeric"), Fn::NumericFn},
                                        {QStringLiteral("unicode"), Fn::NumericFn},
                                        {QStringLiteral("last_insert_rowid"), Fn::NumericFn},
                                        {QStringLiteral("tsql_datediff"), Fn::NumericFn},
                                        {QStringLiteral("tsql_datepart"), Fn::NumericFn}};
    return map;
}

// ---- what the server does not speak ---------------------------------------------------------

// The program's own texts go to the hospital's server as they stand on the other backend, so a
// form only SQLite knows would work here and fail there. Such a text is refused, naming the form
// and the server's own.
[[noreturn]] void refuseForm(const QString& form, const QString& instead, const QString& sql)
{
    // The three values are put in by one call of arg(), so a `%1` inside the SQL text itself is
    // not taken for a place to fill. simplified() brings a text of several lines onto one.
    throw Error(QStringLiteral("Not T-SQL: %1 is SQLite's, the hospital's server has %2. In: %3")
                    .arg(form, instead, sql.simplified()));
}

// SQLite's functions the server lacks, with what it has instead.
const QHash<QString, QString>& sqliteFunctions()
{
    // Looked up only for an unqualified word with a bracket after it, so a column called `date` or
    // `total` is not refused.
    static const QHash<QString, QString> map{
        {QStringLiteral("ifnull"), QStringLiteral("IsNull() or Coalesce()")},
        {QStringLiteral("substr"), QStringLiteral("Substring()")},
        {QStringLiteral("instr"), QStringLiteral("CharIndex()")},
        {QStringLiteral("length"), QStringLiteral("Len()")},
        {QStringLiteral("printf"), QStringLiteral("Str(), Replicate() and Convert()")},
        {QStringLiteral("strftime"), QStringLiteral("Convert() with a style, DatePart()")},
        {QStringLiteral("julianday"), QStringLiteral("DateDiff()")},
        {QStringLiteral("unixepoch"), QStringLiteral("DateDiff()")},
        {QStringLiteral("timediff"), QStringLiteral("DateDiff()")},
        {QStringLiteral("date"), QStringLiteral("Convert(datetime, …) and DateAdd()")},
        {QStringLiteral("time"), QStringLiteral("Convert(varchar(8), …, 108)")},
        {QStringLiteral("datetime"), QStringLiteral("Convert(datetime, …) and DateAdd()")},
        {QStringLiteral("group_concat"), QStringLiteral("no such aggregate before String_Agg()")},
        {QStringLiteral("total"), QStringLiteral("Sum()")},
        {QStringLiteral("typeof"), QStringLiteral("no such function")},
        {QStringLiteral("random"), QStringLiteral("Rand() or NewId()")},
        {QStringLiteral("randomblob"), QStringLiteral("NewId()")},
        {QStringLiteral("hex"), QStringLiteral("Convert(varchar, …, 2)")},
        {QStringLiteral("zeroblob"), QStringLiteral("no such function")},
        {QStringLiteral("quote"), QStringLiteral("QuoteName()")},
        {QStringLiteral("likelihood"), QStringLiteral("no such function")},
        {QStringLiteral("likely"), QStringLiteral("no such function")},
        {QStringLiteral("unlikely"), QStringLiteral("no such function")},
        {QStringLiteral("last_insert_rowid"), QStringLiteral("Scope_Identity()")},
        {QStringLiteral("changes"), QStringLiteral("@@RowCount")},
        {QStringLiteral("total_changes"), QStringLiteral("@@RowCount")},
        {QStringLiteral("sqlite_version"), QStringLiteral("@@Version")},
        {QStringLiteral("glob"), QStringLiteral("Like")},
        {QStringLiteral("ceil"), QStringLiteral("Ceiling()")},
        {QStringLiteral("pow"), QStringLiteral("Power()")},
        {QStringLiteral("ln"), QStringLiteral("Log()")},
        {QStringLiteral("mod"), QStringLiteral("the % operator")},
        {QStringLiteral("trunc"), QStringLiteral("Round(x, 0, 1)")}};
    return map;
}

// The solid arguments of a call: how many commas stand at its own level, plus one.
int argumentCount(const Node& group)
{
    // The commas of nested brackets belong to the nested group and are not counted: `f(a, g(b,
    // c))` has two arguments. Brackets with nothing solid in them give 0.
    int count = 0;
    bool any = false;
    for (const Node& k : group.kids) {
        if (isPunct(k, u","))
            ++count;
        else if (!isBlank(k))
            any = true;
    }
    return any ? count + 1 : 0;
}

// A group holding one number only: a type's length, `time(7)`, not a call.
bool isLength(const Node& group)
{
    // `(7)` passes; `(7, 2)` does not, since something solid follows the number, and neither does
    // `(x)`.
    const size_t k = nextSolid(group.kids, 0, group.kids.size());
    return k < group.kids.size() && !group.kids[k].group && group.kids[k].tok.kind == Tok::Number
           && nextSolid(group.kids, k + 1, group.kids.size()) == group.kids.size();
}

// The server's aggregates: none of them takes an argument holding a subquery or another aggregate.
bool isAggregate(const QString& lower)
{
    // The name must come in lower case; the set is compared exactly.
    static const QSet<QString> set{
        QStringLiteral("sum"),     QStringLiteral("count"),      QStringLiteral("count_big"),
        QStringLiteral("avg"),     QStringLiteral("min"),        QStringLiteral("max"),
        QStringLiteral("stdev"),   QStringLiteral("stdevp"),     QStringLiteral("var"),
        QStringLiteral("varp"),    QStringLiteral("string_agg"), QStringLiteral("checksum_agg"),
        QStringLiteral("grouping")};
    return set.contains(lower);
}

// Blanks and comments before the first word are passed over, so a query that begins with a comment
// is still seen as one.
bool isSubquery(const Node& group)
{
    const size_t k = nextSolid(group.kids, 0, group.kids.size());
    return k < group.kids.size() && (isWord(group.kids[k], u"select") || isWord(group.kids[k], u"with"));
}

// What an aggregate's argument holds that the server refuses there: "a subquery", "an aggregate"
// (its own, windowed or not), or nothing. A subquery is not looked into: it is refused whole.
QString refusedInAggregate(const std::vector<Node>& kids, bool aggregatesAllowed)
{
    // The last solid node before the current one. It tells `x.count`, a column, from the
    // aggregate.
    const Node* before = nullptr;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Node& k = kids[i];
        if (isBlank(k))
            continue;
        if (k.group) {
            // Tested whatever `aggregatesAllowed` says: `Sum(Sum(x)) Over ()` is let through, but
            // a subquery in the argument of a windowed aggregate is still refused. The search goes
            // into nested brackets, so `Sum(IsNull((Select 1), 0))` is found too.
            if (isSubquery(k))
                return QStringLiteral("a subquery");
            if (QString found = refusedInAggregate(k.kids, aggregatesAllowed); !found.isEmpty())
                return found;
        } else if (!aggregatesAllowed && k.tok.kind == Tok::Word && isAggregate(k.tok.text.toLower())
                   && !(before && isPunct(*before, u"."))) {
            // A word counts as an aggregate only when a bracket follows it, blanks between them
            // allowed; a bare `max` is a name.
            const size_t next = nextSolid(kids, i + 1, kids.size());
            if (next < kids.size() && kids[next].group)
                return QStringLiteral("an aggregate");
        }
        before = &k;
    }
    return {};
}

// Throws at the first form it meets. It looks at the nodes as written and looks at neighbours
// through `sig`, the indexes of the solid nodes, so blanks and comments between two words do not
// hide a form such as ON CONFLICT.
void refuseSqliteForms(const std::vector<Node>& seq, const QString& sql)
{
    std::vector<size_t> sig;
    for (size_t i = 0; i < seq.size(); ++i)
        if (!isBlank(seq[i]))
            sig.push_back(i);
    // Gives null past the end, which makes looking ahead from the last word harmless. Looking back
    // from the first word has to be guarded by `p > 0` wherever the result is dereferenced.
    auto at = [&](size_t p) -> const Node* { return p < sig.size() ? &seq[sig[p]] : nullptr; };
    auto word = [&](size_t p, QStringView lower) {
        const Node* n = at(p);
        return n && isWord(*n, lower);
    };
    // The first word of a statement: nothing, or a semicolon, before it.
    auto statementStart = [&](size_t p) { return p == 0 || isPunct(*at(p - 1), u";"); };
    for (size_t p = 0; p < sig.size(); ++p) {
        const Node& n = *at(p);
        if (n.group) {
            // The brackets of a call are reached here as well, on the step after its name, so the
            // forms inside arguments and subqueries are found at their own level.
            refuseSqliteForms(n.kids, sql);
            continue;
        }
        const Node* next = at(p + 1);
        const bool qualified = p > 0 && isPunct(*at(p - 1), u".");
        switch (n.tok.kind) {
        case Tok::Param:
            // The flag is tested and not the text, because a bare `?` has been given a number by
            // tokenize() too.
            if (n.tok.numbered)
                refuseForm(QStringLiteral("the numbered placeholder %1").arg(n.tok.text), QStringLiteral("? in order"),
                           sql);
            break;
        case Tok::Variable:
            // Variables that begin with `@` pass: they are the server's own.
            if (n.tok.text.startsWith(u':') || n.tok.text.startsWith(u'$'))
                refuseForm(QStringLiteral("the named placeholder %1").arg(n.tok.text), QStringLiteral("? in order"),
                           sql);
            break;
        case Tok::QuotedId:
            if (n.tok.text.startsWith(u'`'))
                refuseForm(QStringLiteral("the back-quoted name %1").arg(n.tok.text), QStringLiteral("[name]"), sql);
            break;
        case Tok::Punct:
            if (n.tok.text == u"||")
                refuseForm(QStringLiteral("the operator ||"), QStringLiteral("+ between texts"), sql);
            if (n.tok.text == u"==")
                refuseForm(QStringLiteral("the operator =="), QStringLiteral("="), sql);
            if (n.tok.text == u"->" || n.tok.text == u"->>")
                refuseForm(QStringLiteral("the operator %1").arg(n.tok.text), QStringLiteral("Json_Value()"), sql);
            break;
        case Tok::Word: {
            const QString lower = n.tok.text.toLower();
            const bool call = next && next->group && !qualified;
            if (call) {
                if (const auto f = sqliteFunctions().constFind(lower); f != sqliteFunctions().constEnd()) {
                    // `date`, `time` and `datetime` are also names of types: `time(7)` in a column
                    // definition is a type with its length, while `date(x)` is SQLite's function.
                    const bool typeName = (lower == u"time" || lower == u"datetime" || lower == u"date")
                                          && (isLength(*next) || argumentCount(*next) == 0);
                    if (!typeName)
                        refuseForm(n.tok.text + QStringLiteral("()"), *f, sql);
                }
                // With one argument these are aggregates, which both databases have; with several
                // they are SQLite's choice of a value within a row.
                if ((lower == u"max" || lower == u"min") && argumentCount(*next) > 1)
                    refuseForm(QStringLiteral("%1() of several values").arg(n.tok.text),
                               QStringLiteral("only the aggregate; a Case chooses between values"), sql);
                if (lower == u"round" && argumentCount(*next) == 1)
                    refuseForm(QStringLiteral("Round() of one value"), QStringLiteral("Round(x, 0)"), sql);
                // SQLite sums a sub-select or an inner aggregate; the server refuses both (its error
                // 130), except an aggregate inside a windowed one's argument, `Sum(Sum(x)) Over ()`.
                if (isAggregate(lower)) {
                    // `p` is the name and `p + 1` its bracket, so OVER, when there is one, stands
                    // at `p + 2`.
                    const bool windowed = word(p + 2, u"over");
                    if (const QString found = refusedInAggregate(next->kids, windowed); !found.isEmpty())
                        throw Error(QStringLiteral("Not T-SQL: %1() of %2 is SQLite's; the hospital's server cannot "
                                                   "perform an aggregate function on an expression containing an "
                                                   "aggregate or a subquery (its error 130): read the value through "
                                                   "a join, or aggregate over a derived table. In: %3")
                                        .arg(n.tok.text, found, sql.simplified()));
                }
            }
            // What follows looks at the word as a word of the language. A name after a dot is a
            // column or a table, and a call such as IsNull(x, 0) is the server's function; without
            // this exit it would be refused as SQLite's ISNULL operator.
            if (qualified || (call && functions().contains(lower)))
                break;
            // Quoted names are another kind of token and do not come here, so a column written
            // [limit] is accepted where the bare word is refused.
            if (lower == u"limit")
                refuseForm(QStringLiteral("LIMIT"), QStringLiteral("TOP n"), sql);
            else if (lower == u"returning")
                refuseForm(QStringLiteral("RETURNING"), QStringLiteral("OUTPUT inserted.column"), sql);
            else if (lower == u"glob" || lower == u"regexp")
                refuseForm(n.tok.text.toUpper(), QStringLiteral("LIKE"), sql);
            else if (lower == u"isnull" || lower == u"notnull")
                refuseForm(QStringLiteral("the operator %1").arg(n.tok.text.toUpper()),
                           lower == u"isnull" ? QStringLiteral("IS NULL") : QStringLiteral("IS NOT NULL"), sql);
            else if (lower == u"materialized")
                refuseForm(QStringLiteral("MATERIALIZED"), QStringLiteral("a common table expression without it"),
                           sql);
            else if (lower == u"recursive" && p > 0 && word(p - 1, u"with"))
                refuseForm(QStringLiteral("WITH RECURSIVE"), QStringLiteral("WITH"), sql);
            else if (lower == u"conflict" && p > 0 && (word(p - 1, u"on") || word(p - 1, u"or")))
                refuseForm(QStringLiteral("ON CONFLICT"), QStringLiteral("MERGE or a guarded INSERT"), sql);
            else if (lower == u"or" && p > 0 && (word(p - 1, u"insert") || word(p - 1, u"update")))
                refuseForm(QStringLiteral("%1 OR …").arg(at(p - 1)->tok.text.toUpper()),
                           QStringLiteral("MERGE or a guarded INSERT"), sql);
            else if (lower == u"replace" && statementStart(p) && !call)
                refuseForm(QStringLiteral("REPLACE INTO"), QStringLiteral("MERGE or a guarded INSERT"), sql);
            else if (lower == u"nulls" && (word(p + 1, u"first") || word(p + 1, u"last")))
                refuseForm(QStringLiteral("NULLS FIRST/LAST"), QStringLiteral("a Case in the ORDER BY"), sql);
            else if ((lower == u"temp" || lower == u"temporary") && p > 0 && word(p - 1, u"create"))
                refuseForm(QStringLiteral("CREATE TEMP"), QStringLiteral("#tables"), sql);
            else if ((lower == u"temp" || lower == u"main") && next && isPunct(*next, u"."))
                refuseForm(QStringLiteral("the database %1.").arg(n.tok.text), QStringLiteral("#tables"), sql);
            else if (statementStart(p)
                     && (lower == u"pragma" || lower == u"attach" || lower == u"detach" || lower == u"vacuum"))
                refuseForm(n.tok.text.toUpper(), QStringLiteral("no such statement"), sql);
            else if (lower == u"if" && word(p + 1, u"not") && word(p + 2, u"exists") && p > 0
                     && (word(p - 1, u"table") || word(p - 1, u"index") || word(p - 1, u"view")
                         || word(p - 1, u"trigger")))
                refuseForm(QStringLiteral("CREATE … IF NOT EXISTS"), QStringLiteral("IF Object_Id(…) IS NULL"), sql);
            else if (lower == u"without" && word(p + 1, u"rowid"))
                refuseForm(QStringLiteral("WITHOUT ROWID"), QStringLiteral("no such clause"), sql);
            else if (lower == u"autoincrement")
                refuseForm(QStringLiteral("AUTOINCREMENT"), QStringLiteral("IDENTITY"), sql);
            else if (lower == u"indexed" && p > 0 && (word(p - 1, u"not") || word(p + 1, u"by")))
                refuseForm(QStringLiteral("INDEXED BY"), QStringLiteral("WITH (INDEX(…))"), sql);
            else if (lower == u"current_date" || lower == u"current_time")
                refuseForm(n.tok.text.toUpper(), QStringLiteral("GetDate()"), sql);
            else if (lower.startsWith(u"sqlite_") || lower.startsWith(u"pragma_"))
                refuseForm(n.tok.text, QStringLiteral("Information_Schema and Object_Id()"), sql);
            else if (lower == u"is") {
                // IS NULL, IS NOT NULL and IS [NOT] DISTINCT pass; `a IS b` and `a IS NOT 5` are
                // the general comparison that SQLite allows between two values.
                size_t q = p + 1;
                if (word(q, u"not"))
                    ++q;
                if (!word(q, u"null") && !word(q, u"distinct"))
                    refuseForm(QStringLiteral("IS between two values"), QStringLiteral("= and <>"), sql);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Table hints have no meaning to SQLite: WITH (NOLOCK) and the older bare (NOLOCK) are dropped.
bool isHintGroup(const Node& g)
{
    // The group is a hint only if everything solid in it, commas aside, is a hint word. `(nolock,
    // rowlock)` is dropped; `(nolock, x)` and empty brackets are kept, so a list of columns or
    // arguments is not lost with them.
    static const QSet<QString> hints{
        QStringLiteral("nolock"),         QStringLiteral("readuncommitted"), QStringLiteral("readcommitted"),
        QStringLiteral("rowlock"),        QStringLiteral("updlock"),         QStringLiteral("holdlock"),
        QStringLiteral("paglock"),        QStringLiteral("tablock"),         QStringLiteral("tablockx"),
        QStringLiteral("xlock"),          QStringLiteral("readpast"),        QStringLiteral("serializable"),
        QStringLiteral("repeatableread"), QStringLiteral("nowait")};
    bool any = false;
    for (const Node& k : g.kids) {
        if (isBlank(k) || isPunct(k, u","))
            continue;
        if (!(!k.group && k.tok.kind == Tok::Word && hints.contains(k.tok.text.toLower())))
            return false;
        any = true;
    }
    return any;
}

// `==` is listed for the texts that are allowed to use SQLite's forms.
bool isComparison(const Item& it)
{
    static const QSet<QString> ops{
        QStringLiteral("="), QStringLiteral("=="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
        QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>")};
    return it.type == It::Op && ops.contains(it.word);
}

// What ends an operand chain: a keyword, a comma or semicolon, a comparison.
bool isBreaker(const Item& it)
{
    // Arithmetic operators and `||` do not end a chain, so `? + ' 23:59:59'` is one operand of the
    // comparison beside it.
    return it.type == It::Keyword || it.type == It::Sep || isComparison(it);
}

bool isKeyword(const Item& it, QStringView word)
{
    return it.type == It::Keyword && it.word == word;
}

// The passes count in positions of this list, so `p + 1` is the next thing that matters, whatever
// blanks or comments stand between. It goes out of date once a solid item has been turned into a
// blank, so each pass that uses it builds its own.
std::vector<size_t> solidIndexes(const std::vector<Item>& items)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < items.size(); ++i)
        if (isSolid(items[i]))
            out.push_back(i);
    return out;
}

// Blanks and comments are joined with the rest, which keeps the layout of the original text.
QString join(const std::vector<Item>& items)
{
    QString out;
    for (const Item& it : items)
        out += it.text;
    return out;
}

// The kind of the operand made of solid items [a, b) of `sig`.
Kind termKind(const std::vector<Item>& items, const std::vector<size_t>& sig, size_t a, size_t b)
{
    // An empty range comes from a `+` with nothing after it.
    if (a >= b)
        return Kind::Unknown;
    if (b - a == 1)
        return items[sig[a]].type == It::Operand ? items[sig[a]].kind : Kind::Unknown;
    // A minus before a number makes the term numeric. `+` is in the list for levelKind() and
    // caseItem(), which ask after decideConcatenation() has run: a `+` still standing then was
    // left as an addition.
    static const QSet<QString> arithmetic{QStringLiteral("-"),  QStringLiteral("*"), QStringLiteral("/"),
                                          QStringLiteral("%"),  QStringLiteral("&"), QStringLiteral("|"),
                                          QStringLiteral("^"),  QStringLiteral("~"), QStringLiteral("<<"),
                                          QStringLiteral(">>"), QStringLiteral("+")};
    bool concat = false;
    bool numeric = false;
    bool literal = false;
    for (size_t p = a; p < b; ++p) {
        const Item& it = items[sig[p]];
        if (it.type == It::Op && it.word == u"||")
            concat = true;
        else if (it.type == It::Op && arithmetic.contains(it.word))
            numeric = true;
        // Items that are not operands have an unknown kind, so this finds a string literal
        // wherever it stands in the term; it matters only when the term turns out to be a joined
        // text.
        literal |= it.kind == Kind::Literal;
    }
    if (concat)  // a joined text with a literal in it counts as a literal for the chain around it
        return literal ? Kind::Literal : Kind::Text;
    return numeric ? Kind::Numeric : Kind::Unknown;
}

// A `+` chain joins texts when a string literal stands in it, or when its parts are all texts
// (text-yielding calls, placeholders that stand for quoted values); a number anywhere keeps it
// arithmetic, as the server would convert the texts to numbers.
bool isConcatenation(const std::vector<Kind>& kinds)
{
    // `Name + ', '` joins because of the literal, and `Upper(a) + ?` because both parts are texts.
    // `a + b` of two columns stays an addition, as nothing is known of either, and so does `? +
    // ?`, where no part is surely a text. `'a' + 1` stays an addition because of the number.
    bool literal = false;
    bool text = false;
    bool allTextual = true;
    for (Kind k : kinds) {
        if (k == Kind::Numeric)
            return false;
        literal |= k == Kind::Literal;
        text |= k == Kind::Text;
        allTextual &= k == Kind::Text || k == Kind::Literal || k == Kind::Param;
    }
    return literal || (text && allTextual);
}

// Runs the `+` chains of one level; the operators of a joining chain become `||`. Whole chains
// change together, since SQLite binds `||` tighter than `+`.
void decideConcatenation(std::vector<Item>& items)
{
    // For `x = a + ', ' + b` the first chain is `x` and has no plus. The second has three terms,
    // `a`, `', '` and `b`; the literal settles it and both operators change.
    const std::vector<size_t> sig = solidIndexes(items);
    size_t p = 0;
    while (p < sig.size()) {
        std::vector<std::pair<size_t, size_t>> terms;
        std::vector<size_t> pluses;
        size_t termStart = p;
        size_t q = p;
        for (; q < sig.size(); ++q) {
            const Item& it = items[sig[q]];
            if (isBreaker(it))
                break;
            // A plus standing first in a term is a sign and belongs to that term, so `a + +b` has
            // two terms and one joining operator.
            if (it.type == It::Op && it.word == u"+" && q > termStart) {
                terms.emplace_back(termStart, q);
                pluses.push_back(q);
                termStart = q + 1;
            }
        }
        terms.emplace_back(termStart, q);
        if (!pluses.empty()) {
            std::vector<Kind> kinds;
            for (const auto& [a, b] : terms)
                kinds.push_back(termKind(items, sig, a, b));
            if (isConcatenation(kinds)) {
                for (size_t plus : pluses) {
                    items[sig[plus]].text = QStringLiteral("||");
                    items[sig[plus]].word = QStringLiteral("||");
                }
            }
        }
        // Steps over the item that ended the chain and starts the next one behind it.
        p = q + 1;
    }
}

// The kind of a whole level, when it is one operand chain.
Kind levelKind(const std::vector<Item>& items)
{
    // A level with a comma, a comparison or a keyword in it is not one value, so nothing is said
    // of its kind. That covers a subquery as well.
    const std::vector<size_t> sig = solidIndexes(items);
    for (size_t i : sig)
        if (isBreaker(items[i]))
            return Kind::Unknown;
    return termKind(items, sig, 0, sig.size());
}

// Whether a column (lower case) holds dates: of the table its qualifier names, or of every table
// that has it when the table is not known; unset: no column is known to. Set for one rewrite.
thread_local const std::function<bool(const QString&, const QString&)>* tDateColumn = nullptr;

// The tables one level of a statement reads, by the names it calls them (lower case): `from
// Patient_Data..tbPatient R` makes both "r" and "tbpatient" stand for "tbpatient".
QHash<QString, QString> tablesOf(const std::vector<Item>& items, const std::vector<size_t>& sig)
{
    // Only the name right after FROM or JOIN is read. With `join dbo.tbVisit as V` both "tbvisit"
    // and "v" lead to "tbvisit"; the schema has already been dropped by buildName(). A derived
    // table has no column name of its own and is passed over, its alias with it.
    QHash<QString, QString> tables;
    for (size_t p = 1; p < sig.size(); ++p) {
        const Item& before = items[sig[p - 1]];
        const Item& it = items[sig[p]];
        if (!(isKeyword(before, u"from") || isKeyword(before, u"join")) || it.type != It::Operand || it.call
            || it.column.isEmpty())
            continue;
        tables.insert(it.column, it.column);
        size_t a = p + 1;
        if (a < sig.size() && isKeyword(items[sig[a]], u"as"))
            ++a;
        if (a < sig.size() && items[sig[a]].type == It::Operand && !items[sig[a]].call
            && items[sig[a]].qualifier.isEmpty() && !items[sig[a]].column.isEmpty())
            tables.insert(items[sig[a]].column, it.column);
    }
    return tables;
}

bool isDateColumn(const Item& it, const QHash<QString, QString>& tables)
{
    // Two tests for two cases: the pointer is null outside a rewrite, and the function it points
    // to may itself be empty when the caller knows no date columns.
    if (it.column.isEmpty() || !tDateColumn || !*tDateColumn)
        return false;
    // A qualifier this level does not name is an outer query's: its table is not known here.
    const QString table = it.qualifier.isEmpty() ? QString() : tables.value(it.qualifier);
    // An empty table name asks about the column in whichever table has it.
    return (*tDateColumn)(table, it.column);
}

// A period is a small part of the dates a growing table holds: SQLite, which knows nothing of the
// dates' spread, is told so, or it reads the whole table in the order a report sorts by rather
// than a month through the date's index.
const QString kLikelyOpen = QStringLiteral("likelihood(");
const QString kLikelyClose = QStringLiteral(", 0.1)");

// A date column compared with a date-time (`AdmDate >= Convert(datetime, ?, 101)`) is compared
// as it is stored, with the moment's key (tsql_datekey): the column's index reads the range, and
// the comparison holds for each form a date is stored in. `op` is the comparison as written,
// `columnFirst` whether the column stands on its left; the operator to write and the key's
// offset in milliseconds, or no value when the comparison is no range (=, <>).
std::optional<std::pair<QString, int>> keyComparison(const QString& op, bool columnFirst)
{
    // column op X: >= X is >= key(X); > X is >= key(X + 1 ms); < X is < key(X); <= X is < key(X + 1 ms)
    struct Row {
        // The operator as written, followed by what to write when the column stands on the left
        // and when it stands on the right, each with its offset. Keep the two halves in step when
        // a row changes.
        const char* op;
        const char* columnFirst;
        int columnFirstOffset;
        // With the column on the right the sense turns round: `? >= AdmDate` means AdmDate <= ?,
        // which is written `key(? + 1 ms) > AdmDate`, hence `>` with the offset 1 in the first
        // row.
        const char* columnLast;
        int columnLastOffset;
    };
    // `!<` is "not less than" and shares its results with `>=`; `!>` does the same with `<=`.
    static const Row rows[] = {{">=", ">=", 0, ">", 1}, {">", ">=", 1, ">", 0},  {"!<", ">=", 0, ">", 1},
                               {"<", "<", 0, "<=", 1},  {"<=", "<", 1, "<=", 0}, {"!>", "<", 1, "<=", 0}};
    for (const Row& r : rows) {
        if (op != QLatin1String(r.op))
            continue;
        if (columnFirst)
            return std::make_pair(QString::fromLatin1(r.columnFirst), r.columnFirstOffset);
        return std::make_pair(QString::fromLatin1(r.columnLast), r.columnLastOffset);
    }
    // Equality ends here, so the caller falls back to converting the other side.
    return std::nullopt;
}

// The server converts the other side of a comparison with a date-time to a date-time; dates go
// to the database as ISO text, so a comparison with a text made by a date style converts its
// other side with the same style. The other side may be a whole chain (`? + ' 23:59:59'`), or
// the tested value of a BETWEEN whose bounds are converted. A date-time compares as a whole
// date-time text: a DateAdd of a date without a time (a date text) is made one first.
void convertComparisons(std::vector<Item>& items)
{
    // Three loops follow: operands that are conversions, then lone placeholders against a date
    // column, then BETWEEN as seen from the tested value. The later ones tell by an item's text or
    // flags what an earlier one has already wrapped, so their order has to stay.
    const std::vector<size_t> sig = solidIndexes(items);
    const size_t n = sig.size();
    // Ranges are half open, in positions of `sig`: chainEnd() gives the breaker after the chain,
    // or `n`, and chainStart() the first item of the chain that holds its argument.
    auto chainEnd = [&](size_t from) {
        size_t q = from;
        while (q < n && !isBreaker(items[sig[q]]))
            ++q;
        return q;
    };
    auto chainStart = [&](size_t last) {  // last is inclusive
        size_t q = last + 1;
        while (q > 0 && !isBreaker(items[sig[q - 1]]))
            --q;
        return q;
    };
    auto single = [&](size_t a, size_t b) { return b - a == 1 ? &items[sig[a]] : nullptr; };
    const QHash<QString, QString> tables = tablesOf(items, sig);
    // Wraps the range by adding to its first and last item, which may be the same one. `b` must be
    // greater than `a`; otherwise the text would land on an item outside the range.
    auto surround = [&](size_t a, size_t b, const QString& before, const QString& after) {
        items[sig[a]].text.prepend(before);
        items[sig[b - 1]].text += after;
    };
    // A DateAdd taking part in a comparison, once.
    auto wholeDateTime = [&](size_t a, size_t b) {
        Item* it = single(a, b);
        if (it && it->wholeDateTime) {
            it->text = QStringLiteral("tsql_convert('datetime', ") + it->text + QLatin1Char(')');
            it->wholeDateTime = false;
        }
    };
    // Gives the other side the type and style of `conv`. In `Convert(varchar(10), d, 101) = ?` the
    // placeholder becomes `tsql_convert('varchar(10)', ?1, 101)`. A side that is already one
    // conversion is not converted again, though a DateAdd is still made whole.
    auto wrap = [&](const Item& conv, size_t a, size_t b) {
        if (a >= b)
            return;
        if (const Item* it = single(a, b); it && it->conversion) {
            wholeDateTime(a, b);
            return;
        }
        surround(a, b, QStringLiteral("tsql_convert('%1', ").arg(conv.convType),
                 (conv.convStyle.isEmpty() ? QString() : QStringLiteral(", ") + conv.convStyle) + QLatin1Char(')'));
    };
    auto dateTimeConversion = [&](size_t a, size_t b) {
        const Item* it = single(a, b);
        return it && it->conversion && !it->convType.isEmpty() && typeFamily(it->convType) == TypeFamily::DateTime;
    };
    auto negated = [&](size_t a) { return a > 0 && isKeyword(items[sig[a - 1]], u"not"); };
    // column op X (or X op column) with X at [a, b): the key comparison, when it is one.
    auto keyed = [&](size_t column, size_t opAt, size_t a, size_t b, bool columnFirst) {
        // Nothing may be edited before both tests have passed: on false the caller goes on with
        // the ordinary wrapping and counts on finding the items as they were.
        if (!isDateColumn(items[sig[column]], tables) || negated(columnFirst ? column : a))
            return false;
        const auto key = keyComparison(items[sig[opAt]].word, columnFirst);
        if (!key)
            return false;
        // `AdmDate <= Convert(datetime, ?, 101)` becomes `likelihood(AdmDate <
        // tsql_datekey(tsql_convert('datetime', ?1, 101), 1), 0.1)`. The key has to go on before
        // the likelihood, as both may add to the same last item and the inner bracket must close
        // first.
        items[sig[opAt]].text = key->first;
        surround(a, b, QStringLiteral("tsql_datekey("), key->second ? QStringLiteral(", 1)") : QStringLiteral(")"));
        // The key reads the DateAdd as it is, so it must not be wrapped as a whole date-time
        // afterwards.
        if (Item* it = single(a, b))
            it->wholeDateTime = false;
        surround(std::min(column, a), std::max(column + 1, b), kLikelyOpen, kLikelyClose);
        return true;
    };
    for (size_t p = 0; p < n; ++p) {
        // A copy, because the edits below write into the items.
        const Item conv = items[sig[p]];
        if (conv.convType.isEmpty())
            continue;
        const bool dateTime = typeFamily(conv.convType) == TypeFamily::DateTime;
        // Nothing of the same chain stands before the conversion, so it can be the whole left
        // side; `wholeRight` says the same of what follows it. In `Convert(…) + x >= y` the next
        // item is the plus, so the conversion alone is not taken for the operand.
        const bool wholeLeft = p == 0 || isBreaker(items[sig[p - 1]]);
        const bool wholeRight = p + 1 == n || isBreaker(items[sig[p + 1]]);
        if (wholeLeft && p + 1 < n) {
            const Item& next = items[sig[p + 1]];
            // `n` stands for "no BETWEEN here"; otherwise this is the position of the first bound.
            size_t between = n;
            if (isKeyword(next, u"between"))
                between = p + 2;
            else if (isKeyword(next, u"not") && p + 2 < n && isKeyword(items[sig[p + 2]], u"between"))
                between = p + 3;
            if (isComparison(next)) {
                // A comparison with nothing after it gives an empty range, which is neither one
                // column nor something wrap() touches. `end == p + 3` says that the other side is
                // a single item, as a column has to be for the key form.
                const size_t end = chainEnd(p + 2);
                if (!(dateTime && end == p + 3 && keyed(p + 2, p + 1, p, p + 1, false))) {
                    wrap(conv, p + 2, end);
                    wholeDateTime(p, p + 1);
                }
            } else if (between < n) {
                // The conversion is the tested value, so both bounds are converted as it was. The
                // chain of the first bound must end at AND; if it does not, this is no complete
                // BETWEEN and it is left alone.
                const size_t end1 = chainEnd(between);
                if (end1 < n && isKeyword(items[sig[end1]], u"and")) {
                    wrap(conv, between, end1);
                    wrap(conv, end1 + 1, chainEnd(end1 + 1));
                    wholeDateTime(p, p + 1);
                }
            }
        }
        // The mirror image: the conversion stands on the right, and the chain before the operator
        // is the side to convert. A chain such as `? + ' 23:59:59'` is converted as one value.
        if (wholeRight && p >= 2 && isComparison(items[sig[p - 1]])) {
            const size_t start = chainStart(p - 2);
            if (!(dateTime && start == p - 2 && keyed(p - 2, p - 1, p, p + 1, true))) {
                wrap(conv, start, p - 1);
                wholeDateTime(p, p + 1);
            }
        }
    }
    // A placeholder alone against a date column (`DischargeDate <= ?`) stands for a date: the
    // server converts it so, and the binding stores its text as one. Compared as text, the last
    // day's midnight stored with its time ("2025-01-31 00:00:00") would sort above the bound day
    // and be left out; the moment's key compares moments, through the column's index.
    auto bare = [&](size_t a) {
        // A placeholder that was wrapped earlier no longer passes: its text then begins with a
        // function's name or ends with a bracket.
        const Item& it = items[sig[a]];
        return it.kind == Kind::Param && !it.call && it.text.startsWith(QLatin1Char('?'))
               && !it.text.endsWith(QLatin1Char(')'));
    };
    auto loneColumn = [&](size_t a) {
        // A column that already opens a likelihood is left out, so the same comparison is not
        // wrapped twice.
        const Item& it = items[sig[a]];
        return it.type == It::Operand && !it.call && !it.text.startsWith(kLikelyOpen);
    };
    // The item has a breaker or the end of the level on both sides, so it is the entire operand
    // and not a part of `? + 1`.
    auto alone = [&](size_t a) {
        return (a == 0 || isBreaker(items[sig[a - 1]])) && (a + 1 == n || isBreaker(items[sig[a + 1]]));
    };
    for (size_t p = 0; p < n; ++p) {
        if (!bare(p) || !alone(p))
            continue;
        // The result is not needed: when the comparison is no range or the column is not known to
        // hold dates, the text simply stays as written.
        if (p + 2 < n && isComparison(items[sig[p + 1]]) && loneColumn(p + 2) && alone(p + 2))
            keyed(p + 2, p + 1, p, p + 1, false);
        else if (p >= 2 && isComparison(items[sig[p - 1]]) && loneColumn(p - 2) && alone(p - 2))
            keyed(p - 2, p - 1, p, p + 1, true);
    }
    // A date column's range through its index: `X BETWEEN a AND b` is `X >= key(a) AND X <
    // key(b + 1 ms)`, each side wrapped as likely.
    auto keyBetween = [&](size_t leftStart, size_t q, size_t end1, size_t end2) {
        // Taken before the next line changes it, because the column is written a second time after
        // AND. `AdmDate between ? and ?` becomes `likelihood(AdmDate >= tsql_datekey(?1), 0.1) and
        // likelihood(AdmDate < tsql_datekey(?2, 1), 0.1)`.
        const QString column = items[sig[leftStart]].text;
        items[sig[leftStart]].text.prepend(kLikelyOpen);
        items[sig[q]].text = QStringLiteral(">=");
        surround(q + 1, end1, QStringLiteral("tsql_datekey("), QStringLiteral(")") + kLikelyClose);
        items[sig[end1]].text += QLatin1Char(' ') + kLikelyOpen + column + QStringLiteral(" <");
        surround(end1 + 1, end2, QStringLiteral("tsql_datekey("), QStringLiteral(", 1)") + kLikelyClose);
    };
    // value BETWEEN a AND b with a converted bound: the value and the other bound convert alike; a
    // date column reads the range through its index.
    for (size_t q = 1; q < n; ++q) {
        if (!isKeyword(items[sig[q]], u"between"))
            continue;
        const bool notBetween = isKeyword(items[sig[q - 1]], u"not");
        // With NOT BETWEEN the tested value ends before the NOT, one position earlier.
        const size_t leftEnd = notBetween ? q - 1 : q;
        if (leftEnd == 0)
            continue;
        const size_t leftStart = chainStart(leftEnd - 1);
        const size_t end1 = chainEnd(q + 1);
        if (end1 >= n || !isKeyword(items[sig[end1]], u"and"))
            continue;
        // The second bound runs to the next breaker, so an AND that joins a further condition ends
        // it.
        const size_t end2 = chainEnd(end1 + 1);
        if (const Item* left = single(leftStart, leftEnd); left && left->conversion)
            continue;  // converted alike above
        // The key form states that a value lies inside the range, so NOT BETWEEN and a NOT before
        // the column keep the ordinary form with converted sides.
        const bool dateColumnAlone = !notBetween && leftEnd - leftStart == 1
                                     && isDateColumn(items[sig[leftStart]], tables) && !negated(leftStart)
                                     && loneColumn(leftStart);
        // The two position tests make sure that each bound is one item; bare() then asks whether
        // that item is an untouched placeholder.
        if (dateColumnAlone && end1 == q + 2 && end2 == end1 + 2 && bare(q + 1) && bare(end1 + 1)) {
            keyBetween(leftStart, q, end1, end2);
            continue;
        }
        auto converted1 = [&](size_t a, size_t b) {
            const Item* it = single(a, b);
            return it && it->conversion && !it->convType.isEmpty() ? it : nullptr;
        };
        // A date-time conversion in either bound is preferred to any other, since it decides
        // whether the range can go through the key. After that the first bound is preferred to the
        // second.
        const Item* conv = dateTimeConversion(q + 1, end1)      ? &items[sig[q + 1]]
                           : dateTimeConversion(end1 + 1, end2) ? &items[sig[end1 + 1]]
                           : converted1(q + 1, end1)            ? converted1(q + 1, end1)
                                                                : converted1(end1 + 1, end2);
        if (!conv)
            continue;
        const Item converted = *conv;
        if (typeFamily(converted.convType) == TypeFamily::DateTime && dateColumnAlone) {
            keyBetween(leftStart, q, end1, end2);
            continue;
        }
        // The bound that supplied the conversion comes by here too; wrap() sees that it is
        // converted and leaves it, save for a DateAdd made whole. For bounds converted to datetime
        // and a tested value that is no known date column, all three parts end up as date-times.
        wrap(converted, leftStart, leftEnd);
        wrap(converted, q + 1, end1);
        wrap(converted, end1 + 1, end2);
    }
}

// T-SQL allows DELETE without FROM and INSERT without INTO; SQLite wants them. A function call
// as a column default needs parentheses in SQLite.
void mendStatementWords(std::vector<Item>& items)
{
    // Additions go in front of the next solid item and not behind the keyword, so blanks and
    // comments between the two stay where they were: `delete tbX` becomes `delete from tbX`.
    const std::vector<size_t> sig = solidIndexes(items);
    for (size_t p = 0; p + 1 < sig.size(); ++p) {
        const Item& it = items[sig[p]];
        Item& next = items[sig[p + 1]];
        // The added word follows the case of the keyword; anything not wholly lower case gets
        // capitals.
        const bool lower = it.text == it.text.toLower();
        if (isKeyword(it, u"delete") && !isKeyword(next, u"from") && !isKeyword(next, u"top"))
            next.text.prepend(lower ? QStringLiteral("from ") : QStringLiteral("FROM "));
        else if (isKeyword(it, u"insert") && !isKeyword(next, u"into") && !isKeyword(next, u"or"))
            next.text.prepend(lower ? QStringLiteral("into ") : QStringLiteral("INTO "));
        else if (isKeyword(it, u"default") && next.call)
            next.text = QLatin1Char('(') + next.text + QLatin1Char(')');
    }
}

// SELECT TOP n becomes LIMIT n at the end of the statement. In a compound only the member that
// has TOP is limited, as the server does: that member becomes a limited subquery.
void moveTop(std::vector<Item>& items, size_t s, size_t e)
{
    // Works on one statement, the items [s, e) of this level. Subqueries are groups whose text is
    // finished, so a SELECT found here belongs to the statement itself. The limits are gathered
    // for all members first and written afterwards.
    auto nextSolidItem = [&](size_t i, size_t to) {
        while (i < to && !isSolid(items[i]))
            ++i;
        return i;
    };
    std::vector<std::pair<size_t, size_t>> members;
    size_t ms = s;
    for (size_t i = s; i < e; ++i) {
        // A member starts just behind the operator, so the one after UNION ALL begins with the
        // ALL; the search for SELECT below passes over it.
        if (isKeyword(items[i], u"union") || isKeyword(items[i], u"except") || isKeyword(items[i], u"intersect")) {
            members.emplace_back(ms, i);
            ms = i + 1;
        }
    }
    members.emplace_back(ms, e);

    struct Limit {
        size_t select;
        size_t last;
        QString count;
    };
    std::vector<Limit> limits;
    for (const auto& [a, b] : members) {
        size_t k = a;
        while (k < b && !isKeyword(items[k], u"select"))
            ++k;
        if (k >= b)
            continue;
        // DISTINCT and ALL may stand between SELECT and TOP and are kept.
        size_t q = nextSolidItem(k + 1, b);
        while (q < b && (isKeyword(items[q], u"distinct") || isKeyword(items[q], u"all")))
            q = nextSolidItem(q + 1, b);
        if (q >= b || !isKeyword(items[q], u"top"))
            continue;
        // `top 5`, `top (5)` and `top ?` are taken; anything else after TOP leaves the member as
        // written.
        const size_t r = nextSolidItem(q + 1, b);
        if (r >= b || !items[r].limitable)
            continue;
        const size_t after = nextSolidItem(r + 1, b);
        if (after < b && (isKeyword(items[after], u"percent") || isKeyword(items[after], u"with")))
            continue;  // no SQLite form; left for the database to refuse
        const QString count = items[r].text.trimmed();
        // TOP and its count are blanked, and one run of blanks behind them goes as well, so
        // `select top 5 x from t` becomes `select x from t LIMIT 5` without a double space.
        for (size_t i = q; i <= r; ++i)
            items[i] = blankItem(QString());
        if (r + 1 < b && items[r + 1].type == It::Blank && items[r + 1].text.trimmed().isEmpty())
            items[r + 1] = blankItem(QString());
        // LIMIT is added to the last solid item and not to the end of the range: behind a trailing
        // `-- note` it would become part of the comment.
        size_t last = b;
        for (size_t i = b; i > a; --i) {
            if (isSolid(items[i - 1])) {
                last = i - 1;
                break;
            }
        }
        if (last < b)
            limits.push_back({k, last, count});
    }
    for (const Limit& l : limits) {
        if (members.size() == 1) {
            // The count goes behind everything in the statement, ORDER BY included, so the rows
            // are ordered before they are cut.
            items[l.last].text += QStringLiteral(" LIMIT ") + l.count;
        } else {
            // `select top 1 a from t union select b from u` becomes `SELECT * FROM (select a from
            // t LIMIT 1) union select b from u`. A LIMIT without the subquery would cut the whole
            // compound.
            items[l.select].text.prepend(QStringLiteral("SELECT * FROM ("));
            items[l.last].text += QStringLiteral(" LIMIT ") + l.count + QLatin1Char(')');
        }
    }
}

// `UPDATE … SET n = n + 1 OUTPUT inserted.n WHERE …` gives the rows as the statement wrote them;
// SQLite says RETURNING at the statement's end.
void moveOutputs(std::vector<Item>& items)
{
    // Goes through the statements of the level one by one. `UPDATE t SET n = n + 1 OUTPUT
    // inserted.n WHERE id = ?` comes out as `UPDATE t SET n = n + 1 WHERE id = ?1 RETURNING n`.
    size_t s = 0;
    while (s < items.size()) {
        size_t e = s;
        while (e < items.size() && !(items[e].type == It::Sep && items[e].word == u";"))
            ++e;
        size_t out = s;
        // OUTPUT is not among the keywords, so it arrives as a plain name without a qualifier.
        while (out < e && !(items[out].type == It::Operand && !items[out].call && items[out].qualifier.isEmpty()
                            && items[out].column == u"output"))
            ++out;
        // A column that happens to be called `output` in a SELECT is not the clause; the clause
        // needs a writing keyword before it in the same statement.
        bool writes = false;
        for (size_t i = s; i < out; ++i)
            writes |= isKeyword(items[i], u"update") || isKeyword(items[i], u"insert") || isKeyword(items[i], u"delete");
        if (out < e && writes) {
            // The list runs to the clause that follows it, or to the end of the statement when
            // there is none.
            size_t end = out + 1;
            while (end < e && !(isKeyword(items[end], u"where") || isKeyword(items[end], u"from")
                                || isKeyword(items[end], u"values") || isKeyword(items[end], u"select")
                                || isKeyword(items[end], u"default")))
                ++end;
            QString list;
            for (size_t i = out + 1; i < end; ++i) {
                Item& it = items[i];
                if (it.type == It::Operand && (it.qualifier == u"inserted" || it.qualifier == u"deleted")) {
                    // SQLite's RETURNING gives the row as written, so the values from before the
                    // change cannot be had this way. The text is refused rather than answered with
                    // other values.
                    if (it.qualifier == u"deleted")
                        throw Error(QStringLiteral("OUTPUT deleted.… has no form on the embedded database: %1")
                                        .arg(join(items)));
                    // Cuts the text after its first dot: `inserted.n` becomes `n`.
                    it.text = it.text.mid(it.text.indexOf(u'.') + 1);
                }
                list += it.text;
                items[i] = blankItem(QString());
            }
            items[out] = blankItem(QString());
            // The blank before OUTPUT goes with it; the one before the clause that follows stays.
            if (out > s && items[out - 1].type == It::Blank && items[out - 1].text.trimmed().isEmpty())
                items[out - 1] = blankItem(QString());
            if (end < e && end > out + 1 && items[end - 1].type == It::Blank)
                items[end - 1] = blankItem(QStringLiteral(" "));
            // As with LIMIT, the clause must stand before a trailing comment, so it goes onto the
            // last solid item.
            size_t last = e;
            while (last > s && !isSolid(items[last - 1]))
                --last;
            if (last > s)
                items[last - 1].text += QStringLiteral(" RETURNING ") + list.trimmed();
        }
        s = e + 1;
    }
}

// The server works a common table expression into the query that reads it; SQLite does so with
// one read once, and then works out each of its columns wherever the outer query names it: a
// column summed by correlated subqueries and read by five CASEs runs its subqueries five times.
// Every common table expression of the program's texts is therefore worked out once.
void materializeCommonTables(std::vector<Item>& items)
{
    // `with x as (select 1)` becomes `with x as materialized (select 1)`. The loop inside follows
    // the commas from one expression of the same WITH to the next, four solid items at a time:
    // name, AS, body, comma.
    const std::vector<size_t> sig = solidIndexes(items);
    for (size_t p = 0; p < sig.size(); ++p) {
        if (!isKeyword(items[sig[p]], u"with"))
            continue;
        size_t q = p + 1;
        while (q + 2 < sig.size()) {
            const Item& name = items[sig[q]];
            Item& body = items[sig[q + 2]];
            // Anything but a plain name, AS and a bracketed body ends the walk. A name with a
            // column list arrives as a call, and a body that already says MATERIALIZED does not
            // begin with a bracket, so both stay as they are.
            if (name.type != It::Operand || name.call || name.column.isEmpty() || !isKeyword(items[sig[q + 1]], u"as")
                || body.type != It::Operand || !body.text.startsWith(u'('))
                break;
            body.text.prepend(QStringLiteral("materialized "));
            if (q + 3 < sig.size() && items[sig[q + 3]].type == It::Sep && items[sig[q + 3]].word == u",")
                q += 4;
            else
                break;
        }
    }
}

// TOP belongs to one statement, so the level is cut at its semicolons first. The last round covers
// what follows the last semicolon, which may be nothing; moveTop() then finds no SELECT and
// changes nothing.
void moveTops(std::vector<Item>& items)
{
    size_t s = 0;
    while (s <= items.size()) {
        size_t e = s;
        while (e < items.size() && !(items[e].type == It::Sep && items[e].word == u";"))
            ++e;
        moveTop(items, s, e);
        s = e + 1;
    }
}

// Declared ahead because splitArgs(), callItem(), groupItem() and caseItem() call it for the
// levels inside them, and it in turn reaches them through build().
std::vector<Item> process(const std::vector<Node>& nodes, size_t from, size_t to);

struct Arg {
    QString text;  // as rewritten, with its blanks
    Kind kind = Kind::Unknown;
    // The range of the argument among the call's nodes, for the arguments that must be read as
    // written and not as rewritten: a type or a date unit.
    size_t from = 0;
    size_t to = 0;
};

// The loop runs one step past the last node to close the last argument. Empty brackets therefore
// give one argument with an empty text, not none, which is what the GetDate test expects.
std::vector<Arg> splitArgs(const std::vector<Node>& kids)
{
    std::vector<Arg> args;
    size_t start = 0;
    for (size_t i = 0; i <= kids.size(); ++i) {
        if (i == kids.size() || isPunct(kids[i], u",")) {
            Arg a;
            a.from = start;
            a.to = i;
            const std::vector<Item> items = process(kids, start, i);
            a.text = join(items);
            a.kind = levelKind(items);
            args.push_back(a);
            start = i + 1;
        }
    }
    return args;
}

// Keeps the blanks around the arguments as they were, for calls that are merely renamed;
// trimmedArgs() is for calls put together anew.
QString joinArgs(const std::vector<Arg>& args, size_t from = 0)
{
    QStringList parts;
    for (size_t i = from; i < args.size(); ++i)
        parts << args[i].text;
    return parts.join(QLatin1Char(','));
}

// `from` may lie past the end; the result is then empty.
QString trimmedArgs(const std::vector<Arg>& args, size_t from)
{
    QStringList parts;
    for (size_t i = from; i < args.size(); ++i)
        parts << args[i].text.trimmed();
    return parts.join(QStringLiteral(", "));
}

// A type as Convert or Cast names it, written as one lower-case word: "varchar(10)", "decimal(18,2)".
QString typeText(const std::vector<Node>& nodes, size_t from, size_t to)
{
    // `[Decimal] (18, 2)` becomes `decimal(18,2)`: lower case, no brackets or quotes around the
    // name, no blanks around punctuation. The result goes into a string literal as
    // tsql_convert()'s first argument, which is why an apostrophe is doubled at the end.
    QString t = rawText(nodes, from, to).simplified().toLower();
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    static const QRegularExpression aroundPunct(QStringLiteral(R"(\s*([(),])\s*)"));
    t.replace(aroundPunct, QStringLiteral("\\1"));
    return t.replace(QLatin1Char('\''), QLatin1String("''"));
}

// A type that is neither text nor number, a date for instance, gives an unknown kind, so it does
// not settle a `+` chain by itself.
Kind kindOfType(const QString& type)
{
    switch (typeFamily(type)) {
    case TypeFamily::Text:
        return Kind::Text;
    case TypeFamily::Integer:
    case TypeFamily::Float:
    case TypeFamily::Decimal:
    case TypeFamily::Money:
    case TypeFamily::Bit:
        return Kind::Numeric;
    default:
        return Kind::Unknown;
    }
}

// Tells convertComparisons() whether this conversion asks the other side to be converted too.
// `Convert(varchar(10), d, 101)` does, with its style; the same call without a style is marked as
// a conversion but asks for nothing.
void markConversion(Item& it, const QString& type, const QString& style)
{
    it.conversion = true;
    it.kind = kindOfType(type);
    const TypeFamily family = typeFamily(type);
    if (family == TypeFamily::DateTime || family == TypeFamily::Date) {
        it.convType = type;  // the server's implicit conversion reads the other side without a style
    } else if (family == TypeFamily::Text && !style.isEmpty()) {
        it.convType = type;
        it.convStyle = style;
    }
}

// The unit of DateAdd and its relatives is a bare word, which SQLite would read as a column, so
// `day` is written as 'day'. Anything that is not one single word goes through as rewritten.
QString unitText(const std::vector<Node>& kids, const Arg& arg)
{
    const size_t k = nextSolid(kids, arg.from, arg.to);
    if (k < arg.to && nextSolid(kids, k + 1, arg.to) == arg.to && !kids[k].group && kids[k].tok.kind == Tok::Word)
        return QLatin1Char('\'') + kids[k].tok.text.toLower() + QLatin1Char('\'');
    return arg.text.trimmed();
}

// `lower` is the bare name for the lookup, `written` the name as it is to be written, and `gap`
// what stood between the name and its bracket. The arguments are rewritten first, so the branches
// below only put finished texts together and set the kind.
Item callItem(const QString& lower, const QString& written, const QString& gap, const Node& group)
{
    Item it;
    it.type = It::Operand;
    it.call = true;
    // Empty when the bracket was left open, so the mistake reaches the database and is not mended
    // in silence.
    const QString close = group.closed ? QStringLiteral(")") : QString();
    const std::vector<Arg> args = splitArgs(group.kids);
    const auto fn = functions().constFind(lower);
    auto generic = [&](Kind kind) {
        it.text = written + gap + QLatin1Char('(') + joinArgs(args) + close;
        it.kind = kind;
    };
    if (fn == functions().constEnd()) {
        generic(Kind::Unknown);
        return it;
    }
    // One text among the arguments makes the result a text, ahead of a number. A literal counts as
    // a text here, because the call itself is not a literal. Thus `IsNull(a, '') + IsNull(b, '')`
    // is seen to join texts.
    auto kindOfArgs = [&](size_t from) {
        Kind k = Kind::Unknown;
        for (size_t i = from; i < args.size(); ++i) {
            if (args[i].kind == Kind::Literal || args[i].kind == Kind::Text)
                return Kind::Text;
            if (args[i].kind == Kind::Numeric)
                k = Kind::Numeric;
        }
        return k;
    };
    switch (*fn) {
    case Fn::IsNull:
        // SQLite's parser reads ISNULL as a postfix operator, so the function goes by ifnull.
        it.text = QStringLiteral("ifnull(") + joinArgs(args) + close;
        it.kind = kindOfArgs(0);
        break;
    case Fn::Coalesce:
        generic(kindOfArgs(0));
        break;
    case Fn::NullIf:
        // NULLIF returns its first argument or null, so the second one says nothing of the kind.
        generic(args.empty() ? Kind::Unknown : (args[0].kind == Kind::Literal ? Kind::Text : args[0].kind));
        break;
    case Fn::Iif:
        // The first argument is the condition; only the two results count.
        generic(kindOfArgs(1));
        break;
    case Fn::MinMax:
        generic(args.size() == 1 ? (args[0].kind == Kind::Literal ? Kind::Text : args[0].kind) : kindOfArgs(0));
        break;
    case Fn::GetDate:
        // Anything between its brackets, or a bracket never closed, would go with it: the rest of
        // a DELETE's WHERE among it. Such a text is refused, not shortened.
        if (!group.closed || args.size() != 1 || !args[0].text.trimmed().isEmpty())
            throw Error(QStringLiteral("GetDate takes no arguments: %1")
                            .arg(written + gap + QLatin1Char('(') + joinArgs(args) + close));
        it.text = QStringLiteral("getdate()");
        break;
    case Fn::Convert: {
        // Too few arguments to have both a type and a value: the call stays as written, for the
        // database to report.
        if (args.size() < 2) {
            generic(Kind::Unknown);
            break;
        }
        // Read from the nodes, since the rewriting treats `varchar(10)` as a function call.
        // `Convert(varchar(10), AdmDate, 101)` becomes `tsql_convert('varchar(10)', AdmDate,
        // 101)`.
        const QString type = typeText(group.kids, args[0].from, args[0].to);
        const QString style = args.size() > 2 ? args[2].text.trimmed() : QString();
        it.text = QStringLiteral("tsql_convert('%1', ").arg(type) + trimmedArgs(args, 1) + close;
        markConversion(it, type, style);
        break;
    }
    case Fn::Cast: {
        // The AS is looked for at the call's own level; one inside a nested bracket belongs to
        // something else. Everything behind it is the type.
        size_t as = group.kids.size();
        for (size_t i = 0; i < group.kids.size(); ++i) {
            if (isWord(group.kids[i], u"as")) {
                as = i;
                break;
            }
        }
        if (as == group.kids.size()) {
            generic(Kind::Unknown);
            break;
        }
        const QString type = typeText(group.kids, as + 1, group.kids.size());
        static const QSet<QString> native{QStringLiteral("integer"), QStringLiteral("text"), QStringLiteral("real"),
                                          QStringLiteral("blob")};
        // Compares the exact word: `Cast(x as integer)` stays, while `Cast(x as int)` goes to
        // tsql_convert().
        if (native.contains(type)) {  // already SQLite's own cast
            generic(type == u"text" ? Kind::Text : Kind::Numeric);
            break;
        }
        // The one argument made by splitArgs() still contains the AS and the type, so the
        // expression before it is processed again on its own.
        const std::vector<Item> expr = process(group.kids, 0, as);
        it.text = QStringLiteral("tsql_convert('%1', ").arg(type) + join(expr).trimmed() + close;
        markConversion(it, type, QString());
        break;
    }
    case Fn::DateDiff:
    case Fn::DateAdd:
    case Fn::DatePart: {
        if (args.size() < 2) {
            generic(Kind::Unknown);
            break;
        }
        const QString name = *fn == Fn::DateDiff  ? QStringLiteral("tsql_datediff")
                             : *fn == Fn::DateAdd ? QStringLiteral("tsql_dateadd")
                                                  : QStringLiteral("tsql_datepart");
        // `DateAdd(day, 1, ?)` becomes `tsql_dateadd('day', 1, ?1)`.
        it.text = name + QLatin1Char('(') + unitText(group.kids, args[0]) + QStringLiteral(", ") + trimmedArgs(args, 1)
                  + close;
        it.kind = *fn == Fn::DateAdd ? Kind::Unknown : Kind::Numeric;
        if (*fn == Fn::DateAdd) {
            // Marked as a conversion to datetime although the call is another one, so that
            // comparisons treat it as a date-time: `AdmDate < DateAdd(day, 1, ?)` gets the key
            // form like a Convert would.
            markConversion(it, QStringLiteral("datetime"), QString());
            it.kind = Kind::Unknown;
            it.wholeDateTime = true;
        }
        break;
    }
    case Fn::DatePartOf:
        // The name is written in lower case and keeps its argument; `Year(AdmDate)` becomes
        // `year(AdmDate)`.
        it.text = lower + QLatin1Char('(') + joinArgs(args) + close;
        it.kind = Kind::Numeric;
        break;
    case Fn::Len:
        // The server's LEN leaves trailing blanks out.
        it.text = QStringLiteral("length(rtrim(") + joinArgs(args).trimmed() + QLatin1Char(')') + close;
        it.kind = Kind::Numeric;
        break;
    case Fn::Left:
        // `Left(Name, 3)` becomes `substr(Name, 1, 3)`. With another number of arguments there is
        // no such form, and the call is left for the database to refuse.
        if (args.size() != 2) {
            generic(Kind::Text);
            break;
        }
        it.text = QStringLiteral("substr(") + args[0].text.trimmed() + QStringLiteral(", 1, ") + args[1].text.trimmed()
                  + close;
        it.kind = Kind::Text;
        break;
    case Fn::Right:
        it.text = QStringLiteral("tsql_right(") + trimmedArgs(args, 0) + close;
        it.kind = Kind::Text;
        break;
    case Fn::Ascii:
        it.text = QStringLiteral("unicode(") + joinArgs(args) + close;
        it.kind = Kind::Numeric;
        break;
    case Fn::Ceiling:
        it.text = QStringLiteral("ceil(") + joinArgs(args) + close;
        it.kind = Kind::Numeric;
        break;
    case Fn::ScopeIdentity:
        it.text = QStringLiteral("last_insert_rowid()");
        it.kind = Kind::Numeric;
        break;
    case Fn::Sum:
        // SQLite's own sum adds money in floating point: lines netting to nothing would leave 3e-14.
        it.text = QStringLiteral("tsql_sum") + gap + QLatin1Char('(') + joinArgs(args) + close;
        it.kind = Kind::Numeric;
        break;
    case Fn::TextFn:
        generic(Kind::Text);
        break;
    case Fn::NumericFn:
        generic(Kind::Numeric);
        break;
    }
    return it;
}

Item groupItem(const Node& g)
{
    // A bracketed expression hands its kind outwards: in `(a + 'x') + b` the group counts as a
    // literal, so the outer `+` joins as well. A subquery keeps an unknown kind.
    const std::vector<Item> inner = process(g.kids, 0, g.kids.size());
    Item it = operand(QLatin1Char('(') + join(inner) + (g.closed ? QStringLiteral(")") : QString()), Kind::Unknown);
    // Lets `TOP (5)` find its count.
    it.limitable = true;
    const std::vector<size_t> sig = solidIndexes(inner);
    const bool query = !sig.empty() && (isKeyword(inner[sig[0]], u"select") || isKeyword(inner[sig[0]], u"with"));
    if (!query)
        it.kind = levelKind(inner);
    return it;
}

// CASE … END is one operand; it yields a text when one of its results is a text.
Item caseItem(const std::vector<Node>& nodes, size_t caseAt, size_t endAt)
{
    // WHEN, THEN and ELSE with what stands between them are mended as one level, while the CASE
    // and END words are put back as they were written.
    const std::vector<Item> inner = process(nodes, caseAt + 1, endAt);
    Item it = operand(nodes[caseAt].tok.text + join(inner) + nodes[endAt].tok.text, Kind::Unknown);
    const std::vector<size_t> sig = solidIndexes(inner);
    bool numeric = false;
    for (size_t p = 0; p < sig.size(); ++p) {
        if (!isKeyword(inner[sig[p]], u"then") && !isKeyword(inner[sig[p]], u"else"))
            continue;
        size_t q = p + 1;
        // The result of a branch runs to the next WHEN or ELSE, or to the end of the CASE. In
        // `Case When a = 1 Then 'x' Else b End` the first result is a literal, which settles the
        // kind as a text.
        while (q < sig.size() && !isKeyword(inner[sig[q]], u"when") && !isKeyword(inner[sig[q]], u"else"))
            ++q;
        const Kind k = termKind(inner, sig, p + 1, q);
        if (k == Kind::Literal || k == Kind::Text) {
            it.kind = Kind::Text;
            return it;
        }
        numeric |= k == Kind::Numeric;
    }
    it.kind = numeric ? Kind::Numeric : Kind::Unknown;
    return it;
}

// Counts nested CASEs, beginning with the one at `caseAt`, and returns `to` when there is no END
// for it. A CASE inside brackets is in another level and is not seen.
size_t matchingEnd(const std::vector<Node>& nodes, size_t caseAt, size_t to)
{
    int depth = 0;
    for (size_t j = caseAt; j < to; ++j) {
        if (isWord(nodes[j], u"case"))
            ++depth;
        else if (isWord(nodes[j], u"end") && --depth == 0)
            return j;
    }
    return to;
}

// The pointer leads into `items`, so it must not be used after something has been added to them.
const Item* lastSolid(const std::vector<Item>& items)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (isSolid(*it))
            return &*it;
    return nullptr;
}

// A comment is a blank item too, but its text is not empty, so it stays.
void dropTrailingBlanks(std::vector<Item>& items)
{
    while (!items.empty() && items.back().type == It::Blank && items.back().text.trimmed().isEmpty())
        items.pop_back();
}

// A name, a qualified name or a call, starting at nodes[i]; returns the index after it.
size_t buildName(const std::vector<Node>& nodes, size_t i, size_t to, std::vector<Item>& items)
{
    const Node& n = nodes[i];
    const size_t k0 = nextSolid(nodes, i + 1, to);
    const bool parenNext = k0 < to && nodes[k0].group;
    if (n.tok.kind == Tok::Word) {
        const QString lower = n.tok.text.toLower();
        // Without its END the CASE falls through and becomes a plain keyword.
        if (lower == u"case") {
            const size_t e = matchingEnd(nodes, i, to);
            if (e < to) {
                items.push_back(caseItem(nodes, i, e));
                return e + 1;
            }
        }
        // An operand without a column name: as a keyword it would end the chain around it, and as
        // a name it could be taken for a column.
        if (lower == u"null") {
            items.push_back(operand(n.tok.text, Kind::Unknown));
            return i + 1;
        }
        // Settles the words that are both: `Left(x, 3)` is the function, `left join` the keyword.
        // It has to be known before the keyword test.
        const bool fn = parenNext && functions().contains(lower);
        if (!fn && keywords().contains(lower)) {
            Item kw;
            kw.type = It::Keyword;
            kw.text = n.tok.text;
            kw.word = lower;
            items.push_back(kw);
            return i + 1;
        }
    }

    QStringList parts{nameText(n)};
    QStringList bare{bareName(n)};
    size_t j = i + 1;
    // Dots must follow without blanks. `Db..tbX` gives the parts Db, an empty one and tbX; keeping
    // the empty part lets the step below see that the schema was left out.
    while (j < to && isPunct(nodes[j], u".")) {
        if (j + 1 < to && isName(nodes[j + 1])) {
            parts << nameText(nodes[j + 1]);
            bare << bareName(nodes[j + 1]);
            j += 2;
        } else if (j + 1 < to && isPunct(nodes[j + 1], u".")) {
            parts << QString();
            bare << QString();
            j += 1;
        } else if (j + 1 < to && isPunct(nodes[j + 1], u"*")) {
            // A star ends the name: nothing can follow `R.*`.
            parts << QStringLiteral("*");
            bare << QStringLiteral("*");
            j += 2;
            break;
        } else {
            break;
        }
    }
    // Db..table and Db.dbo.table name a table of an attached database; dbo.table one of the default.
    if (parts.size() >= 3 && (bare[1].isEmpty() || bare[1] == u"dbo")) {
        // `Db..tbX` and `Db.dbo.tbX` both become `Db.tbX`. `parts` and `bare` are changed
        // together, since the column and qualifier are later taken from `bare` by position.
        parts.removeAt(1);
        bare.removeAt(1);
    } else if (parts.size() == 2 && bare[0] == u"dbo") {
        parts.removeAt(0);
        bare.removeAt(0);
    }

    const size_t k = nextSolid(nodes, j, to);
    const Item* prev = lastSolid(items);
    // After INTO, TABLE and REFERENCES a bracket holds a list of columns, so the name stays a name
    // and the bracket becomes an item of its own.
    const bool tableContext = prev
                              && (isKeyword(*prev, u"into") || isKeyword(*prev, u"table")
                                  || isKeyword(*prev, u"references"));
    if (k < to && nodes[k].group && !tableContext && !isHintGroup(nodes[k])) {
        // SQLite's functions are not in a database: a database's function is called by its name.
        items.push_back(callItem(bare.last(), parts.last(), rawText(nodes, j, k), nodes[k]));
        return k + 1;
    }
    Item name = operand(parts.join(QLatin1Char('.')), Kind::Unknown);
    if (bare.last() != u"*") {
        // A table's name is kept in this field too; tablesOf() reads it from there. The qualifier
        // is just the part before the last one: "tb" for `Db.tb.col`.
        name.column = bare.last().toLower();
        if (bare.size() > 1)
            name.qualifier = bare[bare.size() - 2].toLower();
    }
    items.push_back(name);
    return j;
}

std::vector<Item> build(const std::vector<Node>& nodes, size_t from, size_t to)
{
    std::vector<Item> items;
    size_t i = from;
    while (i < to) {
        const Node& n = nodes[i];
        if (n.group) {
            const Item* prev = lastSolid(items);
            // `from tbX with (nolock) where` becomes `from tbX where`: the blanks before the
            // bracket go, then WITH, then the blanks before WITH. Since `prev` is a solid item,
            // the list is not empty when its last item is looked at.
            if (isHintGroup(n) && prev && (isKeyword(*prev, u"with") || prev->type == It::Operand)) {
                dropTrailingBlanks(items);
                if (isKeyword(items.back(), u"with")) {
                    items.pop_back();
                    dropTrailingBlanks(items);
                }
                // "tbX(nolock)where": the hint kept the names apart.
                if (i + 1 < to && !isBlank(nodes[i + 1]))
                    items.push_back(blankItem(QStringLiteral(" ")));
                ++i;
                continue;
            }
            items.push_back(groupItem(n));
            ++i;
            continue;
        }
        const Token& t = n.tok;
        switch (t.kind) {
        case Tok::Space:
        case Tok::Comment:
            items.push_back(blankItem(t.text));
            break;
        case Tok::String:
            items.push_back(operand(t.text, Kind::Literal));
            break;
        case Tok::Blob:
            items.push_back(operand(t.text, Kind::Unknown));
            break;
        case Tok::Number: {
            // The count of a TOP may be a plain number; the same holds for a placeholder below.
            Item it = operand(t.text, Kind::Numeric);
            it.limitable = true;
            items.push_back(it);
            break;
        }
        case Tok::Param: {
            Item it = operand(t.text, Kind::Param);
            it.limitable = true;
            items.push_back(it);
            break;
        }
        case Tok::Variable: {
            const QString lower = t.text.toLower();
            // These two of the server's variables have a function in SQLite that takes their
            // place; a variable of another name is written out unchanged.
            if (lower == u"@@identity")
                items.push_back(operand(QStringLiteral("last_insert_rowid()"), Kind::Numeric));
            else if (lower == u"@@rowcount")
                items.push_back(operand(QStringLiteral("changes()"), Kind::Numeric));
            else
                items.push_back(operand(t.text, Kind::Unknown));
            break;
        }
        case Tok::Punct: {
            Item it;
            // Punctuation that is neither a comma nor a semicolon, a stray closing parenthesis
            // among it, is an operator. A comparison becomes a breaker through its word, not
            // through its type.
            it.type = (t.text == u"," || t.text == u";") ? It::Sep : It::Op;
            it.text = t.text;
            it.word = t.text;
            items.push_back(it);
            break;
        }
        case Tok::Word:
        case Tok::QuotedId:
            // buildName() has already moved past what it read, so the step at the foot of the loop
            // must be skipped.
            i = buildName(nodes, i, to, items);
            continue;
        }
        ++i;
    }
    return items;
}

// The order of the passes counts. Comparisons are wrapped before TOP is moved, or a LIMIT already
// added to the last item would end up inside the brackets of a conversion. Outputs come after TOP,
// so that RETURNING stands behind LIMIT.
std::vector<Item> process(const std::vector<Node>& nodes, size_t from, size_t to)
{
    std::vector<Item> items = build(nodes, from, to);
    mendStatementWords(items);
    decideConcatenation(items);
    convertComparisons(items);
    moveTops(items);
    moveOutputs(items);
    materializeCommonTables(items);
    return items;
}

// ---- dates ----------------------------------------------------------------------------------

int monthOfName(const QString& name)
{
    // Only the first three letters are compared, so "Jul" and "July" both give 7. An unknown name
    // gives an index of -1 and so 0.
    static const QStringList months{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                    QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return int(months.indexOf(name.left(3).toLower())) + 1;  // 0: no month
}

int fullYear(const QString& digits)
{
    // The workstation's window, not the server's 2049 cut-off: the texts come from the windows.
    return db::fullYear(digits.toInt(), int(digits.size()));
}

// Reads the time groups (hour, minute, second, separator, fraction, AM/PM) from `first` on.
bool readTime(const QRegularExpressionMatch& m, int first, DateTimeValue& v, bool* outOfRange)
{
    // No time in the text is no mistake: `hasTime` stays false and the value is a date.
    if (m.captured(first).isEmpty())
        return true;
    int h = m.captured(first).toInt();
    const int mi = m.captured(first + 1).toInt();
    const int s = m.captured(first + 2).toInt();
    const QString sep = m.captured(first + 3);
    const QString frac = m.captured(first + 4);
    const QString half = m.captured(first + 5).toUpper();
    int ms = 0;
    // After a point the digits are a decimal fraction, so `.5` is 500 ms and digits beyond the
    // third are cut off. After a colon they are a count of milliseconds, so `:5` is 5 ms and
    // `:1234` is out of range.
    if (!frac.isEmpty())
        ms = sep == u"." ? frac.left(3).leftJustified(3, u'0').toInt() : frac.toInt();
    bool ok = mi < 60 && s < 60 && ms < 1000;
    if (!half.isEmpty()) {
        // With AM or PM the hour may not be above 12. 1 PM becomes 13, 12 PM stays 12 and 12 AM
        // becomes 0.
        ok = ok && h <= 12;
        if (half == u"PM" && h < 12)
            h += 12;
        else if (half == u"AM" && h == 12)
            h = 0;
    }
    ok = ok && h < 24;
    if (!ok) {
        if (outOfRange)
            *outOfRange = true;
        return false;
    }
    v.hasTime = true;
    // Milliseconds since midnight: 13:45:30.5 gives 49530 seconds and 500 ms, 49530500.
    v.msecs = ((h * 60 + mi) * 60 + s) * 1000 + ms;
    return true;
}

}  // namespace

// An empty result has two meanings, told apart by `outOfRange`: false when the text does not have
// the shape of a date, true when it does but names a day or time that does not exist. `style`
// matters only to the all-number form, where day and month could be exchanged.
std::optional<DateTimeValue> parseDateTime(const QString& text, int style, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    const QString s = text.trimmed();
    // A text longer than 64 characters is turned away before the patterns are tried.
    if (s.isEmpty() || s.size() > 64)
        return std::nullopt;
    // Shared by the patterns below and always six groups: hour, minute, second, separator,
    // fraction, AM/PM. `timeGroup` gives the number of the first of them in the pattern that
    // matched, so adding a group to a pattern means changing that number as well.
    static const QString time = QStringLiteral(
        R"((\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:([.:])(\d{1,9}))?)?\s*([AaPp][Mm])?)");
    // The `\2` asks for the same separator twice, so 2025-01/31 does not match. This is the one
    // form that accepts a T before the time.
    static const QRegularExpression ymd(QStringLiteral(R"(^(\d{4})([-/.])(\d{1,2})\2(\d{1,2})(?:(?:T|\s+))") + time
                                        + QStringLiteral(")?$"));
    static const QRegularExpression compact(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})(?:\s+)") + time
                                            + QStringLiteral(")?$"));
    static const QRegularExpression numeric(QStringLiteral(R"(^(\d{1,2})([-/.])(\d{1,2})\2(\d{4}|\d{2})(?:\s+)") + time
                                            + QStringLiteral(")?$"));
    static const QRegularExpression monthFirst(QStringLiteral(R"(^([A-Za-z]{3,9})\.?\s+(\d{1,2}),?\s+(\d{4})(?:\s+)")
                                               + time + QStringLiteral(")?$"));
    static const QRegularExpression dayFirst(QStringLiteral(R"(^(\d{1,2})\s+([A-Za-z]{3,9})\.?,?\s+(\d{4})(?:\s+)")
                                             + time + QStringLiteral(")?$"));
    static const QRegularExpression timeOnly(QStringLiteral("^") + time + QStringLiteral("$"));
    static const QSet<int> dayFirstStyles{3, 4, 5, 6, 13, 103, 104, 105, 106, 113};

    DateTimeValue v;
    int y = 0;
    int m = 0;
    int d = 0;
    int timeGroup = 0;
    QRegularExpressionMatch match;
    if ((match = ymd.match(s)).hasMatch()) {
        y = match.captured(1).toInt();
        m = match.captured(3).toInt();
        d = match.captured(4).toInt();
        v.yearFirst = true;
        timeGroup = 5;
    } else if ((match = compact.match(s)).hasMatch()) {
        y = match.captured(1).toInt();
        m = match.captured(2).toInt();
        d = match.captured(3).toInt();
        v.yearFirst = true;
        timeGroup = 4;
    } else if ((match = numeric.match(s)).hasMatch()) {
        // "03/04/2025" is 4 March under style 101 and 3 April under style 103. Year-first and
        // named-month forms do not depend on the style.
        const int a = match.captured(1).toInt();
        const int b = match.captured(3).toInt();
        const bool dayFirstStyle = dayFirstStyles.contains(style);
        m = dayFirstStyle ? b : a;
        d = dayFirstStyle ? a : b;
        y = fullYear(match.captured(4));
        timeGroup = 5;
    } else if ((match = monthFirst.match(s)).hasMatch()) {
        m = monthOfName(match.captured(1));
        d = match.captured(2).toInt();
        y = match.captured(3).toInt();
        timeGroup = 4;
        // A word that is no month means the text is no date, so `outOfRange` stays false, unlike
        // for a day that does not exist.
        if (m == 0)
            return std::nullopt;
    } else if ((match = dayFirst.match(s)).hasMatch()) {
        d = match.captured(1).toInt();
        m = monthOfName(match.captured(2));
        y = match.captured(3).toInt();
        timeGroup = 4;
        if (m == 0)
            return std::nullopt;
    } else if ((match = timeOnly.match(s)).hasMatch()) {
        // A time alone gets 1 January 1900, the day the server gives to a time converted to a
        // date-time.
        y = 1900;
        m = 1;
        d = 1;
        timeGroup = 1;
    } else {
        return std::nullopt;
    }
    // QDate does the checking of month lengths and leap years: 02/30/2025 has the right shape but
    // ends here as out of range.
    v.date = QDate(y, m, d);
    if (!v.date.isValid()) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    if (!readTime(match, timeGroup, v, outOfRange))
        return std::nullopt;
    return v;
}

// "2025-01-31" without a time, "2025-01-31 13:45:30.500" with one. A time of midnight that was
// written out is kept as such, because `hasTime` decides and not the value.
QString isoText(const DateTimeValue& value)
{
    const QString date = value.date.toString(QStringLiteral("yyyy-MM-dd"));
    if (!value.hasTime)
        return date;
    return date + QLatin1Char(' ')
           + QTime::fromMSecsSinceStartOfDay(value.msecs).toString(QStringLiteral("hh:mm:ss.zzz"));
}

// The pointer to `isDateColumn` is held only while this call runs. The text returned has its
// placeholders numbered, so the values are bound by those numbers. Refused forms and arguments
// leave as an Error.
QString rewrite(const QString& sql,
                const std::function<bool(const QString& table, const QString& column)>& isDateColumn,
                bool sqliteFormsAccepted)
{
    struct Scope {
        explicit Scope(const std::function<bool(const QString&, const QString&)>* f)
            : saved(tDateColumn)
        {
            tDateColumn = f;
        }
        // Runs on a throw as well, so a refused text does not leave the thread with a pointer to a
        // function that is gone. Putting back the saved value also lets one rewrite run within
        // another.
        ~Scope() { tDateColumn = saved; }
        const std::function<bool(const QString&, const QString&)>* saved;
    } scope(&isDateColumn);
    const std::vector<Token> tokens = tokenize(sql);
    size_t i = 0;
    const std::vector<Node> nodes = nest(tokens, i, false, nullptr);
    // Has to come before process(), which writes SQLite's own forms, such as `||` and LIMIT, into
    // the text.
    if (!sqliteFormsAccepted)
        refuseSqliteForms(nodes, sql);
    return join(process(nodes, 0, nodes.size()));
}

// Brings values to the ISO text that stored dates are compared with. A date or date-time that is
// not valid is bound as null; types other than these and text pass unchanged.
QVariant normaliseBoundValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // The milliseconds are written even when they are zero, as isoText() does, so texts from
        // both places have one form.
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))) : QVariant();
    }
    case QMetaType::QString: {
        // Only the form the windows send: anything else, a code or a name, goes as it stands.
        static const QRegularExpression sent(
            QStringLiteral(R"(^\s*\d{1,2}/\d{1,2}/\d{4}(\s+\d{1,2}:\d{2}(:\d{2}(\.\d{1,3})?)?(\s*[AaPp][Mm])?)?\s*$)"));
        const QString s = value.toString();
        // The length test spares long texts the pattern.
        if (s.size() > 40 || !sent.match(s).hasMatch())
            return value;
        // Style 101 is month first: "1/5/2025 2:30 PM" becomes "2025-01-05 14:30:00.000". A text
        // with the right shape but no such day, 13/45/2025, is bound as it stands.
        const auto parsed = parseDateTime(s, 101);
        return parsed ? QVariant(isoText(*parsed)) : value;
    }
    default:
        return value;
    }
}

namespace {

// A text whose first word is one of these is a statement and not a call of a procedure by its bare
// name. A missing word would make parseExec() try to read such a statement as a procedure and its
// arguments.
const QSet<QString>& statementWords()
{
    static const QSet<QString> set{
        QStringLiteral("select"),    QStringLiteral("insert"),   QStringLiteral("update"),
        QStringLiteral("delete"),    QStringLiteral("replace"),  QStringLiteral("with"),
        QStringLiteral("values"),    QStringLiteral("create"),   QStringLiteral("drop"),
        QStringLiteral("alter"),     QStringLiteral("attach"),   QStringLiteral("detach"),
        QStringLiteral("pragma"),    QStringLiteral("vacuum"),   QStringLiteral("analyze"),
        QStringLiteral("reindex"),   QStringLiteral("explain"),  QStringLiteral("begin"),
        QStringLiteral("commit"),    QStringLiteral("end"),      QStringLiteral("rollback"),
        QStringLiteral("savepoint"), QStringLiteral("release"),  QStringLiteral("set"),
        QStringLiteral("declare"),   QStringLiteral("if"),       QStringLiteral("while"),
        QStringLiteral("print"),     QStringLiteral("use"),      QStringLiteral("truncate"),
        QStringLiteral("merge"),     QStringLiteral("grant"),    QStringLiteral("revoke"),
        QStringLiteral("deny"),      QStringLiteral("go"),       QStringLiteral("return"),
        QStringLiteral("raiserror"), QStringLiteral("throw"),    QStringLiteral("open"),
        QStringLiteral("close"),     QStringLiteral("fetch"),    QStringLiteral("deallocate"),
        QStringLiteral("dbcc"),      QStringLiteral("backup"),   QStringLiteral("restore"),
        QStringLiteral("bulk"),      QStringLiteral("waitfor"),  QStringLiteral("checkpoint"),
        QStringLiteral("kill"),      QStringLiteral("shutdown"), QStringLiteral("reconfigure")};
    return set;
}

QString unquoteString(const QString& literal)
{
    // Needs a literal with both its quotes, which the caller checks: 'O''Brien' gives O'Brien.
    QString inner = literal.mid(1, literal.size() - 2);
    return inner.replace(QLatin1String("''"), QLatin1String("'"));
}

}  // namespace

// Recognises a text that is one procedure call and nothing else, with or without EXEC, and returns
// its name and argument values. An empty result means "not such a call" and is not an error, so a
// doubtful text has to end there and not in a guess.
std::optional<ExecCall> parseExec(const QString& sql, const QVariantList& params)
{
    const std::vector<Token> toks = tokenize(sql);
    const size_t n = toks.size();
    size_t i = 0;
    auto skip = [&] {
        while (i < n && (toks[i].kind == Tok::Space || toks[i].kind == Tok::Comment))
            ++i;
    };
    auto punct = [&](QStringView text) { return i < n && toks[i].kind == Tok::Punct && toks[i].text == text; };

    skip();
    if (i >= n)
        return std::nullopt;
    bool explicitExec = false;
    if (toks[i].kind == Tok::Word) {
        const QString w = toks[i].text.toLower();
        if (w == u"exec" || w == u"execute") {
            explicitExec = true;
            ++i;
            skip();
            // The variable that would take the return status is read past and not reported in the
            // result.
            if (i < n && toks[i].kind == Tok::Variable) {  // EXEC @status = name …
                ++i;
                skip();
                if (!punct(u"="))
                    return std::nullopt;
                ++i;
                skip();
            }
        } else if (statementWords().contains(w)) {
            return std::nullopt;
        }
    }

    ExecCall call;
    if (i >= n || (toks[i].kind != Tok::Word && toks[i].kind != Tok::QuotedId))
        return std::nullopt;
    // The name is kept as written, brackets included. In `Db..spX` the first dot has no name
    // behind it, so the loop comes round again for the second: both dots stay. A name that ends in
    // a dot is refused below.
    call.procedure = toks[i++].text;
    while (punct(u".")) {
        call.procedure += QLatin1Char('.');
        ++i;
        if (i < n && (toks[i].kind == Tok::Word || toks[i].kind == Tok::QuotedId))
            call.procedure += toks[i++].text;
    }
    if (call.procedure.endsWith(u'.'))
        return std::nullopt;

    skip();
    while (i < n && !punct(u";")) {
        // The parameter's name is dropped, so arguments must be given in the order of the
        // procedure's parameters.
        if (toks[i].kind == Tok::Variable) {  // @name = value: the arguments go by position
            ++i;
            skip();
            if (!punct(u"="))
                return std::nullopt;
            ++i;
            skip();
        }
        if (i >= n)
            return std::nullopt;
        const Token& t = toks[i];
        QVariant value;
        if (t.kind == Tok::String) {
            // An unterminated string runs to the end of the text; without this test its last
            // character would be cut off as if it were the quote.
            if (t.text.size() < 2 || !t.text.endsWith(u'\''))
                return std::nullopt;
            value = unquoteString(t.text);
        } else if (t.kind == Tok::Param) {
            // tokenize() has numbered the bare placeholders from 1, so the second `?` reads
            // params[1]. A number beyond the list gives an empty value.
            value = params.value(t.text.mid(1).toInt() - 1);
        } else if (t.kind == Tok::Number
                   || ((t.text == u"-" || t.text == u"+") && t.kind == Tok::Punct && i + 1 < n
                       && toks[i + 1].kind == Tok::Number)) {
            // A sign is a token of its own and must stand directly before the number: `-5` is read
            // as the text "-5" and then as a whole number.
            QString number = t.text;
            if (t.kind == Tok::Punct)
                number += toks[++i].text;
            bool ok = false;
            const qlonglong whole = number.toLongLong(&ok);
            // A decimal stays the text it was written as: exact, and the database reads it as a number.
            value = ok ? QVariant(whole) : QVariant(number);
        } else if (t.kind == Tok::Word
                   && (t.text.compare(u"null", Qt::CaseInsensitive) == 0
                       || t.text.compare(u"default", Qt::CaseInsensitive) == 0)) {
            // DEFAULT is passed on as null, the same as NULL.
            value = QVariant();
        } else if (t.kind == Tok::Word && explicitExec) {
            value = t.text;  // the server reads a bare word argument as a text
        } else {
            // Also reached by a bare word when there was no EXEC: `foo bar` is then not taken for
            // a call of foo.
            return std::nullopt;
        }
        ++i;
        skip();
        // OUTPUT and OUT are accepted and read past; the argument goes into the list like the
        // others.
        if (i < n && toks[i].kind == Tok::Word
            && (toks[i].text.compare(u"output", Qt::CaseInsensitive) == 0
                || toks[i].text.compare(u"out", Qt::CaseInsensitive) == 0)) {
            ++i;
            skip();
        }
        call.args.append(value);
        if (punct(u",")) {
            ++i;
            skip();
            continue;
        }
        // After a value there must be a comma, a semicolon or the end; two values side by side
        // mean that this is something else.
        if (i < n && !punct(u";"))
            return std::nullopt;
    }
    // One closing semicolon is allowed. Anything solid behind it makes the text more than a single
    // call, and the result is empty.
    if (punct(u";")) {
        ++i;
        skip();
    }
    if (i < n)
        return std::nullopt;
    return call;
}

}  // namespace db::tsql
