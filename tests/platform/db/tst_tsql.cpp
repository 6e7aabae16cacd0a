/*
 * Tests the T-SQL layer of the embedded database: the rewriting of a server text into SQLite's
 * dialect, the refusal of forms that only SQLite speaks, the SQL functions that stand for the
 * server's, the conversion of bound values and the reading of procedure calls. Some tests compare
 * the rewritten text itself; others run it on an in-memory database, so that the rewriter, the
 * functions and the binding are checked together. The table-driven tests are pairs, a _data
 * function that fills the rows and a test that runs once for each. No database outlives the row
 * that made it.
 */
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <sqlite3.h>

#include "platform/db/error.h"
#include "platform/db/tsql.h"
#include "testregistry.h"

namespace {

// The names a text may put before a table. SQLite resolves the first part of a two-part name as an
// attached database, so a text naming one that is missing here fails with "no such table". Eight
// stay within the ten that SQLite attaches by default; a longer list has to keep to that limit.
const char* const kDatabases[] = {"Billing", "Patient_Data", "Build_File", "Password",
                                  "Prepaid", "Radiology",    "Station",    "Accounting"};

// Dates stored with and without a time around one month's edges, with the dates' index.
const QString kPeriodEdgeRows = QStringLiteral(
    "create table Billing.tbPeriodEdge(id text, d datetime);"
    "create index Billing.ix_tbPeriodEdge_d on tbPeriodEdge(d);"
    "insert into Billing.tbPeriodEdge values ('a', '2024-12-31 23:59:59.997'), ('b', '2025-01-01'),"
    " ('c', '2025-01-01 00:00:00'), ('d', '2025-01-31'), ('e', '2025-01-31 00:00:00.000'),"
    " ('f', '2025-01-31 23:59:59'), ('g', '2025-01-31 23:59:59.997'), ('h', '2025-02-01'),"
    " ('i', '2025-02-01 00:00:00'), ('j', '2025-02-01 00:00:00.000');");

// Handed to the rewriter to say which columns hold dates. The names are compared exactly and in
// lower case although the texts write tbPeriodEdge, and the table is asked for by its own name
// although the conditions use the alias E; the index checks further down hold only if the rewriter
// passes them in that form.
bool periodEdgeDate(const QString& table, const QString& column)
{
    return table == u"tbperiodedge" && column == u"d";  // "d" alone could be another table's text
}

// An in-memory connection with the system's databases attached and the server's functions.
class MemoryDatabase {
public:
    // Each ATTACH of ':memory:' makes a separate empty database, so two objects share no tables.
    // Functions belong to the connection and not to one database, which is why registering them
    // once serves the attached databases too.
    MemoryDatabase()
    {
        sqlite3_open(":memory:", &m_db);
        // Has to come before a rewritten text is prepared: SQLite looks function names up while
        // compiling, and getdate() or tsql_convert() would otherwise end in "no such function".
        db::tsql::registerFunctions(m_db);
        for (const char* name : kDatabases)
            exec(QStringLiteral("ATTACH ':memory:' AS %1").arg(QLatin1String(name)));
    }
    // sqlite3_close refuses to close a connection that still has open statements, so the methods
    // below finalize theirs before they return; a new method that prepares a statement has to do
    // the same.
    ~MemoryDatabase() { sqlite3_close(m_db); }
    // The object owns its handle. A copy would hold the same pointer, and the second destructor
    // would close a connection that is already gone.
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;

    // Native SQLite statements; the error text, or empty.
    QString exec(const QString& sql)
    {
        // Stays null unless SQLite reports an error, in which case SQLite allocates the text and
        // the caller has to give it back with sqlite3_free. One call runs several statements
        // separated by semicolons, which the setup texts of the tests rely on, and it stops at the
        // first that fails.
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return {};
        const QString error = QString::fromUtf8(message);
        sqlite3_free(message);
        return error;
    }

    // Compiles the text without running it, which is enough for SQLite to check the syntax and
    // look up tables, columns and functions. No tail is asked for, so the check covers the first
    // statement of the text.
    QString prepareError(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        // A failed prepare leaves stmt null, and finalizing null does nothing, so the message read
        // on the next line is still the one from the prepare.
        sqlite3_finalize(stmt);
        return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    }

    // Prepares `sql`, making each table and column it names as the errors reveal them, the way
    // the stand-in schema will hold them; the first error of another kind, or empty.
    QString prepareWithStandInTables(const QString& sql)
    {
        // The three patterns follow the wording of SQLite's messages. "no such table: Billing.tbX"
        // gives the database and the table apart, "no such column: P.Package" gives Package
        // without its alias, and the third is what an INSERT with a column list raises. Were the
        // wording different, the text would fall through to the last branch and its error be
        // returned.
        static const QRegularExpression noTable(QStringLiteral(R"(^no such table: (?:(\w+)\.)?(\w+)$)"));
        static const QRegularExpression noColumn(QStringLiteral(R"(^no such column: (?:\w+\.)?(\w+)$)"));
        static const QRegularExpression noNamedColumn(
            QStringLiteral(R"(^table (?:\w+\.)?(\w+) has no column named (\w+)$)"));
        QStringList tables;
        QString error;
        // SQLite reports one missing name at a time, so each round repairs one and compiles again.
        // A text with one table and two columns unknown takes four rounds: the table, the first
        // column, the second column, and the compile that succeeds. The limit ends the loop when a
        // repair does not take and the same error keeps coming back.
        for (int attempt = 0; attempt < 40; ++attempt) {
            error = prepareError(sql);
            if (error.isEmpty())
                return error;
            if (const auto m = noTable.match(error); m.hasMatch()) {
                const QString table = (m.captured(1).isEmpty() ? QString() : m.captured(1) + u'.') + m.captured(2);
                exec(QStringLiteral("CREATE TABLE %1 (stand_in)").arg(table));
                tables << table;
            } else if (const auto c = noColumn.match(error); c.hasMatch()) {
                for (const QString& table : tables)
                    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"%2\"").arg(table, c.captured(1)));
            } else if (const auto t = noNamedColumn.match(error); t.hasMatch()) {
                for (const QString& table : tables)
                    if (table.section(u'.', -1).compare(t.captured(1), Qt::CaseInsensitive) == 0)
                        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"%2\"").arg(table, t.captured(2)));
            } else {
                // A syntax error or a missing function cannot be cured with a table or a column,
                // so it goes back to the caller, who decides whether it is acceptable.
                return error;
            }
        }
        return error;
    }

    // Runs one statement with `params` bound as the embedded backend binds them; the first
    // column of each row as text ("<null>" for Null).
    QStringList rows(const QString& sql, const QVariantList& params, QString* error)
    {
        // The error is written only on failure and is never cleared here, so a caller passes an
        // empty string and may check it once after several calls. Rows read before a failing step
        // stay in the result.
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        // SQLite compiles one statement and points this at whatever follows it. Blanks may follow;
        // more text is reported as an error, since those statements would otherwise be dropped in
        // silence and the test would pass on half of its text.
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &stmt, &tail) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return out;
        }
        if (!QByteArray(tail).trimmed().isEmpty()) {
            sqlite3_finalize(stmt);
            *error = QStringLiteral("more than one statement");
            return out;
        }
        // SQLite numbers parameters from 1 and the list starts at 0. The count is the highest
        // number in use, so ?1 written twice is bound once. A value missing from the list comes
        // back from value() as an invalid QVariant and is bound as Null.
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            // Turns a date typed as 01/31/2024 into 2024-01-31 before it is bound, so the tests
            // see the text a stored date is compared with.
            const QVariant v = db::tsql::normaliseBoundValue(params.value(i - 1));
            // The type of the value decides SQLite's storage class, and that matters because the
            // integer 5 and the text '5' do not compare equal unless a column's affinity converts
            // one of them. In the text branch SQLITE_TRANSIENT makes SQLite copy the bytes, as the
            // temporary QByteArray is gone once the call returns.
            if (v.isNull() || !v.isValid())
                sqlite3_bind_null(stmt, i);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(stmt, i, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(stmt, i, v.toDouble());
            else
                sqlite3_bind_text(stmt, i, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        int rc = SQLITE_OK;
        // The loop ends on SQLITE_DONE as well as on an error; rc keeps which of the two it was
        // for the check after it.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // The pointer is null for an SQL Null and is valid only until the next step, so the
            // text is copied into the list at once. Numbers arrive in SQLite's own writing, which
            // the expected values follow: an integer as 333, a real as 0.0 or 10.5.
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out << (value ? QString::fromUtf8(value) : QStringLiteral("<null>"));
        }
        // The message is read before the statement is finalized, while it still belongs to the
        // failed step.
        if (rc != SQLITE_DONE)
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return out;
    }

    // SQLite's plan of one statement, its steps joined.
    QString plan(const QString& sql)
    {
        // Nothing is bound, because the statement is explained and not run. A text that does not
        // compile gives an empty plan, so a caller that looks for an index in it fails. Column 3
        // of EXPLAIN QUERY PLAN is the readable description of a step.
        sqlite3_stmt* stmt = nullptr;
        QStringList steps;
        if (sqlite3_prepare_v2(m_db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &stmt, nullptr)
            == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        return steps.join(QStringLiteral("; "));
    }

private:
    // Opened by the constructor, used by the methods of this object, closed by the destructor.
    sqlite3* m_db = nullptr;
};

