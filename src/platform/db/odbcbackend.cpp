/*
 * Connects to a database through Qt's ODBC driver and turns statements and procedure calls into
 * Recordsets. Settings become a connection string without a password, and open adds the password
 * for the connect alone. execute and callProcedure both pass through run, which prepares, sets the
 * timeout and binds, and then readResults drains the results while readValue gives each column its
 * type. callProcedure first has procedureBatch rewrite the call as a batch whose last SELECT
 * carries the output values. A non-empty m_name marks a registered connection, and m_inTransaction
 * keeps begin, commit and rollback in order.
 */
#include "platform/db/odbcbackend.h"
#include "platform/db/sqltext.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <vector>

#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/db/settingsfile.h"

namespace db {

namespace {

const char* const kMissingValue = "No value given for one or more required parameters.";

// ---- connection strings ---------------------------------------------------------------------

// A value as an ODBC connection string attribute takes it: braced when it would otherwise end
// the attribute early or be read as another one.
QString attributeValue(const QString& value)
{
    // Outer blanks count as not plain, because an unbraced value would lose them when the string
    // is split and trimmed.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
                       && !value.contains(QLatin1Char('}')) && !value.contains(QLatin1Char('='))
                       && value.trimmed() == value;
    if (plain)
        return value;
    QString escaped = value;
    // Inside braces a single '}' would close the value, so it is doubled: "a;b}" becomes
    // "{a;b}}}".
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

struct Attribute {
    QString key;
    QString text;  // "KEY=value" as written
};

// Splits "A=1;B={x;y};C=2" into its attributes, reading braced values as one.
QList<Attribute> attributesOf(const QString& connectionString)
{
    // Text and key are kept apart so that a caller can drop an attribute by key and copy the
    // others exactly as written, braces included. A piece without '=' stays in the list with its
    // whole text as the key.
    QList<Attribute> list;
    const qsizetype n = connectionString.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        while (i < n && connectionString[i] != QLatin1Char('=') && connectionString[i] != QLatin1Char(';'))
            ++i;
        const QString key = connectionString.mid(start, i - start).trimmed();
        if (i < n && connectionString[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && connectionString[i] == QLatin1Char(' '))
                ++i;
            if (i < n && connectionString[i] == QLatin1Char('{')) {
                ++i;
                while (i < n) {
                    if (connectionString[i] == QLatin1Char('}')) {
                        // A doubled '}' is a literal brace and does not end the value: in
                        // "B={a}};b};C=2" the first attribute runs to the brace after b, so the
                        // ';' inside it splits nothing. A value whose brace is never closed runs
                        // to the end of the string.
                        if (i + 1 < n && connectionString[i + 1] == QLatin1Char('}')) {
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    ++i;
                }
            }
            // Anything between a closing brace and the next ';' stays part of this attribute.
            while (i < n && connectionString[i] != QLatin1Char(';'))
                ++i;
        }
        const QString text = connectionString.mid(start, i - start).trimmed();
        // Empty pieces, as from ";;" or a trailing ';', are dropped.
        if (!text.isEmpty())
            list.append(Attribute{key, text});
        if (i < n)
            ++i;  // the ';'
    }
    return list;
}

bool isPasswordKey(const QString& key)
{
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0
           || key.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

bool isFreeTds(const QString& text)
{
    return text.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
}

// ---- statements -----------------------------------------------------------------------------

// A value as QODBC binds it. Money goes as its exact decimal text, which the server converts to
// the column's or argument's type; a Null goes as a typed null so the driver can describe it.
QVariant bindable(const QVariant& v)
{
    // Tested before the type switch, so a null of whatever type is bound as a text null.
    if (v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    // Currency is a registered type without a QMetaType constant of its own, so it can't be a case
    // of the switch and would otherwise end in the default branch.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QVariant(v.value<Currency>().toString());
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
    case QMetaType::QString:
        return v;
    default:
        return QVariant(v.toString());
    }
}

// Gives the raw ODBC handle behind a query, or null when there is none. Callers treat null
// differently: run refuses to go on, typeNameOf gives an empty name and diagnosticOf an empty
// pair.
SQLHANDLE statementHandle(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    // QODBC hands the ODBC statement handle over as SQLHANDLE, which this Qt names by its
    // underlying type.
    const QVariant v = result->handle();
    // The cast below reads the variant's storage as a handle, which is valid only if the variant
    // really holds one, hence the check of the type name first.
    if (!v.isValid() || (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0))
        return nullptr;
    return *static_cast<SQLHANDLE const*>(v.constData());
}

// The first diagnostic of a statement handle: its SQLSTATE and message.
QPair<QString, QString> diagnosticOf(SQLHANDLE stmt)
{
    if (!stmt)
        return {};
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Record 1 is the first diagnostic. A message too long for the buffer still counts as success
    // and comes back cut short.
    const SQLRETURN r = SQLGetDiagRec(SQL_HANDLE_STMT, stmt, 1, state, &native, message, SQLSMALLINT(sizeof(message)),
                                      &length);
    if (!SQL_SUCCEEDED(r))
        return {};
    return {QString::fromLatin1(reinterpret_cast<const char*>(state)),
            QString::fromUtf8(reinterpret_cast<const char*>(message))};
}

// Builds the program's Error from Qt's: the server's text first, the driver's text if that is
// empty, and a fixed sentence if both are, so an Error never has an empty description.
Error errorOf(const QSqlError& e, const QString& source, const QString& sqlState = {})
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error.");
    // Qt may join several native codes with ';'. The first is taken, so "2627;3621" gives 2627,
    // and a text that is no number gives 0.
    const int native = e.nativeErrorCode().section(QLatin1Char(';'), 0, 0).trimmed().toInt();
    return Error(text, source, native, sqlState);
}

// Adds the SQLSTATE, which QSqlError does not carry. It must run before another ODBC call on the
// same statement, since such a call replaces the diagnostics.
Error errorOf(const QSqlQuery& query, const QString& source)
{
    return errorOf(query.lastError(), source, diagnosticOf(statementHandle(query)).first);
}

// How a column reads back: amounts as Currency, bits as bool, the numbers QODBC hands over as
// text (high precision) as numbers.
enum class ColumnKind { Plain, Money, Whole, Float, Bit };

QByteArray typeNameOf(SQLHANDLE stmt, int column)
{
    if (!stmt)
        return {};
    char name[129] = {};
    SQLSMALLINT length = 0;
    // ODBC counts columns from 1, Qt from 0. The buffer length passed is one short of the array,
    // so the last byte stays zero.
    const SQLRETURN r = SQLColAttribute(stmt, SQLUSMALLINT(column + 1), SQL_DESC_TYPE_NAME, name,
                                        SQLSMALLINT(sizeof(name) - 1), &length, nullptr);
    return SQL_SUCCEEDED(r) ? QByteArray(name).toLower() : QByteArray();
}

bool isMoneyName(const QByteArray& typeName)
{
    // A substring test, so "smallmoney" counts as well. The name must already be in lower case, as
    // typeNameOf returns it.
    return typeName.contains("money") || typeName.contains("currency");
}

// Chooses the conversion from the column's SQL type, and asks the driver for the type name just
// where the SQL type leaves open whether the column is money.
ColumnKind kindOf(const QSqlField& field, SQLHANDLE stmt, int column)
{
    switch (field.typeID()) {
    case SQL_BIT:
        return ColumnKind::Bit;
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
        const int scale = field.precision();  // QODBC keeps the column's scale here; -1 when 0
        // A scale above 4 becomes a double and 1 to 4 becomes Currency: decimal(18,6) reads as
        // Float, decimal(10,2) as Money. Without decimals, numeric(12,0) reads as Whole unless its
        // type name says money.
        if (scale > 4)
            return ColumnKind::Float;
        if (scale > 0 || isMoneyName(typeNameOf(stmt, column)))
            return ColumnKind::Money;
        return ColumnKind::Whole;
    }
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return ColumnKind::Float;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // Drivers for engines without a money type describe a money column as text.
        return isMoneyName(typeNameOf(stmt, column)) ? ColumnKind::Money : ColumnKind::Plain;
    default:
        return ColumnKind::Plain;
    }
}

// Converts one fetched value to its column's kind. A null becomes an invalid QVariant whatever the
// kind, and a value that won't convert is handed on as it came, so no data is lost and no error is
// raised here.
QVariant readValue(const QVariant& v, ColumnKind kind)
{
    if (v.isNull())
        return QVariant();
    switch (kind) {
    case ColumnKind::Plain:
        return v;
    case ColumnKind::Bit:
        return QVariant(v.toLongLong() != 0);
    case ColumnKind::Money: {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QVariant::fromValue(Currency::fromDouble(v.toDouble()));
        // The exact text is parsed directly. Going through a double could change the last decimals
        // of a large amount.
        const auto c = Currency::parse(v.toString());
        return c ? QVariant::fromValue(*c) : v;
    }
    case ColumnKind::Whole: {
        bool ok = false;
        const qlonglong whole = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return QVariant(whole);
        // A whole number beyond 64 bits fails toLongLong and is read as a double, which keeps its
        // size but not every digit.
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(d) : v;
    }
    case ColumnKind::Float: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : v;
    }
    }
    return v;
}

// The rows of the query's current result, read to the end.
Recordset readRows(QSqlQuery& query, const QString& source)
{
    const QSqlRecord record = query.record();
    const int columns = record.count();
    // The column kinds are worked out once, before the first fetch, and then applied to each row
    // by index.
    const SQLHANDLE stmt = statementHandle(query);
    QStringList names;
    std::vector<ColumnKind> kinds;
    kinds.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        names << record.fieldName(c);
        kinds.push_back(kindOf(record.field(c), stmt, c));
    }
    QVector<Row> rows;
    while (query.next()) {
        Row row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(readValue(query.value(c), kinds[size_t(c)]));
        rows.append(std::move(row));
    }
    // A row that fails to convert on the server ends the fetch with an error, not with the end.
    if (query.lastError().isValid())
        throw errorOf(query, source);
    // The -1 says that no affected-row count belongs to a result with columns.
    return Recordset(names, std::move(rows), -1);
}

struct Results {
    // callProcedure relies on this order: the output values are in the last set.
    QVector<Recordset> sets;  // every result with columns, in order
    qint64 affected = -1;
};

// Every result of a statement. Results without columns (row counts) are stepped over; an error
// the server raises after the first result still fails the call, so a caller never commits a
// half-done procedure.
Results readResults(QSqlQuery& query, const QString& source)
{
    Results results;
    for (;;) {
        if (query.isSelect()) {
            results.sets.append(readRows(query, source));
        } else {
            const int n = query.numRowsAffected();
            // Counts add up over the statements of a batch, so 3 and then 2 give 5. The qMax lifts
            // the starting -1 to 0 first; if no statement reports a count, -1 remains.
            if (n >= 0)
                results.affected = qMax<qint64>(results.affected, 0) + n;
        }
        // nextResult returns false both at the end and on a failure, and lastError tells the two
        // apart.
        if (!query.nextResult()) {
            if (query.lastError().isValid())
                throw errorOf(query, source);
            break;
        }
    }
    return results;
}

// The caller sees the first result with columns. Without one it gets an empty Recordset that
// carries the affected-row count.
Recordset firstResult(Results& results)
{
    if (results.sets.isEmpty())
        return Recordset(QStringList(), QVector<Row>(), results.affected);
    return results.sets.first();
}

// Picks the SQL type of the variable that receives an output parameter. The type comes from the
// QVariant the caller put in, even if its value is null, so an untyped QVariant is declared as
// text.
QString declaredType(const ProcParam& p)
{
    const QVariant& v = p.value;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QStringLiteral("money");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QStringLiteral("bit");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("int");
    // An unsigned int can reach 4294967295, which does not fit the server's int, so it is declared
    // as bigint.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("bigint");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("float");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    case QMetaType::QByteArray:
        return p.size > 0 && p.size <= 8000 ? QStringLiteral("varbinary(%1)").arg(p.size)
                                            : QStringLiteral("varbinary(max)");
    default:
        // 8000 is the largest length varchar(n) accepts. A size of 20 gives varchar(20), while 0
        // or 9000 gives varchar(max).
        return p.size > 0 && p.size <= 8000 ? QStringLiteral("varchar(%1)").arg(p.size)
                                            : QStringLiteral("varchar(max)");
    }
}

}  // namespace

