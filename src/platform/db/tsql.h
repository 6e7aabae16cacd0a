#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

struct sqlite3;

namespace db::tsql {

// Rewrites one T-SQL text of the system into SQLite's dialect, respecting string literals and
// comments: `Db..table` and `Db.dbo.table` -> `Db.table`; `[name]` -> `"name"`; `TOP n` -> `LIMIT n`;
// `IsNull(` -> `ifnull(`; `GetDate()`; `Convert(type, expr[, style])` and `Cast(expr as type)`;
// `DateDiff(unit, a, b)`, `DateAdd(unit, n, d)`; `+` between texts -> `||`; `N'…'` -> `'…'`;
// `WITH (NOLOCK)` dropped. Each `?` placeholder becomes `?N`, numbered in the order of the
// original text, so that moving a clause never changes which value binds where.
// Also: `Len(x)` -> `length(rtrim(x))`, `Left(s, n)` -> `substr(s, 1, n)`, `Right(` -> `tsql_right(`,
// `DatePart(` -> `tsql_datepart(`, `Db.dbo.fn(` -> `fn(` (SQLite's functions have no database),
// DELETE without FROM and INSERT without INTO get the word, `DEFAULT GetDate()` gets parentheses.
// The other side of a comparison with a converted date-time (or with a text made in a date style)
// is converted alike, as the server's implicit conversion does: bound "mm/dd/yyyy" texts arrive
// as ISO text (normaliseBoundValue), so `Convert(varchar(10), d, 101) = ?` compares like with like.
// Texts already in SQLite's form come out unchanged apart from the `?` numbering. EXEC texts are
// not rewritten: parseExec takes them. A text the rewriter cannot carry over whole (a `GetDate(`
// with arguments or never closed) raises db::Error rather than losing part of it.
// A date column compared with a converted date-time (`AdmDate < DateAdd(day, 1, Convert(datetime,
// ?, 101))`, `AdmDate BETWEEN … AND …`) is compared as stored against the moment's key
// (tsql_datekey) rather than converted, so that its index reads the range: `isDateColumn(table,
// column)` (lower case) says which columns hold only dates, `table` the one the column's qualifier
// names in the statement, or empty when the statement does not say (then of every table that has
// it); without it every such column is converted.
// A form that only SQLite knows (ifnull, ||, SQLite's date functions, LIMIT, RETURNING, a
// numbered placeholder, …) raises db::Error naming the form and the server's own, since the
// program's texts go to the hospital's server as they stand; with `sqliteFormsAccepted` (a tool's
// own texts) such forms pass unchanged.
QString rewrite(const QString& sql,
                const std::function<bool(const QString& table, const QString& column)>& isDateColumn = {},
                bool sqliteFormsAccepted = false);

// Registers on `db` the SQL functions the rewritten texts call: getdate, tsql_convert,
// tsql_datediff, tsql_dateadd, tsql_datepart, tsql_datekey, year, month, day, tsql_right, charindex, space,
// replicate, str and isnumeric, with the server's results and error texts.
void registerFunctions(sqlite3* db);

// A date text as the system sends it ("mm/dd/yyyy", "m/d/yyyy", with " hh:mm[:ss[.ff]]" and an
// optional AM/PM) becomes ISO text ("yyyy-mm-dd[ hh:mm:ss[.fff]]"); any other value is returned
// unchanged.
QVariant normaliseBoundValue(const QVariant& value);

// "EXEC name arg, arg, …" (or EXECUTE): the procedure and its arguments, the literals as values
// and each `?` taken from `params` in order. No value when the text is not a procedure call.
// `@name =` prefixes are ignored (arguments go by position); a trailing `;` is allowed; a text that
// starts with a procedure's name ("Billing..sp_X ?, ?") is a call too. Whole-number literals are
// qlonglong, decimals stay the text they were written as, NULL is a null QVariant.
struct ExecCall {
    QString procedure;
    QVariantList args;
};
std::optional<ExecCall> parseExec(const QString& sql, const QVariantList& params);

// One date-time as the server reads a text. Year first: "yyyy-mm-dd[ hh:mm[:ss[.fff]]]" (also with
// "T", "/" or "." between the parts) and "yyyymmdd"; "mm/dd/yyyy" (also "-" or "." and two-digit
// years; day first under the day-first convert styles 3, 4, 5, 6, 13, 103, 104, 105, 106, 113);
// "mon dd yyyy" and "dd mon yyyy"; a time alone (on 1 Jan 1900). Times may end in AM or PM.
struct DateTimeValue {
    QDate date;
    int msecs = 0;           // since midnight
    bool hasTime = false;    // the text carried a time of day
    bool yearFirst = false;  // written year first, as stored dates are
};
// No value when the text is no date; `outOfRange` (optional) then tells whether it had a date's
// shape with impossible parts ("13/45/2024"), which the server reports differently.
std::optional<DateTimeValue> parseDateTime(const QString& text, int style = -1, bool* outOfRange = nullptr);
// "yyyy-mm-dd hh:mm:ss.zzz", or "yyyy-mm-dd" when the value carries no time.
QString isoText(const DateTimeValue& value);

// The family of a server type name as Convert and Cast write it ("varchar(10)", "decimal(18,2)").
enum class TypeFamily { Text, Integer, Float, Decimal, Money, Bit, DateTime, Date, Time, Unknown };
TypeFamily typeFamily(const QString& typeName);

}  // namespace db::tsql