// A text of the system as it reaches the database: the value that follows a closing quote is a
// bound placeholder, and what the caller appends after it (a closing parenthesis, the second
// bound of a BETWEEN) is put back.
QString completeText(QString t)
{
    // The leading quote closes a value that the earlier text opened, so it is dropped and a small
    // select with a placeholder put in its place: "' and b = 1" becomes "select 1 where 1 = ? and
    // b = 1".
    if (t.startsWith(u'\''))  // the continuation of a statement begun by another text
        t = QStringLiteral("select 1 where 1 = ?") + t.mid(1);
    // Matches a text that breaks off after a comparison, with or without blanks behind it; a text
    // ending in <= or >= is covered by its last character.
    static const QRegularExpression openOperator(QStringLiteral(R"((=|<>|<|>)\s*$)"));
    // A closing quote here is the start of a value the caller would append, so "where a = '"
    // becomes "where a = ?". It is taken off before the quotes are counted below, where it would
    // make the rest look like an open literal.
    if (t.endsWith(u'\'')) {
        t.chop(1);
        t += u'?';
    } else if (openOperator.match(t).hasMatch()) {
        t += u'?';
    }
    // Has to run after the placeholder has been added, since it looks for that ? at the end:
    // "where d between '" first becomes "where d between ?" and then "where d between ? and ?".
    static const QRegularExpression openBetween(QStringLiteral(R"(\bbetween\s+\?$)"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (openBetween.match(t).hasMatch())
        t += QStringLiteral(" and ?");
    // Counts the parentheses left open outside literals. A doubled quote inside a literal flips
    // inString twice and so changes nothing.
    int depth = 0;
    bool inString = false;
    for (const QChar c : std::as_const(t)) {
        if (c == u'\'')
            inString = !inString;
        else if (!inString && c == u'(')
            ++depth;
        else if (!inString && c == u')')
            --depth;
    }
    // "values (?, isnull(?" leaves a depth of 2 and gets "))". With more closing than opening
    // parentheses the depth is negative, and max() keeps the count at 0, so nothing is appended.
    return t + QString(std::max(depth, 0), u')');
}

// Returns an empty list when the resource cannot be opened; the caller turns that into a failing
// row. The Text flag matters on files with \r\n ends: a \r left on the line would hide its closing
// quote.
QStringList loadSystemTexts()
{
    QFile file(QStringLiteral(":/tsql/sqltexts.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList texts;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Takes only lines wholly enclosed in double quotes and strips that outer pair; quotes
        // further in stay as they are. The size check keeps a line of one lone quote from counting
        // as its own opening and closing.
        if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"'))
            texts << line.mid(1, line.size() - 2);
    }
    return texts;
}

}  // namespace

// QTest finds the private slots through the meta-object and runs those without the _data ending.
// QFETCH and QTEST look a column up by name, so renaming a column in a _data function means
// renaming it in its test too. The name of a row is what a failure prints, so keep the names
// distinct.
class TsqlRewriterTest : public QObject {
    Q_OBJECT
private slots:
    // Each row holds a server text and the exact SQLite text expected for it. Blanks, letter case
    // and comments count, so a change in spacing of the rewriter shows up here even when the
    // meaning is the same.
    void rewrite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        // names
        QTest::newRow("Db..table") << "select top 1 * From Patient_Data..tbPatientGuarantor"
                                   << "select * From Patient_Data.tbPatientGuarantor LIMIT 1";
        // Brackets become double quotes, and the doubled bracket inside [a]]b] stands for one,
        // giving "a]b". The owner dbo is dropped, since an SQLite name has a database and a table
        // but no owner between them.
        QTest::newRow("Db.dbo.table, brackets") << "select [Order], [a]]b] from [Billing].[dbo].[tbX] x"
                                                << "select \"Order\", \"a]b\" from \"Billing\".\"tbX\" x";
        QTest::newRow("dbo.table") << "select * from dbo.tbX join [dbo].[tbY] on 1 = 1"
                                   << "select * from tbX join \"tbY\" on 1 = 1";
        // SQLite matches database names without regard to case, so the spelling of the text can
        // stay.
        QTest::newRow("database case kept") << "select * from BILLING..tbBillChargeSlip"
                                            << "select * from BILLING.tbBillChargeSlip";
        QTest::newRow("qualified column") << "select Billing.dbo.tbX.col from Billing..tbX"
                                          << "select Billing.tbX.col from Billing.tbX";
        // An SQLite function belongs to the connection, so both parts before the name go. A table
        // keeps its database, as the rows above show.
        QTest::newRow("database function") << "Select billing.dbo.fn_CheckIfSeniorCitizen(?) as SeniorCitizen"
                                           << "Select fn_CheckIfSeniorCitizen(?1) as SeniorCitizen";
        // A qualified name followed by a parenthesis looks like the function call of the row
        // above. After INTO it is a table with its columns and must keep its database.
        QTest::newRow("insert column list is no call")
            << "Insert into Billing..tbOrvaRemittanceLog(Transdate, DocNum) values(GetDate(), ? )"
            << "Insert into Billing.tbOrvaRemittanceLog(Transdate, DocNum) values(getdate(), ?1 )";

        // TOP
        QTest::newRow("top (n), order by kept first") << "Select TOP (5) a from t order by a desc"
                                                      << "Select a from t order by a desc LIMIT (5)";
        // DISTINCT stays at the front; only TOP and its number move to the end as LIMIT.
        QTest::newRow("distinct top") << "SELECT DISTINCT TOP 3 a FROM t WHERE b = ?"
                                      << "SELECT DISTINCT a FROM t WHERE b = ?1 LIMIT 3";
        // The limit belongs to the inner select, so it goes before that select's closing
        // parenthesis and after its ORDER BY. Behind the parenthesis it would cut the outer rows
        // instead.
        QTest::newRow("top of a subquery") << "select * from t where a in (select top 1 b from u order by c)"
                                           << "select * from t where a in (select b from u order by c LIMIT 1)";
        // In SQLite a LIMIT may stand only at the end of a whole UNION and then cuts the union's
        // result. The member with TOP is therefore wrapped in a select of its own, which keeps the
        // limit to its rows.
        QTest::newRow("top in a union member")
            << "select top 1 a from x where a = ? union all select b from y where b = ?"
            << "SELECT * FROM (select a from x where a = ?1 LIMIT 1) union all select b from y where b = ?2";
        // The numbers follow the order of the ? in the original text, the order in which the
        // caller passes the values. TOP's placeholder moves behind the one of the WHERE but stays
        // ?1; two plain ? would swap their values.
        QTest::newRow("top placeholder keeps its number") << "select top (?) a from t where b = ?"
                                                          << "select a from t where b = ?2 LIMIT (?1)";
        // The limit goes in front of the comment, as anything added on the comment's own line
        // would become part of it.
        QTest::newRow("top before a trailing comment") << "select top 1 a from t -- newest\n"
                                                       << "select a from t LIMIT 1 -- newest\n";
        // TOP counts as a row limit only with a count behind it; here FROM follows, so it is a
        // column.
        QTest::newRow("column named top") << "select top from t"
                                          << "select top from t";

        // functions
        QTest::newRow("getdate") << "Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo"
                                 << "Select *, getdate() as CurDate From Patient_Data.tbHospitalInfo";
        // SQLite knows ISNULL only as an operator after a value, not as a function of two
        // arguments; ifnull() is its counterpart.
        QTest::newRow("isnull")
            << "Select IsNull( SeniorCitizenID, '' ) as X From Patient_Data..tbMaster Where HospNum = ?"
            << "Select ifnull( SeniorCitizenID, '' ) as X From Patient_Data.tbMaster Where HospNum = ?1";
        // A function in SQLite takes values and not a type name, so the type travels as a text in
        // the first argument, in lower case. The value and the style follow in their order.
        QTest::newRow("convert with style") << "Select Convert( Varchar(10), RunDate, 101) as ReportDate from t"
                                            << "Select tsql_convert('varchar(10)', RunDate, 101) as ReportDate from t";
        // The inner conversion is rewritten inside the argument of the outer one, and the Replace
        // with its empty literals between them passes untouched.
        QTest::newRow("convert nested")
            << "Select Convert(VarChar(10),Max( Convert(Float,Replace(doctorid,'','')) ) + 1) from t"
            << "Select tsql_convert('varchar(10)', Max( tsql_convert('float', Replace(doctorid,'','')) ) + 1) from t";
        // CAST goes to the same function as CONVERT, without a style. The row also shows three
        // rules working in one text: the cast, the ISNULL inside it and the TOP that moves to the
        // end.
        QTest::newRow("cast")
            << "Select top 1 cast(isnull(OBShareNum,0) as varchar) as OBShare from Billing..tbOrvaLastNumber"
            << "Select tsql_convert('varchar', ifnull(OBShareNum,0)) as OBShare from Billing.tbOrvaLastNumber LIMIT 1";
        // The blank within the type is taken out, so the function sees one spelling,
        // 'decimal(18,2)', however the text was written.
        QTest::newRow("cast to decimal") << "select cast(x as decimal(18, 2)) from t"
                                         << "select tsql_convert('decimal(18,2)', x) from t";
        // These two casts are left to SQLite itself, whereas the casts to varchar and decimal
        // above go through tsql_convert.
        QTest::newRow("sqlite cast kept") << "select cast(x as integer), cast(y as text) from t"
                                          << "select cast(x as integer), cast(y as text) from t";
        // The unit is a bare word on the server. It is put in quotes here because SQLite would
        // read dd or month as a column name.
        QTest::newRow("datediff, dateadd, datepart")
            << "select DateDiff(dd, AdmDate, GetDate()), DATEADD(Month, -1, ?), DatePart(dw, d) from t"
            << "select tsql_datediff('dd', AdmDate, getdate()), tsql_dateadd('month', -1, ?1), tsql_datepart('dw', d) "
               "from t";
        QTest::newRow("month year day") << "select Month(x), Year(x), Day(x) from t"
                                        << "select month(x), year(x), day(x) from t";
        // Len leaves trailing blanks out on the server, hence the rtrim inside length(). Left
        // becomes a substr from position 1 and Right a registered function, as both words also
        // name joins; the other three keep their names.
        QTest::newRow("text functions")
            << "select Len(x), Left(x, 3), Right(x, 2), CharIndex('-', x), Substring(x, 2, 3), Upper(x) from t"
            << "select length(rtrim(x)), substr(x, 1, 3), tsql_right(x, 2), CharIndex('-', x), Substring(x, 2, 3), "
               "Upper(x) from t";
        // LEFT is a function only with a parenthesis behind it.
        QTest::newRow("left join is no function") << "select a from t left join u on t.id = u.id"
                                                  << "select a from t left join u on t.id = u.id";
        // Both ways of asking for the last identity become the same SQLite call.
        QTest::newRow("identity") << "select @@IDENTITY, SCOPE_IDENTITY()"
                                  << "select last_insert_rowid(), last_insert_rowid()";

        // concatenation
        QTest::newRow("names joined") << "select isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + "
                                         "isnull(middlename,'') as doctorname from t"
                                      << "select ifnull(lastname,'') || ', ' || ifnull(firstname,'')  || ' ' || "
                                         "ifnull(middlename,'') as doctorname from t";
        // The server writes + for adding and for joining texts, while SQLite joins with ||. The
        // rewriter changes a + only where the operands show that they are text; Max() and a number
        // do not.
        QTest::newRow("number stays a sum") << "Select Max(logsequence) + 1  as LogSequence from t"
                                            << "Select Max(logsequence) + 1  as LogSequence from t";
        // The result of ISNULL is judged by its arguments: a number as the replacement leaves the
        // + a sum, where the empty literal in the names above made it text.
        QTest::newRow("isnull of a number stays a sum") << "SELECT ( ISNULL(LastRVNum, 0 ) + 1 ) as RVNum FROM t"
                                                        << "SELECT ( ifnull(LastRVNum, 0 ) + 1 ) as RVNum FROM t";
        // Nothing in the text tells the type of the two columns, so the + is left alone.
        QTest::newRow("columns alone stay a sum") << "select a + b from t"
                                                  << "select a + b from t";
        // One text literal decides for the whole chain, also for the + before it: a + b alone
        // would stay a sum.
        QTest::newRow("literal makes the whole chain text") << "select a + b + 'c' from t"
                                                            << "select a || b || 'c' from t";
        QTest::newRow("two conversions to text")
            << "select convert(varchar(10), x) + convert(varchar(5), y) from t"
            << "select tsql_convert('varchar(10)', x) || tsql_convert('varchar(5)', y) from t";
        // One conversion beside a column of unknown type is not enough; the row above needed text
        // on both sides.
        QTest::newRow("conversion and a column stay a sum") << "select convert(varchar, x) + y from t"
                                                            << "select tsql_convert('varchar', x) + y from t";
        // Beside a number the literal does not make the chain text. The server adds here too: the
        // functions test expects 6 from '5' + 1.
        QTest::newRow("text literal and a number stay a sum") << "select '5' + 1"
                                                              << "select '5' + 1";
        // The literal makes the bound value a text to join. The AND of the BETWEEN ends the chain,
        // so only the second bound is joined.
        QTest::newRow("placeholder and literal") << "where d between ? and ? + ' 23:59:59'"
                                                 << "where d between ?1 and ?2 || ' 23:59:59'";
        // A CASE counts as text when its branches yield text, so the + in front of it joins.
        QTest::newRow("case yielding text") << "select 'x' + case when a = 1 then 'y' else 'z' end from t"
                                            << "select 'x' || case when a = 1 then 'y' else 'z' end from t";
        // The text inside the parentheses also decides for the + outside them, although c alone
        // would tell nothing.
        QTest::newRow("parenthesised text") << "select ('a' + b) + c from t"
                                            << "select ('a' || b) || c from t";

        // comparisons with a converted value
        QTest::newRow("styled text compared with a placeholder")
            << "where convert(varchar(10),ReportDate,101) =  ?"
            << "where tsql_convert('varchar(10)', ReportDate, 101) =  tsql_convert('varchar(10)', ?1, 101)";
        // Both bounds are converted to the type of the left side, so that dates are compared with
        // dates. The style 105 belongs to the column and is not repeated for them, unlike in the
        // row above, where the style decides how the text looks. The joined time goes inside the
        // conversion, as it is part of the second bound.
        QTest::newRow("date-time between")
            << "where convert(datetime, dcrdate, 105) between ? and ? + ' 23:59:59'"
            << "where tsql_convert('datetime', dcrdate, 105) between tsql_convert('datetime', ?1) and "
               "tsql_convert('datetime', ?2 || ' 23:59:59')";
        // A side that is already converted is not wrapped a second time.
        QTest::newRow("both sides converted")
            << "where convert(varchar(7), ReportDate, 120) = convert(varchar(7), ?, 120)"
            << "where tsql_convert('varchar(7)', ReportDate, 120) = tsql_convert('varchar(7)', ?1, 120)";
        // The conversion reaches a placeholder on either side of the operator and ends at the AND;
        // x = 1 is not touched.
        QTest::newRow("placeholder on the left")
            << "where ? <= cast(d as datetime) and x = 1"
            << "where tsql_convert('datetime', ?1) <= tsql_convert('datetime', d) and x = 1";

        // statements
        QTest::newRow("delete without from") << "Delete Billing..tbPackage_Transaction Where IDNum = ?"
                                             << "Delete FROM Billing.tbPackage_Transaction Where IDNum = ?1";
        // SQLite requires INTO, which the server lets a text leave out.
        QTest::newRow("insert without into") << "insert Billing..t values(1)"
                                             << "insert into Billing.t values(1)";
        // The statements are treated one by one, so the limit lands at the end of its own select.
        // The numbering of the placeholders runs on through both: the second statement starts at
        // ?2.
        QTest::newRow("statements each") << "update Billing..t set a = ?; select top 1 b from Billing..t where c = ?"
                                         << "update Billing.t set a = ?1; select b from Billing.t where c = ?2 LIMIT 1";
        // SQLite has no locking hints, so both spellings are removed.
        QTest::newRow("with (nolock), bare (nolock)")
            << "select a from t WITH (NOLOCK) join u (nolock) on 1 = 1 where b = 1"
            << "select a from t join u on 1 = 1 where b = 1";
        // The parenthesis was the only thing between the two words. A blank has to replace the
        // hint, or tbXwhere would be read as one name.
        QTest::newRow("hint without blanks keeps the names apart") << "select a from tbX(nolock)where b = ?"
                                                                   << "select a from tbX where b = ?1";
        // Taking the hint out must not disturb the numbering of the placeholders on either side of
        // it.
        QTest::newRow("hint beside placeholders") << "select ? from t with(nolock)where a = ? and b = ?"
                                                  << "select ?1 from t where a = ?2 and b = ?3";
        // SQLite accepts a function call as a default only in parentheses of its own.
        QTest::newRow("default getdate") << "create table t (d datetime default GetDate())"
                                         << "create table t (d datetime default (getdate()))";

        // what must stay as it is
        QTest::newRow("literals untouched") << "select N'it''s [x] Db..t + 1 ?', 'top 1' from t where a = ?"
                                            << "select 'it''s [x] Db..t + 1 ?', 'top 1' from t where a = ?1";
        // Placeholders inside comments get no number, so the one in the WHERE is ?1. Numbering
        // them would shift the values of those that follow.
        QTest::newRow("comments untouched") << "select a /* ? isnull( */ from t -- top 1 [x] ?\nwhere b = ?"
                                            << "select a /* ? isnull( */ from t -- top 1 [x] ?\nwhere b = ?1";
        QTest::newRow("placeholders numbered in order") << "select ?, ?, ? from t where a = ?"
                                                        << "select ?1, ?2, ?3 from t where a = ?4";

        // what the server has and SQLite says otherwise
        QTest::newRow("counter drawn with its output")
            << "UPDATE Billing..tbOrvaLastNumber SET OBShareNum = IsNull(OBShareNum, 0) + 1 OUTPUT inserted.OBShareNum"
            << "UPDATE Billing.tbOrvaLastNumber SET OBShareNum = ifnull(OBShareNum, 0) + 1 RETURNING OBShareNum";
        // OUTPUT stands before the WHERE on the server and RETURNING at the end in SQLite, so the
        // whole list moves. The prefix "inserted." is dropped and the alias N kept.
        QTest::newRow("output before where")
            << "update t set n = n + 1 output inserted.n as N, inserted.m where k = ?"
            << "update t set n = n + 1 where k = ?1 RETURNING n as N, m";
        // Without the word SQLite may fold a common table into the places that use it and work it
        // out again for each. MATERIALIZED makes it compute the rows once, B also when C reads
        // from it.
        QTest::newRow("common tables worked out once")
            << "with B as (select a from t), C as (select a from B) select * from C"
            << "with B as materialized (select a from t), C as materialized (select a from B) select * from C";
        // date, datetime and time(0) are type names in these places. They must not be mistaken for
        // SQLite's functions date() and datetime(), which the next test expects to be refused.
        QTest::newRow("type names are no date functions")
            << "select convert(datetime, a), cast(b as date), convert(time(0), c), convert(date, d) from t"
            << "select tsql_convert('datetime', a), tsql_convert('date', b), tsql_convert('time(0)', c), "
               "tsql_convert('date', d) from t";
        // With a parenthesis or a literal left open the text comes back unchanged, and the
        // database reports the mistake when it prepares it.
        QTest::newRow("unbalanced text left for the database") << "select (a from 'x"
                                                               << "select (a from 'x";
    }
    void rewrite()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(db::tsql::rewrite(sql), expected);
    }

    // What only SQLite speaks is refused, naming the form, since the same text goes to the
    // hospital's server on the other backend; a tool's own connection may still write it.
    void sqliteFormsRefused_data()
    {
        // The second column is a part the message has to contain, so that a reader learns which
        // form was meant. Functions are named as the text spells them: IfNull( in the text gives
        // "IfNull()" in the message.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("named");
        QTest::newRow("ifnull") << "UPDATE Billing..tbX SET a = 1 WHERE ifnull(ORNumber, '') = ''" << "ifnull()";
        QTest::newRow("IfNull any case") << "select IfNull(a, '') from t" << "IfNull()";
        QTest::newRow("||") << "select a || b from t" << "||";
        QTest::newRow("substr") << "select substr(a, 1, 2) from t" << "substr()";
        QTest::newRow("length") << "select length(a) from t" << "length()";
        QTest::newRow("instr") << "select instr(a, 'x') from t" << "instr()";
        QTest::newRow("printf") << "select printf('%08d', n) from t" << "printf()";
        QTest::newRow("strftime") << "select strftime('%m', d) from t" << "strftime()";
        QTest::newRow("date()") << "select * from t where date(d) = date('now')" << "date()";
        QTest::newRow("datetime()") << "select datetime(d, '+1 day') from t" << "datetime()";
        QTest::newRow("julianday") << "select julianday(a) - julianday(b) from t" << "julianday()";
        QTest::newRow("group_concat") << "select group_concat(a) from t" << "group_concat()";
        QTest::newRow("total") << "select total(a) from t" << "total()";
        // max() with one argument is an aggregate that the server has as well. With two or more it
        // is SQLite's own function, so the number of arguments decides.
        QTest::newRow("scalar max") << "select max(a, b) from t" << "max() of several values";
        QTest::newRow("limit") << "select a from t order by a limit 5" << "LIMIT";
        QTest::newRow("returning") << "update t set n = n + 1 returning n" << "RETURNING";
        QTest::newRow("upsert") << "insert into t (a) values (?) on conflict(a) do nothing" << "ON CONFLICT";
        QTest::newRow("insert or replace") << "insert or replace into t values (?)" << "INSERT OR";
        // Here ISNULL is an operator behind a column. The function IsNull(a, 0) passes in the next
        // test.
        QTest::newRow("postfix isnull") << "select a from t where d isnull" << "ISNULL";
        // IS NULL and IS NOT NULL pass; IS between two values is SQLite's way to compare with
        // Nulls in mind.
        QTest::newRow("is between values") << "select a from t where d is ?" << "IS between two values";
        // Numbered placeholders are what the rewriter produces. In a text handed to it they are
        // refused, except in the mode for a tool's own connection.
        QTest::newRow("numbered placeholder") << "select a from t where b = ?1" << "?1";
        QTest::newRow("materialized") << "with B as materialized (select 1) select * from B" << "MATERIALIZED";
        QTest::newRow("temp database") << "select * from temp.tbX" << "temp.";
        QTest::newRow("catalog") << "select name from sqlite_master" << "sqlite_master";
        QTest::newRow("create if not exists") << "create table if not exists t (a int)" << "IF NOT EXISTS";
        // The check has to look inside subqueries, where a form is as foreign to the server as at
        // the top.
        QTest::newRow("inside a subquery") << "select a from t where b in (select ifnull(c, 0) from u)" << "ifnull()";
    }
    void sqliteFormsRefused()
    {
        QFETCH(QString, sql);
        QFETCH(QString, named);
        // The rewriter must throw. If it returns, QFAIL records the text it made, which shows what
        // slipped through, and leaves the test.
        try {
            const QString rewritten = db::tsql::rewrite(sql);
            QFAIL(qPrintable(QStringLiteral("rewritten as ") + rewritten));
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().startsWith(QStringLiteral("Not T-SQL: ")), qPrintable(e.Description()));
            QVERIFY2(e.Description().contains(named), qPrintable(e.Description()));
        }
        // The third argument switches the refusal off, and the same text has to go through. A
        // throw from either call fails the test; that the two results agree shows that the answer
        // does not change from one call to the next.
        QCOMPARE(db::tsql::rewrite(sql, {}, true), db::tsql::rewrite(sql, {}, true));
        QVERIFY(!db::tsql::rewrite(sql, {}, true).isEmpty());
    }

    // The server's own forms of the same things pass, and so do names and literals that only
    // look like SQLite's.
    void tsqlFormsPass_data()
    {
        // Each row is a near miss of a form refused above: the same word or sign in a place where
        // the server accepts it.
        QTest::addColumn<QString>("sql");
        QTest::newRow("is null, is not null") << "select a from t where b is null and c is not null";
        QTest::newRow("isnull function") << "select IsNull(a, 0) from t";
        // The forms stand in a literal, a block comment and a line comment, so a check that
        // searched the plain text would refuse them.
        QTest::newRow("literals and comments") << "select 'a || b ifnull( limit', a /* substr( */ from t -- || ?1";
        // The name carries its database and owner, which marks it as one of the server's own
        // functions.
        QTest::newRow("qualified function") << "select Billing.dbo.fn_date(a) from t";
        // Length and Total are refused as functions; without a parenthesis behind them they are
        // columns.
        QTest::newRow("column called Length") << "select Length, Total from t";
        QTest::newRow("top and substring") << "select top 1 Substring(a, 1, 2), Len(a), CharIndex('x', a) from t";
        // IF NOT EXISTS is refused inside a CREATE TABLE. At the start of a statement, with a
        // select in parentheses, it is the server's control flow.
        QTest::newRow("if not exists as control flow")
            << "if not exists (select 1 from t where a = ?) insert into t (a) values (?)";
    }
    void tsqlFormsPass()
    {
        QFETCH(QString, sql);
        // Looks only at whether the text is accepted and yields something; the exact result is the
        // business of the rewrite test.
        QVERIFY(!db::tsql::rewrite(sql).isEmpty());
    }

    // The server takes no aggregate whose argument holds a subquery or another aggregate, which
    // SQLite sums without a word; the same subquery elsewhere in the select, or an aggregate inside
    // a windowed aggregate, it takes.
    void aggregateArguments_data()
    {
        // The rows with a message come first, those that must pass after them with an empty second
        // column. The message names the outer aggregate as the text writes it, hence Sum() in one
        // row and SUM() in another.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refused");  // what the message names; empty: the text passes
        QTest::newRow("sub-select in Sum")
            << "select Sum(f.Amount * (select g.Rate from tbG g where g.Code = f.Code)) from tbF f"
            << "Sum() of a subquery";
        // The subquery sits inside an IsNull inside a CASE: the search covers the whole argument
        // and not just its first level. It is reported as a subquery although it contains an
        // aggregate itself.
        QTest::newRow("sub-select deep in a Case in Sum")
            << "select SUM(case when f.Kind = 1 then IsNull((select max(g.Rate) from tbG g), 0) else 0 end) from tbF f"
            << "SUM() of a subquery";
        QTest::newRow("exists in a Case in Sum")
            << "select Sum(case when exists (select 1 from tbG g where g.Code = f.Code) then f.Amount else 0 end) "
               "from tbF f"
            << "Sum() of a subquery";
        QTest::newRow("in a sub-select, in Count")
            << "select Count(case when f.Code in (select Code from tbG) then 1 end) from tbF f"
            << "Count() of a subquery";
        // A subquery may begin with WITH instead of SELECT and still counts.
        QTest::newRow("common table expression in Avg")
            << "select Avg((with G as (select 1 as n) select n from G)) from tbF" << "Avg() of a subquery";
        QTest::newRow("aggregate in Max")
            << "select Max(Sum(Amount)) from tbF group by Code" << "Max() of an aggregate";
        QTest::newRow("aggregate in a Case in Min")
            << "select Min(case when Count(*) > 1 then 1 else 0 end) from tbF" << "Min() of an aggregate";
        // The window belongs to the inner Count, while the Sum around it is a plain aggregate, so
        // the text is refused. Turned round, as in the row with Sum(Sum(Amount)) over (), it
        // passes.
        QTest::newRow("windowed aggregate in Sum")
            << "select Sum(Count(*) over ()) from tbF" << "Sum() of an aggregate";
        // A window lifts the ban on an aggregate in the argument but not the one on a subquery.
        QTest::newRow("sub-select in a windowed Sum")
            << "select Sum((select 1)) over (partition by Code) from tbF" << "Sum() of a subquery";
        // The inner Sum gives one total for each Code and the outer one adds these totals over the
        // window, an order of work the server accepts.
        QTest::newRow("aggregate in a windowed Sum") << "select Code, Sum(Sum(Amount)) over () from tbF group by Code"
                                                     << QString();
        QTest::newRow("windowed Sum of a column")
            << "select Sum(Amount) over (partition by Code order by Id) from tbF" << QString();
        QTest::newRow("Count(*) and Count(distinct)") << "select Count(*), Count(distinct Code) from tbF" << QString();
        QTest::newRow("sub-select beside the aggregate")
            << "select Sum(Amount), (select max(Rate) from tbG) from tbF" << QString();
        // None of the three subqueries lies within the parentheses of an aggregate, so their being
        // in the same statement does no harm.
        QTest::newRow("sub-select in from, where and having")
            << "select Sum(d.Amount) from (select Amount, Code from tbF) d "
               "where d.Code in (select Code from tbG) group by d.Code having Sum(d.Amount) > (select 0)"
            << QString();
        QTest::newRow("aggregate inside a sub-select of where")
            << "select Code from tbF where Amount > (select Avg(Amount) from tbF)" << QString();
        // The parentheses of the function call hold a column and no select, and a qualified
        // function is not taken for an aggregate.
        QTest::newRow("server function in Sum") << "select Sum(Billing.dbo.fn_Rate(Code) * Amount) from tbF"
                                                << QString();
        // Count without a parenthesis is a column of tbF, not an aggregate inside Sum.
        QTest::newRow("column called Count in Sum") << "select Sum(f.Count) from tbF f" << QString();
    }
    void aggregateArguments()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refused);
        // An empty message marks a text that has to pass; the return keeps it away from the part
        // that expects an exception.
        if (refused.isEmpty()) {
            QVERIFY(!db::tsql::rewrite(sql).isEmpty());
            return;
        }
        try {
            const QString rewritten = db::tsql::rewrite(sql);
            QFAIL(qPrintable(QStringLiteral("rewritten as ") + rewritten));
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().startsWith(QStringLiteral("Not T-SQL: ") + refused), qPrintable(e.Description()));
            // Besides naming the form, the message has to carry the number of the server's error.
            QVERIFY2(e.Description().contains(QStringLiteral("error 130")), qPrintable(e.Description()));
        }
        // A tool's own connection still sums what SQLite sums.
        QVERIFY(!db::tsql::rewrite(sql, {}, true).isEmpty());
    }

    void systemTexts_data()
    {
        QTest::addColumn<QString>("text");
        const QStringList texts = loadSystemTexts();
        // With no text loaded there would be no row to fail. The one added here carries an empty
        // text, which the first check of the test rejects, so a missing resource shows up as a
        // failure.
        if (texts.isEmpty())
            QTest::newRow("texts missing") << QString();
        // The running number keeps row names apart when two texts share their first 70 characters.
        int line = 0;
        for (const QString& text : texts)
            QTest::newRow(QStringLiteral("%1 %2").arg(++line, 2).arg(text.left(70)).toUtf8().constData()) << text;
    }
    // Every plain text of the system, rewritten, prepares against the attached databases; the
    // tables and columns are made as the database asks for them, so a text whose functions or
    // syntax SQLite cannot take fails here.
    void systemTexts()
    {
        QFETCH(QString, text);
        QVERIFY2(!text.isEmpty(), "the texts resource is empty or missing");
        // The texts are stored as pieces that a caller would go on to complete, so they are first
        // made into whole statements with placeholders for the values.
        const QString sql = completeText(text);
        // Procedure calls are not rewritten but taken apart by parseExec, so they are checked here
        // and leave the test before the part that prepares a statement.
        if (sql.startsWith(QLatin1String("exec "), Qt::CaseInsensitive)) {
            const auto call = db::tsql::parseExec(sql, {QStringLiteral("1001")});
            QVERIFY2(call, qPrintable(sql));
            QVERIFY(!call->procedure.isEmpty());
            // Expects one argument for each ? of the completed text. This holds while the calls
            // among the texts pass placeholders and no literal arguments.
            QCOMPARE(call->args.size(), int(sql.count(u'?')));
            return;
        }
        // parseExec also accepts a procedure named without EXEC, so a plain statement has to be
        // shown not to look like one.
        QVERIFY2(!db::tsql::parseExec(sql, {}), qPrintable(sql + " was taken for a procedure call"));
        const QString rewritten = db::tsql::rewrite(sql);
        MemoryDatabase database;
        const QString error = database.prepareWithStandInTables(rewritten);
        // The server's own functions (fn_…) come with the stand-in database; a text completed
        // here may give fewer values than its table has columns.
        static const QRegularExpression accepted(QStringLiteral(
            R"(^no such function: fn|values for \d+ columns|has \d+ columns but \d+ values were supplied)"));
        // The message prints the rewritten text above SQLite's error, since the row's name shows
        // only the start of the original.
        QVERIFY2(error.isEmpty() || accepted.match(error).hasMatch(),
                 qPrintable(rewritten + QStringLiteral("\n    ") + error));
    }

    void functions_data()
    {
        // The expressions are in the server's dialect, and the expected values are the text SQLite
        // returns for the result. A real therefore shows its decimal point and a Null reads
        // <null>.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // Carries its own quotes, so it can be joined straight into an expression as a literal.
        const QString stamp = QStringLiteral("'2024-03-07 14:05:09.123'");
        QTest::newRow("style 101") << "convert(varchar(10), " + stamp + ", 101)"
                                   << "03/07/2024";
        QTest::newRow("style 101, a stored date") << "convert(varchar(10), '2024-03-07', 101)"
                                                  << "03/07/2024";
        QTest::newRow("style 101, to the second") << "convert(varchar(10), '2024-12-31 23:59:59', 101)"
                                                  << "12/31/2024";
        // The date is written in full as 03/07/2024 and then cut to five characters.
        QTest::newRow("style 101, shortened") << "convert(varchar(5), '2024-03-07', 101)"
                                              << "03/07";
        // 30 February does not exist, so the text is no date, and the style has nothing to work
        // on. It comes back as it was instead of raising an error.
        QTest::newRow("style 101, no such day") << "convert(varchar(10), '2024-02-30', 101)"
                                                << "2024-02-30";
        // Hour 24 makes this no date-time, so it is treated as plain text and cut to 12
        // characters: ten for the date, the blank and the 2.
        QTest::newRow("style 101, no such hour") << "convert(varchar(12), '2024-03-07 24:00:00', 101)"
                                                 << "2024-03-07 2";
        QTest::newRow("style 103") << "convert(varchar(10), " + stamp + ", 103)"
                                   << "07/03/2024";
        QTest::newRow("style 105") << "convert(varchar(10), " + stamp + ", 105)"
                                   << "07-03-2024";
        QTest::newRow("style 108") << "convert(varchar(8), " + stamp + ", 108)"
                                   << "14:05:09";
        QTest::newRow("style 110") << "convert(varchar(10), " + stamp + ", 110)"
                                   << "03-07-2024";
        QTest::newRow("style 111") << "convert(varchar(10), " + stamp + ", 111)"
                                   << "2024/03/07";
        QTest::newRow("style 112") << "convert(varchar(8), " + stamp + ", 112)"
                                   << "20240307";
        QTest::newRow("style 120") << "convert(varchar(19), " + stamp + ", 120)"
                                   << "2024-03-07 14:05:09";
        QTest::newRow("style 121") << "convert(varchar(23), " + stamp + ", 121)"
                                   << "2024-03-07 14:05:09.123";
        QTest::newRow("style 23") << "convert(varchar(10), " + stamp + ", 23)"
                                  << "2024-03-07";
        // Style 100 pads the day and the hour with a blank to two places, which is where the
        // double blanks come from, and leaves the seconds out.
        QTest::newRow("style 100") << "convert(varchar(20), " + stamp + ", 100)"
                                   << "Mar  7 2024  2:05PM";
        // Without a style a date-time is written in the form of style 100. Compare the date
        // without a time further down, which stays as stored.
        QTest::newRow("date-time without style") << "convert(varchar, '2024-03-07 09:05:00.000')"
                                                 << "Mar  7 2024  9:05AM";
        // Noon is 12 PM on a twelve-hour clock; taking 12 off the hour without a special case
        // would print 0:00PM.
        QTest::newRow("noon without style") << "convert(varchar, '2024-12-25 12:00:00')"
                                            << "Dec 25 2024 12:00PM";
        QTest::newRow("date without style stays ISO") << "convert(varchar(30), '2024-03-07')"
                                                      << "2024-03-07";
        // Style 120 begins with the year, so cutting it to seven characters leaves year and month,
        // the form the month comparisons use.
        QTest::newRow("year and month") << "convert(varchar(7), '2024-03-07', 120)"
                                        << "2024-03";
        QTest::newRow("style ignored for text") << "convert(varchar(10), 'not a date', 101)"
                                                << "not a date";
        QTest::newRow("cast number to varchar") << "cast(isnull(null, 0) as varchar)"
                                                << "0";
        QTest::newRow("varchar truncates") << "convert(varchar(3), 'abcdef')"
                                           << "abc";
        // char fills up to its length where varchar does not; the bar at the end makes the three
        // blanks visible.
        QTest::newRow("char pads") << "convert(char(5), 'ab') + '|'"
                                   << "ab   |";
        // 12.50 reaches the function as the number 12.5, so the zero written in the text is gone.
        QTest::newRow("real to varchar") << "convert(varchar(10), 12.50)"
                                         << "12.5";
        QTest::newRow("int from text") << "convert(int, '42')"
                                       << "42";
        QTest::newRow("int from padded text") << "convert(int, ' -7 ')"
                                              << "-7";
        QTest::newRow("int truncates") << "convert(int, 12.9)"
                                       << "12";
        // Dropping the decimals moves a negative number towards zero: -12 and not -13, as rounding
        // down would give.
        QTest::newRow("int truncates toward zero") << "convert(int, -12.9)"
                                                   << "-12";
        // An empty text counts as 0, while letters or a decimal point in the text raise an error,
        // as functionErrors checks.
        QTest::newRow("int from empty text") << "convert(int, '')"
                                             << "0";
        QTest::newRow("int of null") << "convert(int, null)"
                                     << "<null>";
        // The converted values are 9 and 10, so the maximum is 10 and the result 11, an integer
        // without a decimal point.
        QTest::newRow("max of converted numbers")
            << "(select Max(Convert(Int, v)) + 1 from (select '0009' as v union all select '0010'))"
            << "11";
        // The result stays a real even when it is whole, hence 3.0.
        QTest::newRow("float") << "convert(float, '1.5') * 2"
                               << "3.0";
        QTest::newRow("money with grouping") << "convert(money, '1,500.25')"
                                             << "1500.25";
        // The nearest binary number to 2.675 lies slightly below it, so rounding that number as it
        // stands would give 2.67. The decimal digits have to be rounded instead.
        QTest::newRow("decimal rounds half away") << "convert(decimal(18,2), 2.675)"
                                                  << "2.68";
        // Half away from zero means that a negative value grows in size: -10.005 becomes -10.01.
        QTest::newRow("negative decimal text") << "convert(decimal(18,2), '-10.005')"
                                               << "-10.01";
        // With no scale given the type keeps no decimals, and 1.5 is rounded to 2 rather than cut
        // to 1.
        QTest::newRow("decimal without scale") << "cast(1.5 as decimal)"
                                               << "2";
        QTest::newRow("bit from text") << "convert(bit, 'true')"
                                       << "1";
        // A number other than 0 becomes 1, whatever its size.
        QTest::newRow("bit from number") << "convert(bit, 5)"
                                         << "1";
        // A datetime comes out with a time to the millisecond even if the text had none. Stored
        // dates may lack the time, a difference the period tests below depend on.
        QTest::newRow("datetime from mm/dd/yyyy") << "convert(datetime, '03/07/2024')"
                                                  << "2024-03-07 00:00:00.000";
        QTest::newRow("datetime with PM") << "convert(datetime, '3/7/2024 2:05 PM')"
                                          << "2024-03-07 14:05:00.000";
        // The .99 is a fraction of a second and so 990 milliseconds, not 99.
        QTest::newRow("end of the day") << "convert(datetime, '03/07/2024 23:59:59.99')"
                                        << "2024-03-07 23:59:59.990";
        // Style 105 reads the day first: 07-03-2024 is 7 March. Read month first it would be 3
        // July.
        QTest::newRow("datetime style 105") << "convert(datetime, '07-03-2024', 105)"
                                            << "2024-03-07 00:00:00.000";
        QTest::newRow("datetime style 103") << "convert(datetime, '07/03/2024', 103)"
                                            << "2024-03-07 00:00:00.000";
        // A text that begins with a four-digit year is read as ISO even under a style that puts
        // the day first, so a stored column can be converted with the style meant for typed dates.
        QTest::newRow("stored ISO under style 105") << "convert(datetime, '2024-03-07 14:05:09', 105)"
                                                    << "2024-03-07 14:05:09.000";
        QTest::newRow("datetime from yyyymmdd") << "convert(datetime, '20240307')"
                                                << "2024-03-07 00:00:00.000";
        QTest::newRow("datetime from style 100 text") << "convert(datetime, 'Mar  7 2024  2:05PM')"
                                                      << "2024-03-07 14:05:00.000";
        QTest::newRow("date") << "convert(date, '03/07/2024 10:00')"
                              << "2024-03-07";
        // 40 seconds are past the half minute, so the time goes up to 14:06, and the seconds are
        // then zero.
        QTest::newRow("smalldatetime rounds to the minute") << "convert(smalldatetime, '2024-03-07 14:05:40')"
                                                            << "2024-03-07 14:06:00.000";
        // The empty text is a date on the server, its day zero, and not Null.
        QTest::newRow("datetime from empty text") << "convert(datetime, '')"
                                                  << "1900-01-01 00:00:00.000";

        // The difference counts the boundaries passed and not the time elapsed: two hours over
        // midnight make one day.
        QTest::newRow("datediff day crosses midnight") << "datediff(day, '2024-01-31 23:00', '2024-02-01 01:00')"
                                                       << "1";
        QTest::newRow("datediff backwards") << "datediff(dd, '2024-02-01 01:00', '2024-01-31 23:00')"
                                            << "-1";
        QTest::newRow("datediff month crossing") << "datediff(month, '2024-01-31', '2024-02-01')"
                                                 << "1";
        QTest::newRow("datediff months of mm/dd/yyyy") << "datediff(mm, '01/01/2024', '12/31/2024')"
                                                       << "11";
        QTest::newRow("datediff year crossing") << "datediff(year, '2023-12-31 23:59', '2024-01-01 00:00')"
                                                << "1";
        // 365 days lie between the two dates, yet no turn of the year, so the result is 0.
        QTest::newRow("datediff within a year") << "datediff(yy, '2024-01-01', '2024-12-31')"
                                                << "0";
        QTest::newRow("datediff quarter") << "datediff(quarter, '2024-03-31', '2024-04-01')"
                                          << "1";
        // A week begins on Sunday. 6 January 2024 is a Saturday, so the next day is already one
        // week on, while the next row runs from a Sunday to the Saturday after it and gives 0.
        QTest::newRow("datediff week to Sunday") << "datediff(week, '2024-01-06', '2024-01-07')"
                                                 << "1";
        QTest::newRow("datediff week from Sunday") << "datediff(wk, '2024-01-07', '2024-01-13')"
                                                   << "0";
        // One minute apart, but the hour changes from 10 to 11.
        QTest::newRow("datediff hour") << "datediff(hour, '2024-01-01 10:59', '2024-01-01 11:00')"
                                       << "1";
        QTest::newRow("datediff minute") << "datediff(mi, '2024-01-01 10:00:59', '2024-01-01 10:01:00')"
                                         << "1";
        // A date key is the shortest text for a moment: midnight loses its time. As text
        // '2025-02-01' sorts before '2025-02-01 00:00:00', so a bound in this form stands in front
        // of every longer way to write the same moment.
        QTest::newRow("date key of midnight") << "tsql_datekey('2025-02-01 00:00:00.000')"
                                              << "2025-02-01";
        // A whole minute drops its seconds for the same reason; the typed form is turned into ISO
        // on the way.
        QTest::newRow("date key of a whole minute") << "tsql_datekey('01/31/2025 10:30:00')"
                                                    << "2025-01-31 10:30";
        // With 1 as the second argument the key lies one millisecond later. From 23:59:59.999 that
        // is midnight of the next day, which is shortened to the bare date.
        QTest::newRow("date key after the day's last moment") << "tsql_datekey('2025-01-31 23:59:59.999', 1)"
                                                              << "2025-02-01";
        // The added millisecond gives .001, and a key that is not on a whole minute is written in
        // full.
        QTest::newRow("date key after a whole second") << "tsql_datekey('2025-01-31 23:59:59', 1)"
                                                       << "2025-01-31 23:59:59.001";
        QTest::newRow("datediff leap day") << "datediff(day, '02/28/2024', '03/01/2024')"
                                           << "2";
        QTest::newRow("datediff of null") << "datediff(day, null, '2024-01-01')"
                                          << "<null>";
        QTest::newRow("datediff over a stored leap day") << "datediff(day, '2024-02-28', '2024-03-01')"
                                                         << "2";
        QTest::newRow("datediff month end to month end") << "datediff(month, '2024-01-31', '2024-02-29')"
                                                         << "1";
        // One millisecond apart and still a day, since midnight lies between them.
        QTest::newRow("datediff to midnight") << "datediff(day, '2023-12-31 23:59:59.999', '2024-01-01 00:00:00.000')"
                                              << "1";
        // The two stored forms differ, one with a blank and one with a T between date and time,
        // neither with seconds; both have to be understood.
        QTest::newRow("datediff hour, stored to the minute") << "datediff(hh, '2024-03-01 23:59', '2024-03-02T00:00')"
                                                             << "1";
        // From .250 to the next full second are 750 milliseconds.
        QTest::newRow("datediff ms of stored times") << "datediff(ms, '2024-01-01T10:00:00.250', '2024-01-01 10:00:01')"
                                                     << "750";
        // Calls the registered function by its own name. The rewriter would lower the case of a
        // bare unit, so this shows that the function copes with blanks and capitals by itself.
        QTest::newRow("datediff unit padded, in capitals") << "tsql_datediff(' YEAR ', '2023-12-31', '2024-01-01')"
                                                           << "1";
        // The result is a number, so the minute 05 reads 5.
        QTest::newRow("datepart of a stored time") << "tsql_datepart('MI', '2024-03-07 14:05:09.120')"
                                                   << "5";
        QTest::newRow("year of a stored leap day at midnight") << "year('2024-02-29 00:00:00.000')"
                                                               << "2024";

        // January has 31 days and February 2024 has 29, so the day is pulled back to the last one
        // of the month instead of running over into March. A date given without a time also comes
        // back without one.
        QTest::newRow("dateadd month end") << "dateadd(month, 1, '2024-01-31')"
                                           << "2024-02-29";
        // A typed date yields a full datetime with a zero time, whereas the stored form in the row
        // above keeps its shape.
        QTest::newRow("dateadd month of mm/dd/yyyy") << "dateadd(mm, 1, '01/31/2023')"
                                                     << "2023-02-28 00:00:00.000";
        QTest::newRow("dateadd year from leap day") << "dateadd(yy, 1, '2024-02-29')"
                                                    << "2025-02-28";
        // The day before 1 March 2024 is the leap day; the time of day is kept and written to the
        // millisecond.
        QTest::newRow("dateadd day back") << "dateadd(day, -1, '2024-03-01 10:00:00')"
                                          << "2024-02-29 10:00:00.000";
        // Hours added to a bare date give it a time: 25 hours are one day and one hour.
        QTest::newRow("dateadd hours over midnight") << "dateadd(hh, 25, '2024-01-01')"
                                                     << "2024-01-02 01:00:00.000";
        // A quarter is three months. 30 November would become 30 February, so the day is pulled
        // back to the 28th.
        QTest::newRow("dateadd quarter") << "dateadd(qq, 1, '2024-11-30')"
                                         << "2025-02-28";
        QTest::newRow("dateadd weeks") << "dateadd(wk, 2, '2024-12-25')"
                                       << "2025-01-08";
        QTest::newRow("dateadd of null") << "dateadd(day, 1, null)"
                                         << "<null>";

        QTest::newRow("month of mm/dd/yyyy") << "month('03/07/2024')"
                                             << "3";
        QTest::newRow("year of m/d/yyyy") << "year('3/7/2024')"
                                          << "2024";
        QTest::newRow("day of ISO") << "day('2024-03-07 10:00')"
                                    << "7";
        QTest::newRow("month of null") << "month(null)"
                                       << "<null>";
        // Sunday is day 1 of the week, in line with the weeks that begin on Sunday in the datediff
        // rows.
        QTest::newRow("weekday Sunday") << "datepart(dw, '2024-01-07')"
                                        << "1";
        QTest::newRow("hour") << "datepart(hh, '2024-01-07 15:30')"
                              << "15";

        QTest::newRow("len leaves trailing blanks out") << "len('ab  ')"
                                                        << "2";
        QTest::newRow("len of null") << "len(null)"
                                     << "<null>";
        QTest::newRow("left") << "left('abcdef', 3)"
                              << "abc";
        QTest::newRow("right") << "right('abcdef', 2)"
                               << "ef";
        // Zero characters are an empty text and not Null, which would read <null> here.
        QTest::newRow("right of zero") << "right('abcdef', 0)"
                                       << "";
        QTest::newRow("charindex ignores case") << "charindex('C', 'abcd')"
                                                << "3";
        QTest::newRow("charindex absent") << "charindex('x', 'abcd')"
                                          << "0";
        // The search starts at the third character and passes over the b in second place. The
        // position found is still counted from the start of the text, so 5 and not 3.
        QTest::newRow("charindex from a start") << "charindex('b', 'abcabc', 3)"
                                                << "5";
        QTest::newRow("substring") << "substring('abcdef', 2, 3)"
                                   << "bcd";
        QTest::newRow("space") << "space(3) + '|'"
                               << "   |";
        // Without further arguments the number is rounded to a whole one and set to the right in
        // ten places: eight blanks and 13.
        QTest::newRow("str rounds half away") << "str(12.5)"
                                              << "        13";
        QTest::newRow("str with decimals") << "str(3.14159, 6, 2)"
                                           << "  3.14";
        // Six digits do not fit into three places. The field is filled with asterisks, so a cut
        // number cannot be taken for the real one.
        QTest::newRow("str too long") << "str(123456, 3)"
                                      << "***";
        QTest::newRow("replicate") << "replicate('ab', 3)"
                                   << "ababab";
        QTest::newRow("isnumeric grouped") << "isnumeric('1,000.50')"
                                           << "1";
        QTest::newRow("isnumeric letters") << "isnumeric('12a')"
                                           << "0";

        QTest::newRow("literals joined") << "'a' + 'b'"
                                         << "ab";
        QTest::newRow("isnull joined") << "isnull(null, 'x') + 'y'"
                                       << "xy";
        QTest::newRow("numbers added") << "1 + 1"
                                       << "2";
        // One side is a number, so the text is converted and added: 6 and not 51.
        QTest::newRow("numeric text added") << "'5' + 1"
                                            << "6";
        QTest::newRow("conversions joined") << "convert(varchar(10), 12) + convert(varchar(5), 'x')"
                                            << "12x";
        // The value changes from run to run, so the row checks its length: 23 characters for a
        // date and a time to the millisecond.
        QTest::newRow("getdate is ISO") << "len(convert(varchar(23), getdate(), 121))"
                                        << "23";
    }
    void functions()
    {
        QFETCH(QString, expression);
        MemoryDatabase database;
        QString error;
        // Goes through the rewriter first, so a row checks the server's spelling of a function
        // together with the SQLite function that answers it.
        const QString sql = db::tsql::rewrite(QStringLiteral("select ") + expression);
        const QStringList rows = database.rows(sql, {}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(sql + QStringLiteral(": ") + error));
        QCOMPARE(rows.size(), 1);
        // QTEST compares with the column of that name for the current row; SQLite's text is
        // checked as it is.
        QTEST(rows.first(), "expected");
    }

    // Sums of money come out as the server's money columns sum them: exactly, in ten-thousandths.
    // Amounts in a column of the schema's MONEY type (numeric affinity: 330.00 is stored as 330).
    void sums_data()
    {
        // The amounts are inserted in the order written and numbered from 1 by the integer primary
        // key, so Id stands for the place of a line in the list.
        QTest::addColumn<QString>("amounts");  // the rows of tbF, in Id order
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");  // "<error>" and its text when the sum refuses

        // 330.30 and 75.65 make 405.95, so the three lines cancel out. The expected 0.0 is an
        // exact zero and a real, since the lines are reals.
        const QString zero = QStringLiteral("(330.30), (75.65), (-405.95)");
        QTest::newRow("lines netting to zero") << zero << "select Sum(Amount) from tbF" << QStringList{"0.0"};
        // The printed 0.0 could hide a tiny rest, as SQLite prints a limited number of digits; the
        // comparison with 0 would not.
        QTest::newRow("netting to zero compares equal to 0")
            << zero << "select case when Sum(Amount) = 0 then 'zero' else 'not zero' end from tbF"
            << QStringList{"zero"};
        // The odd Ids hold the three lines that cancel out, the even ones 12.5 and 1, which make
        // 13.5. Only the even group may come out, and its Id % 2 is 0. A rest left by rounding
        // would let the other group through.
        QTest::newRow("netting to zero, left out by a having")
            << "(330.30), (12.5), (75.65), (1), (-405.95)"
            << "select Id % 2 from tbF group by Id % 2 having Sum(Amount) <> 0" << QStringList{"0"};
        // The column's affinity stores 330.00 as the integer 330, so the three lines are integers
        // and the sum prints without a decimal point.
        QTest::newRow("integers stay an integer") << "(1), (2), (330.00)"
                                                  << "select Sum(Amount) from tbF" << QStringList{"333"};
        QTest::newRow("Null only") << "(null), (null)"
                                   << "select Sum(Amount) from tbF" << QStringList{"<null>"};
        // A sum over no rows is Null, as it is over Nulls alone; tsql_total, tested below, gives
        // 0.0 instead.
        QTest::newRow("no rows") << zero << "select Sum(Amount) from tbF where Id > 9" << QStringList{"<null>"};
        // A Null among the lines is passed over and does not make the whole sum Null.
        QTest::newRow("Nulls among the lines") << zero + ", (null)"
                                               << "select Sum(Amount) from tbF" << QStringList{"0.0"};
        // Rounding the thirds to four decimals would give 0.9999.
        QTest::newRow("a true float keeps its float sum") << "(1.0 / 3), (1.0 / 3), (1.0 / 3)"
                                                          << "select Sum(Amount) from tbF" << QStringList{"1.0"};
        // One line that is no exact ten-thousandth turns the whole sum into a floating-point one:
        // 0.1 + 2 + 0.333... is printed with 15 digits.
        QTest::newRow("money beside a float") << "(0.10), (2), (1.0 / 3)"
                                              << "select Sum(Amount) from tbF" << QStringList{"2.43333333333333"};
        // The affinity turns '12.50' into 12.5 on storing, while 'abc' stays a text and adds
        // nothing: 12.5 + 0 - 2 = 10.5.
        QTest::newRow("a number's text counts, another text is 0")
            << "('12.50'), ('abc'), (-2)"
            << "select Sum(Amount) from tbF" << QStringList{"10.5"};
        // The second 330.30 is left out and the other lines cancel; with it the sum would be
        // 330.3.
        QTest::newRow("distinct") << "(330.30), (330.30), (75.65), (-405.95)"
                                  << "select Sum(distinct Amount) from tbF" << QStringList{"0.0"};
        // Each row shows the sum so far: 330.3, then 405.95, then exactly 0.0, then 5.0. The
        // result has to be readable after each line and the adding still go on.
        QTest::newRow("running sum, all rows") << zero + ", (5)"
                                               << "select Sum(Amount) over (order by Id) from tbF order by Id"
                                               << QStringList{"330.3", "405.95", "0.0", "5.0"};
        // Each frame keeps three lines: the rows leaving it are taken off again.
        QTest::newRow("running sum, rows leaving the frame")
            << "(0.10), (0.20), (-0.30), (0.70), (-0.40), (-0.30)"
            << "select Sum(Amount) over (order by Id rows between 2 preceding and current row) from tbF order by Id"
            << QStringList{"0.1", "0.3", "0.0", "0.6", "0.0", "0.0"};
        // The odd Ids give 330.3 and then 330.3 - 405.95 = -75.65, the even ones 75.65 and then
        // 75.65 + 5 = 80.65. The outer ORDER BY mixes the two partitions again, which is the order
        // of the expected list.
        QTest::newRow("running sum by partition")
            << zero + ", (5)"
            << "select Sum(Amount) over (partition by Id % 2 order by Id rows between 1 preceding and current row) "
               "from tbF order by Id"
            << QStringList{"330.3", "75.65", "-75.65", "80.65"};
        // In floating point the first two lines leave 0.00999450..., the sum -5.5e-06.
        QTest::newRow("large amounts net to zero") << "(123456789012.34), (0.01), (-123456789012.34), (-0.01)"
                                                   << "select Sum(Amount) from tbF" << QStringList{"0.0"};
        // The largest int64 less 1, less the largest, plus the largest less 1 leaves the largest
        // less 2, which ends in 805. A real has too few digits to hold this, so integers must be
        // summed as integers.
        QTest::newRow("integers at the int64 edge")
            << "(9223372036854775807), (-1), (-9223372036854775807), (9223372036854775806)"
            << "select Sum(Amount) from tbF" << QStringList{"9223372036854775805"};
        // One more than the largest int64 has no integer to hold it. The sum raises an error
        // rather than wrapping round to a negative number.
        QTest::newRow("an integer sum beyond int64 raises")
            << "(9223372036854775807), (1)"
            << "select Sum(Amount) from tbF" << QStringList{"<error>", "integer overflow"};
        // With a real among the lines the result is a real anyway, so a total beyond int64 is no
        // error but loses its last digits.
        QTest::newRow("beyond int64 beside a real is a real")
            << "(9223372036854775807), (0.5)"
            << "select Sum(Amount) from tbF" << QStringList{"9.22337203685478e+18"};
    }
    void sums()
    {
        QFETCH(QString, amounts);
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        MemoryDatabase database;
        // MONEY matches none of the type names SQLite gives another affinity, so the column is
        // numeric: texts that read as numbers become numbers, and whole reals become integers.
        QCOMPARE(database.exec(QStringLiteral("create table tbF(Id integer primary key, Amount MONEY);"
                                              "insert into tbF(Amount) values ")
                               + amounts),
                 QString());
        const QString rewritten = db::tsql::rewrite(sql);
        QString error;
        // An error replaces the rows by a marker and the message, so refused sums can be listed in
        // the same column as results.
        QStringList rows = database.rows(rewritten, {}, &error);
        if (!error.isEmpty())
            rows = QStringList{QStringLiteral("<error>"), error};
        QCOMPARE(rows, expected);
    }

    // The stand-in procedures' own total: 0.0 without lines, exact with them.
    void totalOfNoLinesIsZero()
    {
        // Calls tsql_total by its own name and without the rewriter. Rows 1 to 3 cancel out and
        // row 4 is the integer 2, so the conditions on Id choose between no lines, a zero sum and
        // a single whole number.
        MemoryDatabase database;
        QCOMPARE(database.exec(QStringLiteral("create table tbF(Id integer primary key, Amount MONEY);"
                                              "insert into tbF(Amount) values (330.30), (75.65), (-405.95), (2);")),
                 QString());
        QString error;
        QCOMPARE(database.rows(QStringLiteral("select tsql_total(Amount) from tbF where Id > 9"), {}, &error),
                 QStringList{"0.0"});
        QCOMPARE(database.rows(QStringLiteral("select tsql_total(Amount) from tbF where Id < 4"), {}, &error),
                 QStringList{"0.0"});
        // The line is stored as an integer, but the total is a real also then; Sum over integers
        // alone gives an integer.
        QCOMPARE(database.rows(QStringLiteral("select tsql_total(Amount) from tbF where Id = 4"), {}, &error),
                 QStringList{"2.0"});
        // One check for the three calls above is enough, since rows() writes the string only on
        // failure and does not clear it.
        QCOMPARE(error, QString());
    }

    void functionErrors_data()
    {
        // The messages are compared in full, so the wording, the quoted value and the type named
        // in it are part of what is promised.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("message");
        QTest::newRow("int from letters")
            << "convert(int, 'abc')"
            << "Conversion failed when converting the varchar value 'abc' to data type int.";
        // The number 12.9 is cut to 12, but a text with a decimal point is no integer and is
        // refused.
        QTest::newRow("int from a decimal text")
            << "convert(int, '1.5')"
            << "Conversion failed when converting the varchar value '1.5' to data type int.";
        // A smallint ends at 32767.
        QTest::newRow("smallint overflow") << "convert(smallint, 40000)"
                                           << "Arithmetic overflow error converting expression to data type smallint.";
        QTest::newRow("float from letters") << "convert(float, 'x')"
                                            << "Error converting data type varchar to float.";
        QTest::newRow("money from letters")
            << "convert(money, 'PHP 10')"
            << "Cannot convert a char value to money. The char value has incorrect syntax.";
        // Five digits with two behind the point leave three in front of it; 12345 needs five.
        QTest::newRow("decimal overflow") << "convert(decimal(5,2), 12345)"
                                          << "Arithmetic overflow error converting int to data type numeric.";
        QTest::newRow("datetime from letters")
            << "convert(datetime, 'abc')"
            << "Conversion failed when converting date and/or time from character string.";
        // The text has the shape of a date, but there is no month 13. This is reported as out of
        // range, while letters give the message about a failed conversion.
        QTest::newRow("impossible date")
            << "convert(datetime, '13/45/2024')"
            << "The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.";
        // The value is a valid date, so the style is looked at and found unknown. For a text that
        // is no date the style is ignored, as the functions test shows.
        QTest::newRow("unknown style")
            << "convert(varchar(10), '2024-03-07', 999)"
            << "999 is not a valid style number when converting from datetime to a character string.";
        // The unit reaches the function as a text, so it can be quoted in the message.
        QTest::newRow("unknown unit") << "datediff(fortnight, '2024-01-01', '2024-02-01')"
                                      << "'fortnight' is not a recognized datediff option.";
        QTest::newRow("month of letters")
            << "month('abc')"
            << "Conversion failed when converting date and/or time from character string.";
        // The same day exists in 2024, so the check has to know the length of February in each
        // year.
        QTest::newRow("no leap day that year")
            << "day('2023-02-29')"
            << "The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.";
        // Hour 24 raises an error where a date is needed; a conversion to varchar only passes such
        // a text through.
        QTest::newRow("hour past the day")
            << "datediff(hh, '2024-01-01 24:00:00', '2024-01-02')"
            << "The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.";
        // Has the length and the dashes of a stored date but a letter in the day, so a quick
        // reading of the stored form has to check the digits too.
        QTest::newRow("stored form with a letter")
            << "year('2024-03-0x')"
            << "Conversion failed when converting date and/or time from character string.";
        // Written with the function's own name, so that the type name reaches it exactly as given
        // here.
        QTest::newRow("unknown type") << "tsql_convert('geography', 1)"
                                      << "Type geography is not a defined system type.";
    }
    void functionErrors()
    {
        QFETCH(QString, expression);
        MemoryDatabase database;
        QString error;
        // The rows do not matter here; the error may come from preparing the statement or from
        // running it.
        database.rows(db::tsql::rewrite(QStringLiteral("select ") + expression), {}, &error);
        QTEST(error, "message");
    }

    void getdateIsLocalTime()
    {
        MemoryDatabase database;
        QString error;
        // The date is taken before and after the query, so a run that passes midnight between the
        // two still finds its day in one of them.
        const QDate before = QDate::currentDate();
        const QStringList rows = database.rows(db::tsql::rewrite(QStringLiteral("select GetDate()")), {}, &error);
        const QDate after = QDate::currentDate();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}$)"));
        // value(0) gives an empty text when there is no row, which then fails the pattern instead
        // of reading past the list.
        QVERIFY2(iso.match(rows.value(0)).hasMatch(), qPrintable(rows.value(0)));
        const QDate day = QDate::fromString(rows.value(0).left(10), QStringLiteral("yyyy-MM-dd"));
        // A database answering in universal time would give another day for part of the day
        // wherever the local time differs from it.
        QVERIFY(day == before || day == after);
    }

    // A GetDate with something between its brackets, or never closed, is refused whole rather
    // than shortened to getdate() with what followed gone (a DELETE's WHERE among it).
    void getdateWithArgumentsRefused_data()
    {
        // In the first two rows the condition on IdNum follows the faulty call. Losing it would
        // make the DELETE take more rows than the text asks for, which is why an error is the only
        // accepted answer.
        QTest::addColumn<QString>("sql");
        QTest::newRow("argument") << "Delete From Billing..tbX Where d < GetDate(1) And IdNum = ?";
        QTest::newRow("not closed") << "Delete From Billing..tbX Where d < GetDate( And IdNum = ?";
        QTest::newRow("two arguments") << "select getdate(a, b)";
    }
    void getdateWithArgumentsRefused()
    {
        QFETCH(QString, sql);
        try {
            const QString rewritten = db::tsql::rewrite(sql);
            QFAIL(qPrintable(QStringLiteral("rewritten as ") + rewritten));
        } catch (const db::Error& e) {
            QVERIFY2(e.Description().startsWith(QStringLiteral("GetDate takes no arguments")),
                     qPrintable(e.Description()));
        }
        // Blanks between the brackets are no argument; they are taken out and the call accepted.
        QCOMPARE(db::tsql::rewrite(QStringLiteral("select GetDate( ) as d")), QStringLiteral("select getdate() as d"));
    }

    void queries_data()
    {
        // The setup and the check are SQLite texts run as they are, the sql column is the server's
        // and goes through the rewriter. A check is needed where the statement itself returns no
        // rows.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("check");  // read after `sql`; empty: the rows of `sql` itself
        QTest::addColumn<QStringList>("expected");

        // Four patients around one day: the last second of 4 January, the first and the last
        // second of the 5th and the first of the 6th. A bound that is off by a second changes the
        // list of a row.
        const QString patients = QStringLiteral(
            "create table Patient_Data.tbpatient(idnum text, dcrdate datetime);"
            "insert into Patient_Data.tbpatient values ('1001', '2024-01-04 23:59:59.000'), ('1002', '2024-01-05 "
            "00:00:00.000'),"
            " ('1003', '2024-01-05 23:59:59.000'), ('1004', '2024-01-06 00:00:00.000');");
        // One doctor has no middle name and one no last name, for the joining of Nulls. The codes
        // 99 and 100 are texts, and as text 99 would be the larger.
        const QString doctors = QStringLiteral(
            "create table Build_File.tbcodoctor(doctorid text, lastname text, firstname text, middlename text);"
            "insert into Build_File.tbcodoctor values ('99', 'Dela Cruz', 'Ana', null), ('100', null, 'Ben', 'C');");

        // The binding turns 01/06/2024 into 2024-01-06, which alone would not equal the column
        // written in style 101. The rewriter converts the bound value in the same style, so both
        // sides read 01/06/2024.
        QTest::newRow("remarks of a day sent as mm/dd/yyyy")
            << "create table Billing.tbOrvaSummaryOfAccounts_Remarks(ReportDate datetime, Remarks text);"
               "insert into Billing.tbOrvaSummaryOfAccounts_Remarks values ('2024-01-05 00:00:00.000', 'fifth'),"
               " ('2024-01-06 00:00:00.000', 'sixth');"
            << "Select Remarks from Billing..tbOrvaSummaryOfAccounts_Remarks where convert(varchar(10),ReportDate,101) "
               "=  ? "
            << QVariantList{QStringLiteral("01/06/2024")} << QString() << QStringList{QStringLiteral("sixth")};
        // The second bound is joined to 2024-01-05 23:59:59 and converted, so 1003 at that very
        // second is in and 1004 a second later is out.
        QTest::newRow("discharged on a day, its last second included")
            << patients
            << "Select idnum from Patient_Data..tbpatient tbpatient where convert(datetime, dcrdate, 105) between ? "
               "and ? + ' 23:59:59' order by idnum"
            << QVariantList{QStringLiteral("01/05/2024"), QStringLiteral("01/05/2024")} << QString()
            << QStringList{QStringLiteral("1002"), QStringLiteral("1003")};
        // The dates are bound as bare ISO texts. 2024-01-05 sorts before 2024-01-05 00:00:00.000,
        // so midnight is in, and 2024-01-06 sorts before the midnight of 1004, so that row is out.
        QTest::newRow("dates bound as QDate")
            << patients << "Select idnum from Patient_Data..tbpatient where dcrdate >= ? and dcrdate < ?"
            << QVariantList{QDate(2024, 1, 5), QDate(2024, 1, 6)} << QString()
            << QStringList{QStringLiteral("1002"), QStringLiteral("1003")};
        // Both sides are shortened to year and month, 2024-01, so the day of the bound date does
        // not matter.
        QTest::newRow("same month")
            << "create table Billing.tbBillRentalAssessLog(ReportDate datetime, Amount integer);"
               "insert into Billing.tbBillRentalAssessLog values ('2024-01-31 10:00:00.000', 1), ('2024-02-01 "
               "00:00:00.000', 2);"
            << "Select Amount from Billing..tbBillRentalAssessLog where convert(varchar(7), ReportDate, 120) = "
               "convert(varchar(7), ?, 120)"
            << QVariantList{QStringLiteral("2024-01-15")} << QString() << QStringList{QStringLiteral("1")};
        QTest::newRow("top after order by")
            << patients << "Select top 2 idnum from Patient_Data..tbpatient order by idnum desc" << QVariantList{}
            << QString() << QStringList{QStringLiteral("1004"), QStringLiteral("1003")};
        // Each member returns one row of its own. A limit on the whole union would leave a single
        // row.
        QTest::newRow("top of each union member")
            << patients
            << "select top 1 idnum from Patient_Data..tbpatient where idnum > ? union all select top 1 idnum from "
               "Patient_Data..tbpatient where idnum < ?"
            << QVariantList{QStringLiteral("1002"), QStringLiteral("1002")} << QString()
            << QStringList{QStringLiteral("1003"), QStringLiteral("1001")};
        // The check shows that the typed date is stored as 2024-01-31 and that GetDate left a text
        // of 23 characters, the full date-time.
        QTest::newRow("insert with getdate and a date")
            << "create table Billing.tbOrvaRemittanceLog(Transdate datetime, DocNum text, RemittanceDate datetime, "
               "UserID text);"
            << "Insert into Billing..tbOrvaRemittanceLog(Transdate, DocNum, RemittanceDate, UserID) values(GetDate(), "
               "?, ?, ? )"
            << QVariantList{QStringLiteral("D-1"), QStringLiteral("01/31/2024"), QStringLiteral("U1")}
            << "select DocNum || '|' || RemittanceDate || '|' || UserID || '|' || length(Transdate) from "
               "Billing.tbOrvaRemittanceLog"
            << QStringList{QStringLiteral("D-1|2024-01-31|U1|23")};
        // The row with another number has to survive: a DELETE that lost its condition would empty
        // the table.
        QTest::newRow("delete without from")
            << "create table Billing.tbPackage_Transaction(IDNum text); insert into Billing.tbPackage_Transaction "
               "values ('1'), ('2'), ('1');"
            << "Delete Billing..tbPackage_Transaction Where IDNum = ?" << QVariantList{QStringLiteral("1")}
            << "select IDNum from Billing.tbPackage_Transaction" << QStringList{QStringLiteral("2")};
        QTest::newRow("next promissory number")
            << "create table Billing.tbOrvaPromisory(PnNumber text); insert into Billing.tbOrvaPromisory values "
               "('0009'), ('0010');"
            << "Select Max(Convert(Int, PnNumber )) + 1 as PnNumber From Billing..tbOrvaPromisory" << QVariantList{}
            << QString() << QStringList{QStringLiteral("11")};
        // As numbers the largest code is 100, so the next is 101. Float becomes a text without a
        // decimal point here, 101 and not 101.0.
        QTest::newRow("next doctor code") << doctors
                                          << "Select Convert(VarChar(10),Max( Convert(Float,Replace(doctorid,'','')) ) "
                                             "+ 1) as DoctorID from Build_File..tbcodoctor"
                                          << QVariantList{} << QString() << QStringList{QStringLiteral("101")};
        // The counter's row exists but holds Null, which ISNULL turns into 0 before the cast makes
        // a text of it.
        QTest::newRow("share number of an empty counter")
            << "create table Billing.tbOrvaLastNumber(OBShareNum integer); insert into Billing.tbOrvaLastNumber values "
               "(null);"
            << "Select top 1 cast(isnull(OBShareNum,0) as varchar) as OBShare from Billing..tbOrvaLastNumber"
            << QVariantList{} << QString() << QStringList{QStringLiteral("0")};
        // The two conversions are joined to one text with a blank between them. The select has a
        // second column, but rows() reads the first.
        QTest::newRow("run date and time joined")
            << "create table Billing.tbOrvaCommission(CommissionNum text, RunDate datetime, ItemID text);"
               "insert into Billing.tbOrvaCommission values ('C1', '2024-01-05 14:05:09.000', null);"
            << "Select Convert( Varchar(10), RunDate, 101) + ' ' + Convert(Varchar(10), RunDate, 108) as ReportDate, "
               "IsNull( ItemID, '') From Billing..tbOrvaCommission Where CommissionNum = ?"
            << QVariantList{QStringLiteral("C1")} << QString() << QStringList{QStringLiteral("01/05/2024 14:05:09")};
        // SQLite sorts Null before other values, so the doctor without a last name comes first,
        // with an empty text before the comma. The other ends in a blank, since the missing middle
        // name leaves the one in front of it.
        QTest::newRow("doctor names joined on real rows")
            << doctors
            << "select isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as doctorname, "
               "doctorid from build_file..tbcodoctor tbcodoctor order by lastname, firstname "
            << QVariantList{} << QString() << QStringList{QStringLiteral(", Ben C"), QStringLiteral("Dela Cruz, Ana ")};
        // The pattern is in small letters and the name is not; SQLite's LIKE ignores the case of
        // ASCII letters. The row without a last name matches no pattern.
        QTest::newRow("doctor looked up by a name pattern")
            << doctors
            << "select isnull(lastname,'') + ', ' + isnull(firstname,'') as doctorname from build_file..tbcodoctor "
               "tbcodoctor where lastname like ?"
            << QVariantList{QStringLiteral("dela%")} << QString() << QStringList{QStringLiteral("Dela Cruz, Ana")};
        // The text writes the databases in capitals while they are attached in mixed case, so this
        // also runs the rule that their case does not matter.
        QTest::newRow("package through a left join")
            << "create table Patient_Data.tbPatient2(IDNum text, PackageID text); insert into Patient_Data.tbPatient2 "
               "values ('1001', 'P1');"
               "create table Build_File.tbCoAdmPackage(PackageID text, Package text); insert into "
               "Build_File.tbCoAdmPackage values ('P1', 'Maternity');"
            << "select P.Package, Px.PackageID from PATIENT_DATA..tbPatient2 Px left join BUILD_FILE..tbCoAdmPackage P "
               "on Px.PackageID = P.PackageID where Px.IDNum = ?"
            << QVariantList{QStringLiteral("1001")} << QString() << QStringList{QStringLiteral("Maternity")};
        // A bound value is data and is not parsed as SQL, so the quotes in it end no literal. It
        // equals none of the numbers and the count is 0.
        QTest::newRow("a quote in a bound value stays a value")
            << patients << "select count(*) from Patient_Data..tbpatient where idnum = ?"
            << QVariantList{QStringLiteral("1001' or '1' = '1")} << QString() << QStringList{QStringLiteral("0")};
    }
    void queries()
    {
        QFETCH(QString, setup);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, check);
        MemoryDatabase database;
        QCOMPARE(database.exec(setup), QString());
        QString error;
        const QString rewritten = db::tsql::rewrite(sql);
        QStringList rows = database.rows(rewritten, params, &error);
        QVERIFY2(error.isEmpty(), qPrintable(rewritten + QStringLiteral(": ") + error));
        // The check is run without the rewriter, which would refuse its || and length() as
        // SQLite's own. It replaces the rows of the statement, whose own error has been looked at
        // before.
        if (!check.isEmpty()) {
            rows = database.rows(check, {}, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QTEST(rows, "expected");
    }

    // A period's date tests at its edges, over dates stored with and without a time: the last
    // moment of the period's last day is in, the first moment of the next day out, whichever
    // form the stored date or the expression takes.
    void periodEdges_data()
    {
        // The same conditions are read twice by the test, once with and once without the knowledge
        // that d is a date, so one expected value serves both ways.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected");  // the ids of the rows in, in order

        const QVariantList month{QStringLiteral("01/01/2025"), QStringLiteral("01/31/2025")};
        // a..c before or at the first moment, d..g on the last day, h..j the next day
        QTest::newRow("to the day after, converted") << "E.d >= Convert(datetime, ?, 101) and E.d < DateAdd(day, 1, "
                                                        "Convert(datetime, ?, 101))"
                                                     << month << "bcdefg";
        // Here nothing converts the first bound explicitly, so it is compared as it was bound,
        // 2025-01-01. Row b, stored in the same bare form, has to be in.
        QTest::newRow("to the day after, the bound dates") << "d >= ? and d < DateAdd(day, 1, ?)" << month << "bcdefg";
        // The column stands on the right, so the operators are mirrored; the rows must be those of
        // the row above.
        QTest::newRow("to the day after, the sides turned")
            << "Convert(datetime, ?, 101) <= d and DateAdd(day, 1, Convert(datetime, ?, 101)) > d" << month << "bcdefg";
        // Row f is stored at 23:59:59 and is in, row g lies 997 milliseconds later and is out.
        // This is what sets a period written this way apart from one that ends before the next
        // day.
        QTest::newRow("to the last second") << "d >= Convert(datetime, ?, 101) and d <= Convert(datetime, ? + "
                                               "' 23:59:59', 101)"
                                            << month << "bcdef";
        QTest::newRow("between the first day and the last second")
            << "E.d between Convert(datetime, ?, 101) and Convert(datetime, ? + ' 23:59:59', 101)" << month << "bcdef";
        // BETWEEN includes its upper end, and that is midnight of 1 February here. So h, i and j
        // are in, all three forms in which that midnight is stored.
        QTest::newRow("between the first day and the day after")
            << "d between Convert(datetime, ?, 101) and DateAdd(day, 1, Convert(datetime, ?, 101))" << month
            << "bcdefghij";
        // One day before 1 February is 31 January at midnight. That takes in d and e, which are
        // both that midnight, and leaves out f and g later on the day.
        QTest::newRow("up to the last day as a day")
            << "d >= DateAdd(day, 0, ?) and d <= DateAdd(day, -1, ?)"
            << QVariantList{QStringLiteral("01/01/2025"), QStringLiteral("02/01/2025")} << "bcde";
        // Converting the column to a date drops its time, so f and g count as 31 January and are
        // in.
        QTest::newRow("dates only") << "Convert(date, d) >= Convert(date, ?, 101) and Convert(date, d) <= "
                                       "Convert(date, ?, 101)"
                                    << month << "bcdefg";
        // One and two days after 31 January are 1 and 2 February, so only the three forms of the
        // first midnight of February remain.
        QTest::newRow("the next day alone")
            << "E.d >= DateAdd(day, 1, Convert(datetime, ?, 101)) and E.d < DateAdd(day, 2, Convert(datetime, ?, 101))"
            << QVariantList{QStringLiteral("01/31/2025"), QStringLiteral("01/31/2025")} << "hij";
    }
    void periodEdges()
    {
        QFETCH(QString, condition);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        MemoryDatabase database;
        QCOMPARE(database.exec(kPeriodEdgeRows), QString());
        // The table has the alias E, so a condition may write d or E.d. Sorting by id makes the
        // joined ids comparable with the expected text.
        const QString sql = QStringLiteral("select id from Billing..tbPeriodEdge E where ") + condition
                            + QStringLiteral(" order by id");
        // Read with the column converted, and as a known date column through its index.
        for (const bool indexed : {false, true}) {
            // The second argument is the function that names the date columns. With it the
            // rewriter may leave the column bare and change the bound instead, which an index
            // needs; without it the column is converted row by row.
            const QString rewritten = indexed ? db::tsql::rewrite(sql, periodEdgeDate) : db::tsql::rewrite(sql);
            QString error;
            const QStringList rows = database.rows(rewritten, params, &error);
            QVERIFY2(error.isEmpty(), qPrintable(rewritten + QStringLiteral(": ") + error));
            QVERIFY2(rows.join(QString()) == expected,
                     qPrintable(rewritten + QStringLiteral(": ") + rows.join(QString())));
            // Only the conditions that name the column with its alias are asked for their plan. It
            // has to show a range closed on both sides; a converted column would not let SQLite
            // search the index.
            if (indexed && condition.startsWith(QStringLiteral("E.d")))
                QVERIFY2(
                    database.plan(rewritten).contains(QStringLiteral("USING INDEX ix_tbPeriodEdge_d (d>? AND d<?)")),
                    qPrintable(rewritten + QStringLiteral(": ") + database.plan(rewritten)));
        }
    }

    // A placeholder alone against a known date column is a date, as the server converts it: the
    // last day's midnight in whatever form it is stored is in `<= day`, its later moments out, on
    // either side of the operator, through the column's index. The bound text arrives as the
    // binding stores it (ISO) or as typed.
    void bareDateEdges_data()
    {
        // The expected column holds the ids of the rows or, for a value that cannot be converted,
        // the error. The last column is compared with the plan, so a right answer found without
        // the index fails too.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected");  // the ids of the rows in, or the error
        QTest::addColumn<QString>("index");     // the index's range in the plan, or empty

        // The same day as typed and as the binding stores it; the two must behave alike.
        const QVariantList last{QStringLiteral("01/31/2025")};
        const QVariantList lastIso{QStringLiteral("2025-01-31")};
        // SQLite's plan writes < for <= and > for >= as well, so these show which side of the
        // range is closed and not whether the bound itself belongs to it.
        const QString upTo = QStringLiteral("(d<?)");
        const QString from = QStringLiteral("(d>?)");
        // a..c before or at the first moment, d..g on the last day, h..j the next day
        QTest::newRow("<= the last day") << "E.d <= ?" << last << "abcde" << upTo;
        QTest::newRow("<= the last day, bound as stored") << "E.d <= ?" << lastIso << "abcde" << upTo;
        QTest::newRow("<= its midnight with a time")
            << "E.d <= ?" << QVariantList{QStringLiteral("2025-01-31 00:00:00.000")} << "abcde" << upTo;
        // With a time in the bound value the moment counts and not the day: f at 23:59:59 is in, g
        // a fraction later is out.
        QTest::newRow("<= its last second")
            << "E.d <= ?" << QVariantList{QStringLiteral("01/31/2025 23:59:59")} << "abcdef" << upTo;
        // !> is the server's "not greater than" and must give the rows of <=.
        QTest::newRow("!> the last day") << "E.d !> ?" << last << "abcde" << upTo;
        // Rows d and e are the midnight itself and so not later than it, also where e carries a
        // written time; f is the first that is.
        QTest::newRow("> the last day") << "E.d > ?" << last << "fghij" << from;
        // A plain comparison of texts would do here for d, but e has to be out as well, and c is
        // the last row before the day.
        QTest::newRow("< the last day") << "E.d < ?" << last << "abc" << upTo;
        QTest::newRow(">= the last day") << "E.d >= ?" << last << "defghij" << from;
        // The day stands on the left, so the range has to be turned round: the day >= d closes the
        // upper side of the column.
        QTest::newRow("the day >= the column") << "? >= E.d" << last << "abcde" << upTo;
        QTest::newRow("the day < the column") << "? < E.d" << last << "fghij" << from;
        // Accepted because the test rewrites in the mode that allows SQLite's own forms.
        QTest::newRow("numbered placeholder") << "E.d <= ?1" << last << "abcde" << upTo;
        // Without a time the second day ends at its midnight, so f and g are out, unlike in the
        // periods that run to the day after.
        QTest::newRow("the month, both ends")
            << "E.d >= ? and E.d <= ?" << QVariantList{QStringLiteral("01/01/2025"), QStringLiteral("01/31/2025")}
            << "bcde" << QStringLiteral("(d>? AND d<?)");
        QTest::newRow("between the bound days")
            << "E.d between ? and ?" << QVariantList{QStringLiteral("01/01/2025"), QStringLiteral("01/31/2025")}
            << "bcde" << QStringLiteral("(d>? AND d<?)");
        // A comparison with Null is not true for any row, so the result is empty and no error is
        // raised.
        QTest::newRow("no date, no row") << "E.d <= ?" << QVariantList{QVariant()} << "" << upTo;
        // A code or a name bound against a date column raises the conversion error; compared as
        // plain text it would quietly select rows by the alphabet.
        QTest::newRow("a text no date is refused, as on the server")
            << "E.d <= ?" << QVariantList{QStringLiteral("SMITH")}
            << "Conversion failed when converting date and/or time from character string." << upTo;
    }
    void bareDateEdges()
    {
        QFETCH(QString, condition);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        QFETCH(QString, index);
        MemoryDatabase database;
        QCOMPARE(database.exec(kPeriodEdgeRows), QString());
        // The last argument allows SQLite's own forms, which the row with ?1 needs.
        const QString rewritten = db::tsql::rewrite(QStringLiteral("select id from Billing..tbPeriodEdge E where ")
                                                        + condition + QStringLiteral(" order by id"),
                                                    periodEdgeDate, true);
        QString error;
        const QStringList rows = database.rows(rewritten, params, &error);
        // Either the joined ids or the error is compared, so an unexpected error cannot pass for
        // an empty result.
        QVERIFY2((error.isEmpty() ? rows.join(QString()) : error) == expected,
                 qPrintable(rewritten + QStringLiteral(": ") + rows.join(QString()) + error));
        if (!index.isEmpty())
            QVERIFY2(database.plan(rewritten).contains(QStringLiteral("USING INDEX ix_tbPeriodEdge_d ") + index),
                     qPrintable(rewritten + QStringLiteral(": ") + database.plan(rewritten)));
    }

    void normaliseBoundValue_data()
    {
        // Typed dates become ISO text, and whatever is not clearly one is passed on unchanged. The
        // binding sees codes and names too, and these must not be altered.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        auto text = [](const char* s) { return QVariant(QString::fromLatin1(s)); };
        QTest::newRow("mm/dd/yyyy") << text("01/05/2024") << text("2024-01-05");
        QTest::newRow("m/d/yyyy") << text("1/5/2024") << text("2024-01-05");
        // A value with a time is written to the millisecond, .99 as .990. Without a time it stays
        // a bare date, as the rows above show.
        QTest::newRow("end of a period") << text("01/31/2024 23:59:59.99") << text("2024-01-31 23:59:59.990");
        QTest::newRow("hours and minutes, PM") << text("1/5/2024 2:05 PM") << text("2024-01-05 14:05:00.000");
        // On a twelve-hour clock 12 AM is hour 0, and 12:30 PM in the next row stays 12:30; only
        // the other PM hours have 12 added.
        QTest::newRow("midnight AM") << text("01/05/2024 12:00:00 AM") << text("2024-01-05 00:00:00.000");
        QTest::newRow("noon PM") << text("12/31/2024 12:30 pm") << text("2024-12-31 12:30:00.000");
        QTest::newRow("24-hour clock") << text("01/05/2024 17:45:10") << text("2024-01-05 17:45:10.000");
        // The month is read first and 13 is none. The text is not tried again with the day first
        // but stays as it is, and so do the impossible days and hours below.
        QTest::newRow("impossible month stays") << text("13/45/2024") << text("13/45/2024");
        QTest::newRow("impossible day stays") << text("02/30/2024") << text("02/30/2024");
        QTest::newRow("impossible hour stays") << text("01/05/2024 25:00") << text("01/05/2024 25:00");
        QTest::newRow("13 PM stays") << text("01/05/2024 13:00 PM") << text("01/05/2024 13:00 PM");
        // An entry mask left blank holds only its slashes and blanks. It stays a text and becomes
        // neither Null nor a date.
        QTest::newRow("empty masked date stays") << text("  /  /    ") << text("  /  /    ");
        // Nothing in the text says which century is meant, so two digits are not taken for a year.
        QTest::newRow("two-digit year stays") << text("01/05/24") << text("01/05/24");
        QTest::newRow("ISO stays") << text("2024-01-05") << text("2024-01-05");
        // The whole text has to be a date; one letter more makes it a code.
        QTest::newRow("a code stays") << text("1/5/2024B") << text("1/5/2024B");
        QTest::newRow("number stays") << QVariant(42) << QVariant(42);
        QTest::newRow("QDate") << QVariant(QDate(2024, 1, 5)) << text("2024-01-05");
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2024, 1, 5), QTime(14, 5, 9, 123)))
                                   << text("2024-01-05 14:05:09.123");
        // An invalid date object has no text to store, so it is bound as Null and not as an empty
        // text.
        QTest::newRow("invalid QDate is Null") << QVariant(QDate()) << QVariant();
        QTest::newRow("Null stays") << QVariant() << QVariant();
    }
    void normaliseBoundValue()
    {
        QFETCH(QVariant, value);
        QTEST(db::tsql::normaliseBoundValue(value), "expected");
    }

    void parseExec_data()
    {
        // isCall says whether the text is a single procedure call. For the rows where it is false
        // the last two columns are filled but not compared.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<bool>("isCall");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        auto s = [](const char* v) { return QVariant(QString::fromUtf8(v)); };
        // Whole numbers arrive as 64-bit integers, while 2.50 stays a text and so keeps its last
        // zero. The N before a literal is dropped, and NULL becomes an invalid QVariant.
        QTest::newRow("literals") << "EXEC Billing..sp_X 'a', 12, N'b', NULL, -5, 2.50" << QVariantList{} << true
                                  << "Billing..sp_X" << QVariantList{s("a"),     QVariant(qlonglong(12)), s("b"),
                                                                     QVariant(), QVariant(qlonglong(-5)), s("2.50")};
        // The bound values go through with their types, the 5 as an integer. The name is returned
        // as written, brackets and owner included.
        QTest::newRow("placeholders in order")
            << "execute [Billing].[dbo].[sp_X] ?, ?" << QVariantList{s("x"), QVariant(5)} << true
            << "[Billing].[dbo].[sp_X]" << QVariantList{s("x"), QVariant(5)};
        // The names before the = are dropped and the values kept in the order written, so a call
        // has to list its arguments in the procedure's own order. A semicolon at the end is
        // allowed.
        QTest::newRow("named arguments go by position")
            << "exec Billing.dbo.sp_X @IDNum = ?, @Flag = 'Y';" << QVariantList{s("1001")} << true << "Billing.dbo.sp_X"
            << QVariantList{s("1001"), s("Y")};
        // The ? inside the literal takes no bound value, so v goes to the third argument. The
        // doubled quote is read as one.
        QTest::newRow("apostrophe in a literal") << "EXEC sp_X 'O''Brien', 'why?', ?" << QVariantList{s("v")} << true
                                                 << "sp_X" << QVariantList{s("O'Brien"), s("why?"), s("v")};
        // The doubled quote keeps the literal open, so the semicolon and the dashes after it
        // belong to the value and the call has two arguments.
        QTest::newRow("injection-shaped literal is one value")
            << "exec sp_X 'a''; drop table t; --', 1" << QVariantList{} << true << "sp_X"
            << QVariantList{s("a'; drop table t; --"), QVariant(qlonglong(1))};
        // The value is passed on as it was bound; the quote in it is not looked at, since it was
        // never part of the text.
        QTest::newRow("injection-shaped value arrives verbatim")
            << "exec Billing..sp_ORVA_LoadMultipleCompanies ?" << QVariantList{s("1001'; DELETE FROM tbMaster; --")}
            << true << "Billing..sp_ORVA_LoadMultipleCompanies" << QVariantList{s("1001'; DELETE FROM tbMaster; --")};
        QTest::newRow("no arguments, comment")
            << "exec sp_X -- nothing to pass" << QVariantList{} << true << "sp_X" << QVariantList{};
        // The server allows a call without EXEC. The words that begin a statement, as in the rows
        // that follow, must therefore be told apart from a procedure's name.
        QTest::newRow("procedure named without EXEC")
            << "Billing..SP_Billing_UserLogin ?, ?, ?" << QVariantList{s("1"), s("E1"), s("LogIn")} << true
            << "Billing..SP_Billing_UserLogin" << QVariantList{s("1"), s("E1"), s("LogIn")};
        QTest::newRow("select") << "select * from t where a = ?" << QVariantList{s("x")} << false << QString()
                                << QVariantList{};
        QTest::newRow("update") << "UPDATE Billing..t set a = ?" << QVariantList{s("x")} << false << QString()
                                << QVariantList{};
        QTest::newRow("with") << "with x as (select 1) select * from x" << QVariantList{} << false << QString()
                              << QVariantList{};
        // A call followed by more is no call at all. Returning its first part would leave the
        // second statement undone without a word.
        QTest::newRow("a second statement")
            << "exec sp_X 1; select 1" << QVariantList{} << false << QString() << QVariantList{};
        QTest::newRow("garbage after an argument")
            << "exec sp_X 'a' select 1" << QVariantList{} << false << QString() << QVariantList{};
        // The parenthesis holds a text to be run and no procedure's name, so there is nothing to
        // call.
        QTest::newRow("dynamic SQL") << "exec ('select 1')" << QVariantList{} << false << QString() << QVariantList{};
        QTest::newRow("empty") << "   " << QVariantList{} << false << QString() << QVariantList{};
    }
    void parseExec()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(bool, isCall);
        const auto call = db::tsql::parseExec(sql, params);
        QCOMPARE(call.has_value(), isCall);
        // Without a call there is no procedure and no argument to read; going on would use an
        // empty optional.
        if (!call)
            return;
        QTEST(call->procedure, "procedure");
        QTEST(call->args, "args");
    }
};

// The include that follows is needed because a class with Q_OBJECT declared in a .cpp file has its
// meta-object code generated into a .moc file of the same name.
ORVA_TEST_CLASS(TsqlRewriterTest)
#include "tst_tsql.moc"