// ---- settings -------------------------------------------------------------------------------

OdbcSettings loadOdbcSettings()
{
    QSettings file = settingsFile();
    file.beginGroup(QStringLiteral("SqlServer"));
    // The members' initial values serve as defaults for keys the file lacks.
    OdbcSettings s;
    s.driver = file.value(QStringLiteral("Driver"), s.driver).toString();
    s.server = file.value(QStringLiteral("Server"), s.server).toString();
    s.port = file.value(QStringLiteral("Port"), s.port).toInt();
    s.database = file.value(QStringLiteral("Database"), s.database).toString();
    s.login = file.value(QStringLiteral("Login"), s.login).toString();
    s.tdsVersion = file.value(QStringLiteral("TdsVersion"), s.tdsVersion).toString();
    // The password attribute is stripped on reading too, so one typed into the file by hand does
    // not reach the settings.
    s.connectionString = withoutPassword(file.value(QStringLiteral("ConnectionString")).toString());
    return s;
}

void saveOdbcSettings(const OdbcSettings& settings)
{
    QSettings file = settingsFile();
    file.beginGroup(QStringLiteral("SqlServer"));
    file.setValue(QStringLiteral("Driver"), settings.driver);
    file.setValue(QStringLiteral("Server"), settings.server);
    file.setValue(QStringLiteral("Port"), settings.port);
    file.setValue(QStringLiteral("Database"), settings.database);
    file.setValue(QStringLiteral("Login"), settings.login);
    file.setValue(QStringLiteral("TdsVersion"), settings.tdsVersion);
    file.setValue(QStringLiteral("ConnectionString"), withoutPassword(settings.connectionString));
    file.endGroup();
    saveSettingsFile(file);
}

// ---- connection strings ---------------------------------------------------------------------

QString withoutPassword(const QString& connectionString)
{
    // Each kept attribute is written back with a ';' after it, so a non-empty result ends in one:
    // "SERVER=h;DATABASE=d" becomes "SERVER=h;DATABASE=d;". open depends on that when it appends
    // the password attribute.
    QString out;
    for (const Attribute& a : attributesOf(connectionString)) {
        if (isPasswordKey(a.key))
            continue;
        out += a.text + QLatin1Char(';');
    }
    return out;
}

QString odbcConnectionString(const OdbcSettings& settings)
{
    // A connection string given in full wins over the separate fields. Apart from a removed
    // password its attributes are used as they stand, and nothing such as ClientCharset is added.
    if (!settings.connectionString.trimmed().isEmpty())
        return withoutPassword(settings.connectionString.trimmed());

    QString driver = settings.driver;
    // The driver name is always braced by the template below, so its '}' is doubled here instead
    // of passing through attributeValue, which could add a second pair of braces.
    driver.replace(QLatin1Char('}'), QLatin1String("}}"));
    QString s = QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;")
                    .arg(driver, attributeValue(settings.server))
                    .arg(settings.port);
    if (!settings.database.isEmpty())
        s += QStringLiteral("DATABASE=%1;").arg(attributeValue(settings.database));
    if (!settings.login.isEmpty())
        s += QStringLiteral("UID=%1;").arg(attributeValue(settings.login));
    if (!settings.tdsVersion.isEmpty())
        s += QStringLiteral("TDS_Version=%1;").arg(attributeValue(settings.tdsVersion));
    // QODBC reads FreeTDS's narrow text as UTF-8; without this FreeTDS sends Latin-1.
    if (isFreeTds(settings.driver))
        s += QStringLiteral("ClientCharset=UTF-8;");
    return s;
}

bool isSqlServer(const OdbcSettings& settings)
{
    // Judges by the text that will really be used to connect. open may still turn the answer to
    // true once the connected driver reports its server type.
    const QString& text = settings.connectionString.trimmed().isEmpty() ? settings.driver : settings.connectionString;
    return isFreeTds(text) || text.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
}

// ---- procedures -----------------------------------------------------------------------------

ProcedureBatch procedureBatch(const QString& name, const QList<ProcParam>& params)
{
    // The name becomes part of the SQL text because a procedure name can't be bound as a value.
    // The pattern therefore admits no blanks, quotes or semicolons.
    static const QRegularExpression validName(QStringLiteral(R"(^[A-Za-z0-9_.#@$\[\]]+$)"));
    const QString procedure = name.trimmed();
    if (!validName.match(procedure).hasMatch())
        throw Error(QStringLiteral("Invalid stored procedure name '%1'.").arg(procedure), name);

    // Rewrites a call so that output parameters return as a row. An input of 7 followed by an
    // in/out int of 3 gives "DECLARE @orva_out1 int; SET @orva_out1 = ?; EXEC p ?, @orva_out1
    // OUTPUT; SELECT @orva_out1 AS [...]", with the values 3 and 7.
    ProcedureBatch batch;
    QStringList declarations;
    QStringList arguments;
    QStringList outputs;
    Params setValues;
    Params argumentValues;
    int outputNumber = 0;
    for (const ProcParam& p : params) {
        if (p.direction == Direction::Input) {
            arguments << QStringLiteral("?");
            argumentValues.append(p.value);
            continue;
        }
        const QString variable = QStringLiteral("@orva_out%1").arg(++outputNumber);
        declarations << QStringLiteral("DECLARE %1 %2;").arg(variable, declaredType(p));
        if (p.direction == Direction::InputOutput) {
            declarations << QStringLiteral("SET %1 = ?;").arg(variable);
            setValues.append(p.value);
        }
        arguments << variable + QStringLiteral(" OUTPUT");
        QString label = p.name.isEmpty() ? variable : p.name;
        // The label stands in brackets, where a ']' must be doubled or it would end the name.
        label.replace(QLatin1Char(']'), QLatin1String("]]"));
        outputs << QStringLiteral("%1 AS [%2]").arg(variable, label);
    }

    QString exec = QStringLiteral("EXEC ") + procedure;
    if (!arguments.isEmpty())
        exec += QLatin1Char(' ') + arguments.join(QStringLiteral(", "));
    // Without outputs the plain EXEC suffices, and hasOutput stays unset so that callProcedure
    // does not take a result away.
    if (outputs.isEmpty()) {
        batch.sql = exec;
        batch.values = argumentValues;
        return batch;
    }
    batch.sql = declarations.join(QLatin1Char(' ')) + QLatin1Char(' ') + exec + QStringLiteral("; SELECT ")
                + outputs.join(QStringLiteral(", "));
    // Values are bound by position, and the SET markers stand ahead of the EXEC markers in the
    // text. Joining the lists the other way round would give the variables the wrong values.
    batch.values = setValues + argumentValues;
    batch.hasOutput = true;
    return batch;
}

// ---- backend --------------------------------------------------------------------------------

std::shared_ptr<OdbcBackend> OdbcBackend::open(const OdbcSettings& settings, const QString& password)
{
    static std::atomic<int> counter{0};
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        throw Error(QStringLiteral("The ODBC database driver (QODBC) is not installed."));

    std::shared_ptr<OdbcBackend> backend(new OdbcBackend);
    // QtSql keeps connections in one registry by name, so each backend needs its own. The atomic
    // counter keeps names distinct even when threads open at once.
    backend->m_name = QStringLiteral("orva_odbc_%1").arg(++counter);
    backend->m_connectionString = odbcConnectionString(settings);
    backend->m_sqlServer = isSqlServer(settings);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), backend->m_name);
    // Connect options count only if set before open, when the settings' text is the sole sign of
    // the server type.
    if (backend->m_sqlServer)
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15"));
    {
        // The password travels only in this string, which QtSql forgets once the driver has
        // connected: the stored name is put back to the string without it.
        QString withPassword = backend->m_connectionString;
        if (!password.isEmpty())
            withPassword += QStringLiteral("PWD=%1;").arg(attributeValue(password));
        db.setDatabaseName(withPassword);
        const bool opened = db.open();
        db.setDatabaseName(backend->m_connectionString);
        withPassword.fill(QLatin1Char(' '));
        if (!opened) {
            const Error error = errorOf(db.lastError(), backend->m_connectionString);
            // The local handle is released before removeDatabase, which expects no QSqlDatabase to
            // refer to the connection. Clearing m_name then makes the destructor's close do
            // nothing.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(backend->m_name);
            backend->m_name.clear();
            throw error;
        }
    }
    backend->m_db = db;
    // The server type is known only after connecting, so this catches a SQL Server that the
    // settings' text did not reveal.
    if (db.driver() && db.driver()->dbmsType() == QSqlDriver::MSSqlServer)
        backend->m_sqlServer = true;
    if (backend->m_sqlServer) {
        // Procedures then send no row counts ahead of their rows, and "mm/dd/yyyy" texts read as
        // month first whatever the login's language.
        backend->execute(QStringLiteral("SET NOCOUNT ON; SET DATEFORMAT mdy"), {});
    }
    return backend;
}

OdbcBackend::~OdbcBackend()
{
    close();
}

bool OdbcBackend::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void OdbcBackend::close()
{
    // An empty name means already closed or never opened, so close may be called repeatedly, as it
    // is when the destructor follows an explicit close.
    if (m_name.isEmpty())
        return;
    if (m_db.isOpen()) {
        // Closing discards an open transaction; say so to the server rather than leave it to the
        // driver, some of which refuse to disconnect inside one.
        if (m_inTransaction)
            m_db.rollback();
        m_db.close();
    }
    // The member must let go of the connection before it is removed from the registry, for the
    // same reason as in open.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_inTransaction = false;
}

void OdbcBackend::requireOpen() const
{
    if (!isOpen())
        raiseObjectClosed();
}

void OdbcBackend::setCommandTimeout(int seconds)
{
    // Negative values become 0, which ODBC takes as no timeout. run reads the field for each
    // statement, so a change applies from the next one on.
    m_commandTimeout = qMax(0, seconds);
}

void OdbcBackend::run(QSqlQuery& query, const QString& sql, const Params& values)
{
    // Both settings go in before prepare. Forward-only reading suits readRows, which passes over
    // the rows once and copies them.
    query.setForwardOnly(true);
    // Decimals and money arrive as their exact text, never through a double.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(sql))
        throw errorOf(query, sql);

    const SQLHANDLE stmt = statementHandle(query);
    if (!stmt)
        throw Error(QStringLiteral("The ODBC driver gave no statement handle; the command timeout cannot be set."),
                    sql);
    // The timeout belongs to the statement handle, so it is set after prepare has supplied one and
    // before exec starts the work.
    const SQLRETURN r = SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_commandTimeout)), 0);
    if (!SQL_SUCCEEDED(r)) {
        const auto diagnostic = diagnosticOf(stmt);
        throw Error(diagnostic.second.isEmpty() ? QStringLiteral("The ODBC driver refused the command timeout.")
                                                : diagnostic.second,
                    sql, 0, diagnostic.first);
    }

    const int markers = sqltext::countPlaceholders(sql);
    // Too few values fail here, before anything is executed. Surplus ones are ignored: with two
    // markers and three values, the first two are bound.
    if (values.size() < markers)
        throw Error(QString::fromLatin1(kMissingValue), sql);
    for (int i = 0; i < markers; ++i)
        query.addBindValue(bindable(values[i]));
    if (!query.exec())
        throw errorOf(query, sql);
}

Recordset OdbcBackend::execute(const QString& sql, const Params& params)
{
    requireOpen();
    QSqlQuery query(m_db);
    run(query, sql, params);
    // Everything is read while the query still exists. The Recordset owns its rows and outlives
    // it.
    Results results = readResults(query, sql);
    return firstResult(results);
}

Recordset OdbcBackend::callProcedure(const QString& name, QList<ProcParam>& params)
{
    requireOpen();
    const ProcedureBatch batch = procedureBatch(name, params);
    QSqlQuery query(m_db);
    try {
        run(query, batch.sql, batch.values);
    } catch (const Error& e) {
        // The error is raised again with the procedure's name as its source, since the caller
        // would not recognise the generated batch text.
        throw Error(e.Description(), name, e.NativeError(), e.SqlState());
    }
    Results results;
    try {
        results = readResults(query, batch.sql);
    } catch (const Error& e) {
        throw Error(e.Description(), name, e.NativeError(), e.SqlState());
    }
    if (!batch.hasOutput)
        return firstResult(results);

    if (results.sets.isEmpty())
        throw Error(QStringLiteral("Procedure '%1' returned no output parameters.").arg(name.trimmed()), name);
    // The batch's own SELECT comes last, so its set is taken off and the procedure's own results
    // remain. If there were none, firstResult returns an empty Recordset.
    const Recordset outputs = results.sets.takeLast();
    int column = 0;
    for (ProcParam& p : params) {
        // Inputs have no column in the output row, so column moves on only for the others. For
        // input, output, in/out the last two read columns 0 and 1, the order in which
        // procedureBatch listed them.
        if (p.direction == Direction::Input)
            continue;
        p.value = outputs.RecordCount() > 0 ? outputs.row(0).value(column) : QVariant();
        ++column;
    }
    return firstResult(results);
}

// ---- transactions ---------------------------------------------------------------------------

void OdbcBackend::beginTransaction()
{
    requireOpen();
    if (m_inTransaction)
        throw Error(
            QStringLiteral("A transaction is already open on this connection; nested transactions are not supported."));
    if (!m_db.transaction()) {
        // A refusal without any error from the driver is taken to mean that it has no transactions
        // at all.
        if (!m_db.lastError().isValid())
            throw Error(QStringLiteral("The database driver does not support transactions."),
                        QStringLiteral("BeginTrans"));
        throw errorOf(m_db.lastError(), QStringLiteral("BeginTrans"));
    }
    // Set only after the driver has agreed, so a failed begin leaves nothing to roll back.
    m_inTransaction = true;
}

void OdbcBackend::commitTransaction()
{
    requireOpen();
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction is active."));
    // A failed commit leaves the transaction open, for the caller's rollback.
    if (!m_db.commit())
        throw errorOf(m_db.lastError(), QStringLiteral("CommitTrans"));
    m_inTransaction = false;
}

void OdbcBackend::rollbackTransaction()
{
    requireOpen();
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction is active."));
    // Cleared before the attempt, unlike in commitTransaction: after a failed rollback this object
    // counts no transaction as open, and a second rollback call is refused.
    m_inTransaction = false;
    if (!m_db.rollback())
        throw errorOf(m_db.lastError(), QStringLiteral("RollbackTrans"));
}

}  // namespace db
