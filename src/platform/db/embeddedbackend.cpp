#include "platform/db/embeddedbackend.h"

#include <QDateTime>
#include <QHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/db/datebinding.h"
#include "platform/db/error.h"
#include "platform/db/lockwait.h"
#include "platform/db/rowcursor.h"
#include "platform/db/tsql.h"
#include "platform/db/unicodecase.h"

namespace db {

namespace {

// The most of each database file read through a memory mapping (larger files read the rest
// page by page). Mapped pages are the system's file cache, shared, not the program's own memory.
constexpr qint64 kMappedBytes = qint64(4) << 30;

const char* const kTimeout = "Query timeout expired";

// A cached statement still takes and gives back its work space at every run (the page caches of
// the temporary tables of its WITH parts, a few hundred kilobytes): with glibc's defaults the top
// of the heap went back to the system after each run and the next began in fresh pages, three
// quarters of a one-row search. Freed memory up to 64 MB now stays with the process, and blocks
// under 32 MB come from the heap, as glibc's own adjustment settles on after a while.
void keepFreedMemory()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    });
#endif
}

// Counts the statements running inside one another (a statement, the procedure file it calls).
struct DepthGuard {
    explicit DepthGuard(int& depth)
        : depth(depth)
    {
        ++depth;
    }
    ~DepthGuard() { --depth; }
    int& depth;
};

bool onlyBlanksFollow(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';'))
        ++p;
    return p >= end;
}

// How a column's declared type reads back.
enum class ColumnKind { Plain, Date, DateTime, Money, Bit };

ColumnKind kindOf(const char* declType)
{
    if (!declType)
        return ColumnKind::Plain;
    const QByteArray t = QByteArray(declType).toUpper();
    if (t == "DATE")
        return ColumnKind::Date;
    if (t.contains("DATE") || t.contains("TIME"))
        return ColumnKind::DateTime;
    if (t.contains("MONEY") || t.contains("CURRENCY"))
        return ColumnKind::Money;
    if (t == "BIT" || t.startsWith("BOOL"))
        return ColumnKind::Bit;
    return ColumnKind::Plain;
}

}  // namespace

// A prepared statement with what its runs need, read once for each preparation of it: which value
// each placeholder takes and whether it stands for a date, the columns' names and how each reads
// back. SQLite prepares a statement again when the schema under it changed; its count of those
// tells when the shape must be read again.
struct EmbeddedBackend::Statement {
    static constexpr int kNextPlain = std::numeric_limits<int>::min();  // a plain `?`: the next value
    sqlite3_stmt* stmt = nullptr;
    bool cached = false;
    bool running = false;     // stepping now, perhaps further out in a nested call
    int placeholdersAt = -1;  // the preparation they were read at; -1 not yet
    qint64 placeholdersOfCatalog = -1;
    std::vector<int> values;  // for each placeholder, the index of its value or kNextPlain
    std::vector<bool> asDate;
    int columnsAt = -1;
    QStringList names;
    std::vector<ColumnKind> kinds;
};

// The statements of one text in order, each kept prepared; finalised with the script.
struct EmbeddedBackend::Script {
    std::vector<std::unique_ptr<Statement>> parts;
    bool running = false;
    qint64 catalogGeneration = -1;  // the catalog its text was flattened against
    Script() = default;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    ~Script()
    {
        for (const auto& part : parts)
            sqlite3_finalize(part->stmt);
    }
};

namespace {

int preparations(sqlite3_stmt* stmt)
{
    return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

// While the guard holds a statement it is running: a scalar procedure file it calls may prepare
// (and cache) statements of its own, and the cache must neither evict nor reuse this one
// meanwhile. A cached statement is reset for its next run, any other finalised.
template <typename S> struct RunningStatement {
    explicit RunningStatement(S& statement)
        : s(statement)
    {
        s.running = true;
    }
    RunningStatement(const RunningStatement&) = delete;
    RunningStatement& operator=(const RunningStatement&) = delete;
    ~RunningStatement()
    {
        s.running = false;
        if (s.cached) {
            // Reset, a kept statement holds no read transaction or lock between runs, and
            // without its values no copy of a large one either.
            sqlite3_reset(s.stmt);
            sqlite3_clear_bindings(s.stmt);
        } else {
            sqlite3_finalize(s.stmt);
            s.stmt = nullptr;
        }
    }
    S& s;
};

// A stored date as SQLite and the stand-in procedures write it: "yyyy-MM-dd", then "hh:mm",
// "hh:mm:ss" or "hh:mm:ss.zzz" after a blank (or "hh:mm:ss[.zzz]" after a "T"), a fraction of more
// than three digits read to the millisecond. Read from its characters: the general date parser
// takes some thirty microseconds a value, which a result of a hundred thousand dates pays in
// seconds. False for any other text, or a date or time that does not exist.
bool readIsoDateTime(QStringView text, QDate& date, QTime& time)
{
    const qsizetype n = text.size();
    const auto digits = [&](qsizetype at, qsizetype count, int& value) {
        if (at + count > n)
            return false;
        value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day;
    if (n < 10 || !digits(0, 4, year) || text[4] != u'-' || !digits(5, 2, month) || text[7] != u'-'
        || !digits(8, 2, day))
        return false;
    date = QDate(year, month, day);
    if (!date.isValid())
        return false;
    if (n == 10) {
        time = QTime(0, 0);
        return true;
    }
    const bool blank = text[10] == u' ';
    if (!blank && text[10] != u'T')
        return false;
    int hour, minute, second = 0, msec = 0;
    if (!digits(11, 2, hour) || n < 16 || text[13] != u':' || !digits(14, 2, minute))
        return false;
    if (n == 16) {
        if (!blank)
            return false;
    } else {
        if (text[16] != u':' || !digits(17, 2, second))
            return false;
        if (n > 19) {
            if (text[19] != u'.' || n < 23 || !digits(20, 3, msec))
                return false;
            for (qsizetype i = 23; i < n; ++i)
                if (text[i] < u'0' || text[i] > u'9')
                    return false;
        }
    }
    time = QTime(hour, minute, second, msec);
    return time.isValid();
}

// The local date-times of one result, each made once: a local date-time asks the time zone for
// its offset, which costs more than reading the rest of the row, and a result's dates repeat.
class LocalDateTimes {
public:
    QDateTime of(QDate date, QTime time)
    {
        const qint64 key = date.toJulianDay() * 86'400'000 + time.msecsSinceStartOfDay();
        if (const auto it = m_made.constFind(key); it != m_made.constEnd())
            return *it;
        if (m_made.size() >= 4096)
            m_made.clear();
        return *m_made.insert(key, QDateTime(date, time));
    }

private:
    QHash<qint64, QDateTime> m_made;
};

// A column's value of the current row. Read through the column's sqlite3_value, one look-up per
// cell rather than one per property: the handle is never shared between threads.
QVariant readColumn(sqlite3_value* value, ColumnKind kind, LocalDateTimes* made = nullptr)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(value);
        if (kind == ColumnKind::Bit)
            return QVariant(v != 0);
        if (kind == ColumnKind::Money)
            return QVariant::fromValue(Currency::fromUnits(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        if (kind == ColumnKind::Money)
            return QVariant::fromValue(Currency::fromDouble(v));
        return QVariant(v);
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
        return QVariant(QByteArray(p, sqlite3_value_bytes(value)));
    }
    default:
        break;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const QString text = QString::fromUtf8(p, sqlite3_value_bytes(value));
    switch (kind) {
    case ColumnKind::Date:
    case ColumnKind::DateTime: {
        QDate date;
        QTime time;
        if (!readIsoDateTime(text, date, time))
            return QVariant(text);
        if (kind == ColumnKind::Date && time == QTime(0, 0))
            return QVariant(date);
        return QVariant(made ? made->of(date, time) : QDateTime(date, time));
    }
    case ColumnKind::Money: {
        const auto c = Currency::parse(text);
        return c ? QVariant::fromValue(*c) : QVariant(text);
    }
    case ColumnKind::Bit:
        return QVariant(text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    case ColumnKind::Plain: {
        // An expression such as GetDate() has no declared type: a full ISO date-time reads as a date.
        static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}(\.\d{1,7})?$)"));
        if (text.size() >= 19 && text.size() <= 27 && iso.match(text).hasMatch()) {
            QDate date;
            QTime time;
            if (readIsoDateTime(text, date, time))
                return QVariant(made ? made->of(date, time) : QDateTime(date, time));
        }
        return QVariant(text);
    }
    }
    return QVariant(text);
}

// A text cell of a row handed to a sink, written into the text the same cell of the row before
// holds, so that stepping a long result allocates nothing for most cells. Only ASCII text of a
// column read as it stands (no date, money or bit type) and shorter than the date-time such a
// text could read as ("yyyy-mm-dd hh:mm:ss"): what readColumn gives it is the text itself.
// False, the slot untouched, otherwise.
bool readShortTextInto(QVariant& slot, sqlite3_value* value, ColumnKind kind)
{
    if (kind != ColumnKind::Plain || slot.typeId() != QMetaType::QString || sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    const auto* p = sqlite3_value_text(value);
    const int n = sqlite3_value_bytes(value);
    if (!p || n >= 19)
        return false;
    unsigned char high = 0;
    for (int k = 0; k < n; ++k)
        high |= p[k];
    if (high >= 0x80)
        return false;
    // A text the sink kept a copy of is copied here first (the copy keeps its own).
    QString& text = *static_cast<QString*>(slot.data());
    text.resize(n);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (int k = 0; k < n; ++k)
        out[k] = char16_t(p[k]);
    return true;
}

// The current row appended to `rows`. A short ASCII text equal to the same cell of the row
// above shares that row's text (the same value readShortTextInto's rule reads): a result's
// codes, types, names and dates repeat down a column, and each shared cell is one allocation and
// one copy fewer in a result held whole.
void appendRow(QVector<Row>& rows, sqlite3_stmt* stmt, const std::vector<ColumnKind>& kinds, LocalDateTimes* made)
{
    const int columns = int(kinds.size());
    Row row(columns);
    QVariant* cells = row.data();
    const QVariant* above = rows.isEmpty() || rows.constLast().size() != columns ? nullptr
                                                                                 : rows.constLast().constData();
    for (int c = 0; c < columns; ++c) {
        sqlite3_value* const value = sqlite3_column_value(stmt, c);
        if (above && kinds[size_t(c)] == ColumnKind::Plain && above[c].typeId() == QMetaType::QString
            && sqlite3_value_type(value) == SQLITE_TEXT) {
            const auto* p = sqlite3_value_text(value);
            const int n = sqlite3_value_bytes(value);
            const QString& text = *static_cast<const QString*>(above[c].constData());
            if (p && n < 19 && text.size() == n) {
                int k = 0;
                while (k < n && p[k] < 0x80 && text[k].unicode() == p[k])
                    ++k;
                if (k == n) {
                    cells[c] = above[c];
                    continue;
                }
            }
        }
        cells[c] = readColumn(value, kinds[size_t(c)], made);
    }
    rows.append(std::move(row));
}

// Only a text that could be a date ("m/d/yyyy…": a digit first, a slash within the first three
// characters) goes to the date reader; codes, names and numbers go as they stand, unlooked at.
bool mayBeDateText(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    const QString& s = *static_cast<const QString*>(value.constData());
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    if (i >= s.size() || !s[i].isDigit())
        return false;
    for (qsizetype j = i + 1; j < s.size() && j <= i + 2; ++j)
        if (s[j] == QLatin1Char('/'))
            return true;
    return false;
}

// A date text the windows send becomes ISO text only where it stands for a date (`asDate`); any
// other text is stored as typed. Date and date-time values are ISO text wherever they go.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& raw, bool asDate)
{
    const bool text = raw.typeId() == QMetaType::QString;
    const bool normalise = (asDate || !text) && mayBeDateText(raw);
    const QVariant normalised = normalise ? tsql::normaliseBoundValue(raw) : QVariant();
    const QVariant& v = normalise ? normalised : raw;
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else if (v.metaType() == QMetaType::fromType<Currency>()) {
        // The folder keeps an amount as a double: an amount it cannot keep to its last decimal
        // (its cents, for an amount in cents) is refused rather than stored changed.
        const Currency amount = v.value<Currency>();
        const double stored = amount.toDouble();
        const std::int64_t raw = amount.raw();
        const bool kept = raw % 100 == 0 ? std::llround(stored * 100.0) == raw / 100
                                         : Currency::fits(stored) && Currency::fromDouble(stored).raw() == raw;
        if (!kept)
            throw Error(QStringLiteral("The amount %1 is too large to be stored to the cent.").arg(amount.toDisplay()));
        rc = sqlite3_bind_double(stmt, index, stored);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            const QByteArray u = static_cast<const QString*>(v.constData())->toUtf8();
            rc = sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw Error(
            QStringLiteral("Could not bind value %1: %2").arg(index).arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

bool identStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool identPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The identifier starting at `i` (bare, "quoted" or [bracketed]); `end` is one past it.
QString identifierAt(const QString& s, int i, int& end)
{
    const QChar c = s[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
        const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
        const int j = s.indexOf(close, i + 1);
        if (j < 0) {
            end = i + 1;
            return {};
        }
        end = j + 1;
        return s.mid(i + 1, j - i - 1);
    }
    int j = i;
    while (j < s.size() && identPart(s[j]))
        ++j;
    end = j;
    return s.mid(i, j - i);
}

bool isDatabaseName(const QString& name)
{
    for (const QString& n : EmbeddedBackend::databaseNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

QString EmbeddedBackend::oneFileText(const QString& sql)
{
    if (!sql.contains(QLatin1Char('.')))
        return sql;
    QString out;
    out.reserve(sql.size());
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < n && !(sql[j] == QLatin1Char('\'') && (j + 1 >= n || sql[j + 1] != QLatin1Char('\''))))
                j += sql[j] == QLatin1Char('\'') ? 2 : 1;
            j = qMin(j + 1, n);
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (identStart(c) || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            int end = i;
            const QString name = identifierAt(sql, i, end);
            // A database qualifier is a name of the folder's databases right before a dot, itself not
            // after one ("x.Billing.y" names a column of a table Billing).
            const bool afterDot = !out.isEmpty() && out.back() == QLatin1Char('.');
            if (!afterDot && end < n && sql[end] == QLatin1Char('.') && isDatabaseName(name)) {
                int next = end + 1;
                int dboEnd = next;
                if (next < n
                    && (identStart(sql[next]) || sql[next] == QLatin1Char('"') || sql[next] == QLatin1Char('['))
                    && identifierAt(sql, next, dboEnd).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0
                    && dboEnd < n && sql[dboEnd] == QLatin1Char('.'))
                    next = dboEnd + 1;
                i = next;
                continue;
            }
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

namespace {

void restrictToOwner(const QString& path, bool folder)
{
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (folder)
        p |= QFile::ExeOwner;
    QFile::setPermissions(path, p);
}

}  // namespace

const QStringList& EmbeddedBackend::databaseNames()
{
    static const QStringList names{
        QStringLiteral("Default"),    QStringLiteral("Billing"),  QStringLiteral("Patient_Data"),
        QStringLiteral("Build_File"), QStringLiteral("Password"), QStringLiteral("Prepaid"),
        QStringLiteral("Radiology"),  QStringLiteral("Station"),  QStringLiteral("Accounting")};
    return names;
}

QString EmbeddedBackend::fileNameOf(const QString& database)
{
    for (const QString& n : databaseNames())
        if (n.compare(database, Qt::CaseInsensitive) == 0)
            return n + QStringLiteral(".db");
    return database + QStringLiteral(".db");
}

std::shared_ptr<EmbeddedBackend> EmbeddedBackend::open(const QString& folder, const QString& proceduresRoot)
{
    keepFreedMemory();
    // Patient data and password hashes: a new folder and its file are the owner's alone.
    const bool newFolder = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Cannot create the data folder %1.").arg(QDir::toNativeSeparators(folder)));
    if (newFolder)
        restrictToOwner(folder, true);
    std::shared_ptr<EmbeddedBackend> backend(new EmbeddedBackend);
    backend->m_folder = QDir(folder).absolutePath();
    const QDir dir(backend->m_folder);

    const QString mainFile = dir.filePath(fileNameOf(QStringLiteral("Default")));
    // Workstations started together may all find no file: it is made only where none is, so
    // that none empties the file another one has begun to fill.
    if (!QFileInfo::exists(mainFile)) {
        QFile created(mainFile);
        if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            created.close();
    }
    const QByteArray mainPath = mainFile.toUtf8();
    sqlite3* db = nullptr;
    // The engine's count of its memory takes a lock on every allocation (a few in each row);
    // nothing here reads the count. Only possible before the engine's first use, refused after.
    static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(uncounted);
    // The pages a savepoint or a statement may have to put back are kept in memory. At the
    // engine's 64 KB, the first savepoint of a transaction that went beyond it made that journal
    // a temporary file for the rest of the transaction: each later line of a posting (one
    // savepoint each) then wrote every page it touched to the file with a system call of its
    // own, a third of the posting's time. The journal holds only the pages a unit changed that
    // were there before it, and is emptied when the outermost one ends.
    static const bool journalInMemory = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1) == SQLITE_OK;
    Q_UNUSED(journalInMemory);
    // A connection serves one thread, so the engine's own lock around every call (a tenth of a
    // long search's time, one lock per field read) is left out.
    int rc = sqlite3_open_v2(mainPath.constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw Error(
            QStringLiteral("Cannot open the data folder %1: %2").arg(QDir::toNativeSeparators(folder), message));
    }
    backend->m_db = db;
    backend->m_turn = std::make_unique<WriterTurn>(mainFile + QStringLiteral("-turn"));
    sqlite3_extended_result_codes(db, 1);
    backend->setCommandTimeout(backend->m_commandTimeout);
    tsql::registerFunctions(db);
    registerUnicodeCase(db);

    backend->turnToWriteAheadLog();
    // A search of a million patients visits thousands of pages: they stay in memory between
    // searches (the default keeps 2 MB, and every further page is a read from the system).
    backend->executeNative(QStringLiteral("PRAGMA cache_size=-65536"));
    // Read through a mapping of the file rather than a system call a page: a search that
    // looks up a hundred thousand admissions spent a third of its time copying pages in.
    backend->executeNative(QStringLiteral("PRAGMA mmap_size=%1").arg(kMappedBytes));
    // Opening a folder made before writes nothing, so that it never waits for another's save.
    if (backend->executeNative(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'tbDataFolderLayout'"))
            .RecordCount()
        == 0)
        backend->executeNative(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS main.tbDataFolderLayout (Name TEXT PRIMARY KEY, Value TEXT, SetAt TEXT)"));
    backend->carryOverSeparateFiles();
    backend->loadProcedureIndex(proceduresRoot);
    return backend;
}

// Workstations opening a new folder together each turn its empty file to the write-ahead log.
// Of those that try at the same moment the engine lets one through and refuses the others at
// once, without calling the wait for a lock (a refused one holds the read lock the other one
// waits on): a refused one tries again until the other is done, within the usual wait for a lock.
void EmbeddedBackend::turnToWriteAheadLog()
{
    QElapsedTimer waited;
    for (;;) {
        m_lockRefused = false;
        try {
            executeNative(QStringLiteral("PRAGMA journal_mode=WAL"));
            return;
        } catch (const Error& e) {
            if ((e.NativeError() & 0xff) != SQLITE_BUSY || m_lockRefused)
                throw;
            if (!waited.isValid())
                waited.start();
            if (waited.elapsed() >= lockWaitLimitMs())
                throw Error(QString::fromLatin1(kLockedOut), e.Source(), e.NativeError());
        }
        sqlite3_sleep(10);
    }
}

// A folder made by an older program keeps each database in a file of its own. Their tables move
// into the one file, each file in one transaction, and the file is then renamed "<name>.db.carried"
// (kept, never deleted). The move is recorded in the same transaction, so a workstation that dies
// between the commit and the rename only renames at the next opening.
void EmbeddedBackend::carryOverSeparateFiles()
{
    const QDir dir(m_folder);
    for (const QString& name : databaseNames()) {
        if (name == QLatin1String("Default"))
            continue;
        const QString path = dir.filePath(fileNameOf(name));
        if (!QFileInfo::exists(path))
            continue;
        const QString carried = QStringLiteral("carried ") + name;
        if (executeNative(QStringLiteral("SELECT 1 FROM main.tbDataFolderLayout WHERE Name = ?"), {carried})
                .RecordCount()
            == 0) {
            executeNative(QStringLiteral("ATTACH DATABASE ? AS orva_carried"), {path});
            try {
                // Its write-ahead log into the file, so that the renamed file is whole on its own.
                executeNative(QStringLiteral("PRAGMA orva_carried.wal_checkpoint(TRUNCATE)"));
                executeNative(QStringLiteral("BEGIN IMMEDIATE"));
                const Recordset objects = executeNative(
                    QStringLiteral("SELECT type, name, sql FROM orva_carried.sqlite_master WHERE sql IS NOT NULL AND "
                                   "name NOT LIKE 'sqlite_%' "
                                   "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END"));
                for (const Row& object : objects.GetRows()) {
                    const QString type = object.value(0).toString();
                    const QString table = object.value(1).toString();
                    if (executeNative(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = ? COLLATE NOCASE"),
                                      {table})
                            .RecordCount())
                        throw Error(
                            QStringLiteral("Cannot carry %1 over into the data folder's file: %2 %3 is there already.")
                                .arg(fileNameOf(name), type, table));
                    executeNative(object.value(2).toString());
                    if (type == QLatin1String("table"))
                        executeNative(
                            QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM orva_carried.\"%1\"").arg(table));
                }
                executeNative(
                    QStringLiteral(
                        "INSERT INTO main.tbDataFolderLayout (Name, Value, SetAt) VALUES (?, ?, datetime('now'))"),
                    {carried, fileNameOf(name) + QStringLiteral(".carried")});
                executeNative(QStringLiteral("COMMIT"));
            } catch (const Error&) {
                if (!sqlite3_get_autocommit(m_db))
                    executeNative(QStringLiteral("ROLLBACK"));
                executeNative(QStringLiteral("DETACH DATABASE orva_carried"));
                throw;
            }
            executeNative(QStringLiteral("DETACH DATABASE orva_carried"));
        }
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);  // empty after the checkpoint
        QFile::remove(path + QStringLiteral(".carried"));
        if (!QFile::rename(path, path + QStringLiteral(".carried")))
            throw Error(QStringLiteral("Cannot rename %1 after carrying it over.").arg(QDir::toNativeSeparators(path)));
    }
}

EmbeddedBackend::EmbeddedBackend() = default;

EmbeddedBackend::~EmbeddedBackend()
{
    close();
}

void EmbeddedBackend::close()
{
    if (!m_db)
        return;
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    for (const auto& [text, statement] : m_statementCache)
        sqlite3_finalize(statement->stmt);
    m_statementCache.clear();
    for (sqlite3_stmt* command : std::as_const(m_savepointCommands))
        sqlite3_finalize(command);
    m_savepointCommands.clear();
    m_scriptCache.clear();
    m_reader.reset();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_inTransaction = false;
}

void EmbeddedBackend::evictIdleStatements()
{
    if (m_statementCache.size() < kStatementCacheSize)
        return;
    // Only statements nobody is running go: the ones further out on the stack keep stepping.
    for (auto it = m_statementCache.begin(); it != m_statementCache.end();) {
        if (it->second->running) {
            ++it;
        } else {
            sqlite3_finalize(it->second->stmt);
            it = m_statementCache.erase(it);
        }
    }
}

int EmbeddedBackend::progress(void* self)
{
    auto* backend = static_cast<EmbeddedBackend*>(self);
    const qint64 limitMs = qint64(backend->m_commandTimeout) * 1000;
    // The clock starts at the statement's first report, ten thousand steps into it: the many
    // look-ups that end before it never read the clock.
    if (!backend->m_statementTimer.isValid()) {
        backend->m_statementTimer.start();
        return 0;
    }
    return limitMs > 0 && backend->m_statementTimer.elapsed() > limitMs ? 1 : 0;
}

void EmbeddedBackend::requireOpen() const
{
    if (!m_db)
        raiseObjectClosed();
}

void EmbeddedBackend::setCommandTimeout(int seconds)
{
    m_commandTimeout = qMax(0, seconds);
    if (!m_db)
        return;
    sqlite3_busy_handler(m_db, &EmbeddedBackend::busy, this);
    sqlite3_progress_handler(m_db, 10000, &EmbeddedBackend::progress, this);
}

int EmbeddedBackend::busy(void* self, int count)
{
    auto* backend = static_cast<EmbeddedBackend*>(self);
    if (count == 0) {
        backend->m_lockWait.start();
        backend->m_lockRefused = false;
    }
    if (backend->m_turn)
        backend->m_turn->markWaiting();
    // The bound is the shorter of the lock wait's and the command timeout.
    qint64 limit = lockWaitLimitMs();
    if (backend->m_commandTimeout > 0)
        limit = qMin(limit, qint64(backend->m_commandTimeout) * 1000);
    const qint64 waited = backend->m_lockWait.elapsed();
    if (waited >= limit) {
        backend->m_lockRefused = true;
        backend->endLockWait();
        return 0;
    }
    // A wait of a moment (another workstation's ordinary save) goes unnoticed.
    constexpr qint64 kNoticeAfterMs = 300;
    if (waited >= kNoticeAfterMs) {
        backend->m_inBusyHandler = true;
        try {
            noticeLockWait(backend->m_lockNoticed ? LockWait::StillWaiting : LockWait::Began);
        } catch (...) { }
        backend->m_inBusyHandler = false;
        backend->m_lockNoticed = true;
    }
    sqlite3_sleep(int(qBound<qint64>(1, qMin<qint64>(count + 1, 50), limit - waited)));
    return 1;
}

void EmbeddedBackend::endLockWait()
{
    if (m_turn)
        m_turn->unmarkWaiting();
    if (!m_lockNoticed)
        return;
    m_lockNoticed = false;
    noticeLockWait(LockWait::Ended);
}

QString EmbeddedBackend::failureText(int rc) const
{
    if (rc == SQLITE_INTERRUPT)
        return QString::fromLatin1(kTimeout);
    if ((rc & 0xff) == SQLITE_BUSY && m_lockRefused)
        return QString::fromLatin1(kLockedOut);
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

QString EmbeddedBackend::connectionString() const
{
    return QStringLiteral("Provider=ORVA.Embedded;Data Source=%1").arg(QDir::toNativeSeparators(m_folder));
}

Recordset EmbeddedBackend::runStatements(const QString& sql, const Params& params, bool missingIsNull)
{
    requireOpen();
    // The engine allows nothing on a connection from inside its wait for a lock; what the notice's
    // painting sets off (a timer's look-up) is refused instead.
    if (m_inBusyHandler)
        throw Error(QStringLiteral("Another workstation is saving; please wait until it has finished."), sql);
    // A statement run from inside another (a scalar procedure file) counts against the outer
    // statement's time: restarting the clock would let the outer one run for ever.
    // The rows go to the sink from the first outermost text that returns rows: the transaction's
    // own BEGIN before a procedure's text returns none and leaves the sink to it.
    RowSink* const sink = m_runDepth == 0 ? m_rowSink : nullptr;
    if (m_runDepth == 0)
        m_statementTimer.invalidate();
    const DepthGuard depth(m_runDepth);
    // The notice of a wait for another workstation's lock goes once the statement has it.
    const struct LockWaitEnd {
        EmbeddedBackend* backend;
        ~LockWaitEnd() { backend->endLockWait(); }
    } lockWaitEnd{this};

    // Cached statements are found by the caller's text; only a text prepared anew is flattened
    // (a cached one running further out is prepared anew as well). A procedure file's text is
    // kept whole, every statement of it prepared, once it ran to its end.
    const bool procedureText = missingIsNull;
    Script* script = nullptr;
    std::unique_ptr<Script> building;
    if (procedureText) {
        auto kept = m_scriptCache.find(sql);
        if (kept != m_scriptCache.end() && !kept->second->running
            && kept->second->catalogGeneration != m_catalogGeneration) {
            m_scriptCache.erase(kept);
            kept = m_scriptCache.end();
        }
        if (kept == m_scriptCache.end())
            building = std::make_unique<Script>();
        else if (!kept->second->running)
            script = kept->second.get();
    }
    struct ScriptRun {
        Script* script;
        explicit ScriptRun(Script* s)
            : script(s)
        {
            if (script)
                script->running = true;
        }
        ~ScriptRun()
        {
            if (script)
                script->running = false;
        }
    } scriptRun(script);
    const auto found = procedureText ? m_statementCache.end() : m_statementCache.find(sql);
    const bool known = found != m_statementCache.end();
    Statement* const reusable = known && !found->second->running ? found->second.get() : nullptr;
    const QByteArray utf8 = reusable || script ? QByteArray() : sqliteText(sql).toUtf8();
    const char* tail = utf8.constData();
    const char* const end = tail + utf8.size();
    int sequential = 0;  // plain `?` placeholders count on across statements

    Recordset result;
    bool haveRows = false;
    qint64 changes = 0;
    size_t part = 0;
    for (bool whole = true; script ? part < script->parts.size() : reusable ? whole : tail < end;
         whole = false, ++part) {
        Statement fresh;
        Statement* statement = &fresh;
        if (script) {
            statement = script->parts[part].get();
        } else if (reusable) {
            statement = reusable;
        } else {
            const char* next = nullptr;
            const int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &fresh.stmt, &next);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(fresh.stmt);
                throw Error(failureText(rc), sql, rc);
            }
            tail = next;
            if (!fresh.stmt)
                continue;  // blank text or a comment between statements
            // The same text running further out keeps its cache place; this copy is its own.
            if (building) {
                auto owned = std::make_unique<Statement>();
                owned->stmt = std::exchange(fresh.stmt, nullptr);
                owned->cached = true;
                statement = owned.get();
                building->parts.push_back(std::move(owned));
            } else if (whole && !known && !procedureText && onlyBlanksFollow(next, end)
                       && (sqlite3_stmt_readonly(fresh.stmt) || sqlite3_bind_parameter_count(fresh.stmt) > 0)) {
                // A write is kept when it takes values, the kind run again and again; SQLite
                // looks each numbered value up among the others while it prepares, so a write
                // of many values prepared on every run paid the square of their count each time.
                // A write of none is mostly a one-off (schema, a script's step) and would only
                // push out the statements worth keeping.
                evictIdleStatements();
                auto owned = std::make_unique<Statement>();
                owned->stmt = std::exchange(fresh.stmt, nullptr);
                owned->cached = true;
                statement = owned.get();
                m_statementCache.emplace(sql, std::move(owned));
            }
        }
        const bool last = script ? part + 1 == script->parts.size() : onlyBlanksFollow(tail, end);
        Statement& s = *statement;
        const RunningStatement<Statement> running(s);

        if (s.placeholdersAt != preparations(s.stmt) || s.placeholdersOfCatalog != m_catalogGeneration)
            readPlaceholders(s, sql);
        for (size_t p = 0; p < s.values.size(); ++p) {
            const int i = int(p) + 1;
            const int index = s.values[p] == Statement::kNextPlain ? sequential++ : s.values[p];
            if (index < 0 || index >= params.size()) {
                if (!missingIsNull)
                    throw Error(QStringLiteral("No value given for one or more required parameters."), sql);
                sqlite3_bind_null(s.stmt, i);
            } else {
                bindValue(s.stmt, i, params[index], s.asDate[p]);
            }
        }

        // The columns are read once the first step has prepared the statement again where the
        // schema under it changed.
        int rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw Error(failureText(rc), sql, rc);
        if (s.columnsAt != preparations(s.stmt))
            readColumns(s);
        const int columns = int(s.kinds.size());
        QVector<Row> rows;
        LocalDateTimes made;
        if (sink && columns > 0 && last) {
            m_rowSink = nullptr;
            sink->columns(s.names);
            Row row(columns);
            for (; rc == SQLITE_ROW; rc = sqlite3_step(s.stmt)) {
                QVariant* cells = row.data();
                for (int c = 0; c < columns; ++c) {
                    const ColumnKind kind = s.kinds[size_t(c)];
                    sqlite3_value* const value = sqlite3_column_value(s.stmt, c);
                    if (!readShortTextInto(cells[c], value, kind))
                        cells[c] = readColumn(value, kind, &made);
                }
                sink->row(row);
            }
        } else {
            for (; rc == SQLITE_ROW; rc = sqlite3_step(s.stmt))
                appendRow(rows, s.stmt, s.kinds, &made);
        }
        if (rc != SQLITE_DONE)
            throw Error(failureText(rc), sql, rc);
        if (columns > 0) {
            result = Recordset(s.names, std::move(rows), -1);
            haveRows = true;
        } else {
            changes = sqlite3_changes64(m_db);
        }
    }
    if (building && !m_scriptCache.count(sql)) {
        if (qsizetype(m_scriptCache.size()) >= kScriptCacheSize) {
            for (auto it = m_scriptCache.begin(); it != m_scriptCache.end();)
                it = it->second->running ? std::next(it) : m_scriptCache.erase(it);
        }
        building->catalogGeneration = m_catalogGeneration;
        m_scriptCache.emplace(sql, std::move(building));
    }
    if (!haveRows)
        result = Recordset(QStringList(), QVector<Row>(), changes);
    return result;
}

// The declared kinds of the columns, read again when the schema changed.
void EmbeddedBackend::refreshCatalog()
{
    sqlite3_stmt* version = nullptr;
    qint64 schemaVersion = -1;
    if (sqlite3_prepare_v2(m_db, "PRAGMA main.schema_version", -1, &version, nullptr) == SQLITE_OK
        && sqlite3_step(version) == SQLITE_ROW)
        schemaVersion = sqlite3_column_int64(version, 0);
    sqlite3_finalize(version);
    if (schemaVersion == m_catalogVersion)
        return;
    m_dateColumns.clear();
    m_tableColumns.clear();
    m_textColumns.clear();
    m_otherColumns.clear();
    m_datePlaceholders.clear();
    ++m_catalogGeneration;
    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT lower(m.name), lower(p.name), upper(p.type) FROM main.sqlite_master m "
                           "JOIN pragma_table_info(m.name, 'main') p WHERE m.type IN ('table', 'view')",
                           -1, &columns, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(columns) == SQLITE_ROW) {
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(columns, 2));
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 1)));
            const ColumnKind kind = kindOf(type);
            m_tableColumns.insert(table);
            if (kind == ColumnKind::Date || kind == ColumnKind::DateTime) {
                m_dateColumns[table].insert(column);
                m_dateColumns[QString()].insert(column);
            }
            const QByteArray t(type ? type : "");
            if (t.contains("TEXT") || t.contains("CHAR") || t.contains("CLOB"))
                m_textColumns.insert(column);
            else
                m_otherColumns.insert(column);
        }
    }
    sqlite3_finalize(columns);
    m_catalogVersion = schemaVersion;
}

QString EmbeddedBackend::rewritten(const QString& sql)
{
    // A date column compared with a converted date-time reads its index (the catalog as it
    // stands when the text is first met).
    bool refreshed = false;
    const std::function<bool(const QString&, const QString&)> isDateColumn = [&](const QString& table,
                                                                                 const QString& column) {
        if (!refreshed) {
            refreshCatalog();
            refreshed = true;
        }
        if (!table.isEmpty() && m_tableColumns.contains(table))
            return m_dateColumns.value(table).contains(column);
        return m_dateColumns.value(QString()).contains(column) && !m_textColumns.contains(column);
    };
    return tsql::rewrite(sql, isDateColumn, m_sqliteFormsAccepted);
}

QString EmbeddedBackend::statementText(const QString& sql)
{
    requireOpen();
    return sqliteText(rewritten(sql));
}

QString EmbeddedBackend::sqliteText(const QString& sql)
{
    bool refreshed = false;
    return withOwnCollation(withLikeRanges(oneFileText(sql), [&](const QString& column) {
        if (!refreshed) {
            refreshCatalog();
            refreshed = true;
        }
        return m_textColumns.contains(column) && !m_otherColumns.contains(column);
    }));
}

QSet<int> EmbeddedBackend::datePlaceholdersOf(sqlite3_stmt* stmt)
{
    const QByteArray text(sqlite3_sql(stmt));
    if (auto it = m_datePlaceholders.constFind(text); it != m_datePlaceholders.constEnd())
        return *it;
    // A statement not seen before: the date columns as the schema now stands.
    refreshCatalog();
    const QSet<int> dates = datePlaceholders(QString::fromUtf8(text),
                                             [this](const QString& table, const QString& column) {
                                                 const auto it = m_dateColumns.constFind(table);
                                                 return it != m_dateColumns.constEnd() && it->contains(column);
                                             });
    if (m_datePlaceholders.size() > 1024)
        m_datePlaceholders.clear();
    m_datePlaceholders.insert(text, dates);
    return dates;
}

void EmbeddedBackend::readPlaceholders(Statement& statement, const QString& sql)
{
    const int count = sqlite3_bind_parameter_count(statement.stmt);
    const QSet<int> dates = count > 0 ? datePlaceholdersOf(statement.stmt) : QSet<int>();
    statement.values.assign(size_t(count), Statement::kNextPlain);
    statement.asDate.assign(size_t(count), false);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(statement.stmt, i);
        if (name && name[0] != '?')
            throw Error(QStringLiteral("Named parameters are not supported: %1").arg(QString::fromUtf8(name)), sql);
        if (name)
            statement.values[size_t(i - 1)] = QByteArray(name + 1).toInt() - 1;
        statement.asDate[size_t(i - 1)] = dates.contains(i);
    }
    statement.placeholdersAt = preparations(statement.stmt);
    statement.placeholdersOfCatalog = m_catalogGeneration;
}

void EmbeddedBackend::readColumns(Statement& statement)
{
    const int columns = sqlite3_column_count(statement.stmt);
    statement.names.clear();
    statement.kinds.clear();
    statement.names.reserve(columns);
    statement.kinds.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        statement.names << QString::fromUtf8(sqlite3_column_name(statement.stmt, c));
        statement.kinds.push_back(kindOf(sqlite3_column_decltype(statement.stmt, c)));
    }
    statement.columnsAt = preparations(statement.stmt);
}

Recordset EmbeddedBackend::executeNative(const QString& sql, const Params& params)
{
    return runStatements(sql, params, false);
}

Recordset EmbeddedBackend::execute(const QString& sql, const Params& params)
{
    requireOpen();
    auto it = m_rewriteCache.constFind(sql);
    if (it == m_rewriteCache.constEnd()) {
        // Whether a text is a procedure call depends on the text alone: it is tokenised once.
        const bool isCall = tsql::parseExec(sql, params).has_value();
        if (m_rewriteCache.size() > 512)
            m_rewriteCache.clear();
        it = m_rewriteCache.insert(sql, isCall ? QString() : rewritten(sql));
    }
    if (it->isNull()) {
        if (const auto call = tsql::parseExec(sql, params)) {
            QList<ProcParam> args;
            for (const QVariant& v : call->args)
                args.append(ProcParam{QString(), v, Direction::Input, 0});
            return callProcedure(call->procedure, args);
        }
    }
    try {
        return runStatements(*it, params, false);
    } catch (Error& e) {
        // Show the text as the caller wrote it.
        throw Error(e.Description(), sql, e.NativeError(), e.SqlState());
    }
}

// ---- transactions ---------------------------------------------------------------------------

void EmbeddedBackend::beginTransaction()
{
    requireOpen();
    if (m_inTransaction)
        throw Error(
            QStringLiteral("A transaction is already open on this connection; nested transactions are not supported."));
    beginWriting();
    m_inTransaction = true;
}

void EmbeddedBackend::beginWriting()
{
    requireOpen();
    // A wait of its own for the turn is a moment: the waiting one looks again within 50 ms.
    constexpr int kGiveWayMs = 1000;
    if (m_turn)
        m_turn->giveWay(qMin(kGiveWayMs, lockWaitLimitMs()));
    // IMMEDIATE takes the write lock now, so a transaction never fails halfway for want of it.
    executeNative(QStringLiteral("BEGIN IMMEDIATE"));
}

void EmbeddedBackend::commitTransaction()
{
    requireOpen();
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction is active."));
    if (sqlite3_get_autocommit(m_db)) {
        // The engine already rolled the transaction back (disk full, I/O error): nothing to commit.
        m_inTransaction = false;
        throw Error(
            QStringLiteral("The transaction was rolled back by the database after an error; nothing was saved."));
    }
    executeNative(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void EmbeddedBackend::rollbackTransaction()
{
    requireOpen();
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction is active."));
    m_inTransaction = false;
    if (!sqlite3_get_autocommit(m_db))
        executeNative(QStringLiteral("ROLLBACK"));
}

// ---- procedures -----------------------------------------------------------------------------

QString EmbeddedBackend::procedureKey(const QString& name)
{
    QString n = name.trimmed();
    n.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    QStringList parts;
    for (const QString& p : n.split(QLatin1Char('.')))
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    if (parts.isEmpty())
        return {};
    const QString proc = parts.last().toLower();
    QString database = QStringLiteral("default");
    if (parts.size() >= 2
        && !(parts.size() == 2 && parts.first().compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0))
        database = parts.first().toLower();
    return database + QLatin1Char('.') + proc;
}

void EmbeddedBackend::loadProcedureIndex(const QString& root)
{
    if (root.isEmpty())
        return;
    QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString database = info.dir().dirName();
        const QString key = database.toLower() + QLatin1Char('.') + info.completeBaseName().toLower();
        auto inserted = m_procedureFiles.insert(key, ProcedureFile{path, -1, {}});
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QString head = QString::fromUtf8(f.read(4096));
            static const QRegularExpression scalar(QStringLiteral(R"(^--\s*Returns:\s*scalar\b)"),
                                                   QRegularExpression::MultilineOption
                                                       | QRegularExpression::CaseInsensitiveOption);
            if (scalar.match(head).hasMatch())
                registerScalarFunction(key, *inserted);
        }
    }
}

namespace {

QVariant valueOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

struct ScalarBinding {
    EmbeddedBackend* backend;
    QString key;
};

}  // namespace

QString EmbeddedBackend::procedureText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression include(QStringLiteral(R"(^--\s*Include:\s*([\w-]+\.sqlpart)\s*$)"),
                                            QRegularExpression::MultilineOption
                                                | QRegularExpression::CaseInsensitiveOption);
    for (auto m = include.match(text); m.hasMatch(); m = include.match(text, m.capturedStart())) {
        QFile part(QFileInfo(path).dir().filePath(m.captured(1)));
        if (!part.open(QIODevice::ReadOnly))
            return {};
        QString shared = QString::fromUtf8(part.readAll());
        if (shared.endsWith(u'\n'))
            shared.chop(1);
        if (include.match(shared).hasMatch())
            return {};  // one level only: a part includes nothing
        text.replace(m.capturedStart(), m.capturedLength(), shared);
    }
    return text;
}

bool EmbeddedBackend::loadBody(ProcedureFile& file)
{
    file.body = procedureText(file.path);
    if (file.body.isNull())
        return false;
    // The arity is the highest "?n" the leading comment block declares.
    static const QRegularExpression argLine(QStringLiteral(R"(^--\s*\?(\d+)\b)"));
    for (const QString& line : file.body.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (!t.startsWith(QLatin1String("--")))
            break;
        const auto m = argLine.match(t);
        if (m.hasMatch())
            file.arity = qMax(file.arity, m.captured(1).toInt());
        static const QRegularExpression shorter(QStringLiteral(R"(^--\s*Also called with ([\d, or]+) values?\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (const auto s = shorter.match(t); s.hasMatch()) {
            static const QRegularExpression number(QStringLiteral(R"(\d+)"));
            for (auto it = number.globalMatch(s.captured(1)); it.hasNext();)
                file.shorter << it.next().captured(0).toInt();
        }
    }
    return true;
}

void EmbeddedBackend::registerScalarFunction(const QString& key, ProcedureFile& file)
{
    if (!loadBody(file))
        return;
    const QByteArray name = key.section(QLatin1Char('.'), 1).toUtf8();
    auto* binding = new ScalarBinding{this, key};
    sqlite3_create_function_v2(m_db, name.constData(), qMax(0, file.arity), SQLITE_UTF8, binding,
                               &EmbeddedBackend::scalarFunction, nullptr, nullptr,
                               [](void* p) { delete static_cast<ScalarBinding*>(p); });
}

void EmbeddedBackend::scalarFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* binding = static_cast<ScalarBinding*>(sqlite3_user_data(context));
    Params args;
    for (int i = 0; i < argc; ++i)
        args.append(valueOf(argv[i]));
    try {
        const ProcedureFile& file = binding->backend->m_procedureFiles[binding->key];
        Recordset rs = binding->backend->runStatements(file.body, args, true);
        if (!rs.IsOpen() || rs.FieldCount() == 0 || rs.RecordCount() == 0 || rs.row(0).value(0).isNull()) {
            sqlite3_result_null(context);
            return;
        }
        const QVariant v = rs.row(0).value(0);
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
            sqlite3_result_int64(context, v.toLongLong());
            return;
        case QMetaType::Double:
            sqlite3_result_double(context, v.toDouble());
            return;
        default:
            break;
        }
        const QByteArray text = v.metaType() == QMetaType::fromType<Currency>()
                                    ? v.value<Currency>().toPlain(4).toUtf8()
                                : v.typeId() == QMetaType::QDateTime
                                    ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8()
                                : v.typeId() == QMetaType::QDate
                                    ? v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8()
                                    : v.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } catch (const Error& e) {
        const QByteArray message = e.Description().toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
}

void EmbeddedBackend::registerProcedure(const QString& name, NativeProcedure procedure)
{
    m_nativeProcedures.insert(procedureKey(name), std::move(procedure));
}

bool EmbeddedBackend::hasProcedure(const QString& name) const
{
    const QString key = procedureKey(name);
    return m_nativeProcedures.contains(key) || m_procedureFiles.contains(key);
}

void EmbeddedBackend::runSavepointCommand(const QByteArray& sql)
{
    sqlite3_stmt*& command = m_savepointCommands[sql];
    if (!command && sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &command, nullptr) != SQLITE_OK) {
        const int rc = sqlite3_extended_errcode(m_db);
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(command);
        m_savepointCommands.remove(sql);
        throw Error(text, QString::fromLatin1(sql), rc);
    }
    const int stepped = sqlite3_step(command);
    const QString text = stepped == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    const int rc = stepped == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(m_db);
    sqlite3_reset(command);
    if (rc != SQLITE_OK)
        throw Error(text, QString::fromLatin1(sql), rc);
}

namespace {

// Runs `body` as one unit: a savepoint inside an open transaction, else a transaction of its own.
// A unit that writes takes the write lock at its start, so that it never fails halfway for want of
// it; one that only reads takes none and waits for no other workstation's write.
// A savepoint inside the open transaction takes no lock and needs none of a statement's rewriting:
// it is run as it stands (a posting opens one for every line it writes).
void savepointStatement(EmbeddedBackend& backend, const QByteArray& sql)
{
    backend.runSavepointCommand(sql);
}

template <typename F>
Recordset asUnit(EmbeddedBackend& backend, bool inTransaction, bool readOnly, int& depth, F&& body)
{
    const QByteArray savepoint = "orva_proc_" + QByteArray::number(depth);
    if (inTransaction)
        savepointStatement(backend, "SAVEPOINT " + savepoint);
    else if (readOnly)
        backend.executeNative(QStringLiteral("BEGIN DEFERRED"));
    else
        backend.beginWriting();
    ++depth;
    try {
        Recordset result = body();
        --depth;
        if (inTransaction)
            savepointStatement(backend, "RELEASE " + savepoint);
        else
            backend.executeNative(QStringLiteral("COMMIT"));
        return result;
    } catch (...) {
        --depth;
        if (!sqlite3_get_autocommit(backend.handle())) {
            try {
                if (inTransaction)
                    backend.executeNative(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(QString::fromLatin1(savepoint)));
                else
                    backend.executeNative(QStringLiteral("ROLLBACK"));
            } catch (const Error&) { }
        }
        throw;
    }
}

}  // namespace

Recordset EmbeddedBackend::callProcedure(const QString& name, QList<ProcParam>& params)
{
    requireOpen();
    const QString key = procedureKey(name);
    const bool nested = m_savepointDepth > 0 || m_inTransaction;

    if (auto native = m_nativeProcedures.find(key); native != m_nativeProcedures.end()) {
        NativeProcedure procedure = *native;
        return asUnit(*this, nested, false, m_savepointDepth, [&] { return procedure(*this, params); });
    }
    auto file = m_procedureFiles.find(key);
    if (file == m_procedureFiles.end())
        throw Error(QStringLiteral("Could not find stored procedure '%1'.").arg(name.trimmed()), name, 2812);
    if (file->body.isNull() && !loadBody(*file))
        throw Error(QStringLiteral("Cannot read stored procedure '%1'.").arg(name), file->path);
    return asUnit(*this, nested, isReadOnly(*file), m_savepointDepth, [&] { return callFile(name, *file, params); });
}

void EmbeddedBackend::callProcedure(const QString& name, QList<ProcParam>& params, RowSink& sink)
{
    requireOpen();
    // A procedure written in C++ may run several texts of its own: its result comes whole.
    if (m_nativeProcedures.contains(procedureKey(name))) {
        Backend::callProcedure(name, params, sink);
        return;
    }
    // Told whether the rows went by: a result that came from elsewhere than the text's last
    // statement arrives whole and is handed on here.
    struct Watched : RowSink {
        RowSink& to;
        bool used = false;
        explicit Watched(RowSink& sink)
            : to(sink)
        { }
        void columns(const QStringList& names) override
        {
            used = true;
            to.columns(names);
        }
        void row(const Row& values) override { to.row(values); }
    } watched(sink);
    struct SinkGuard {
        RowSink*& slot;
        ~SinkGuard() { slot = nullptr; }
    } guard{m_rowSink};
    m_rowSink = &watched;
    const Recordset rows = callProcedure(name, params);
    if (!watched.used)
        feed(rows, sink);
}

bool EmbeddedBackend::isReadOnly(ProcedureFile& file)
{
    if (file.readOnly >= 0)
        return file.readOnly == 1;
    const QByteArray utf8 = withOwnCollation(oneFileText(file.body)).toUtf8();  // as it will run
    const char* tail = utf8.constData();
    const char* const end = tail + utf8.size();
    // A statement that writes only this workstation's own temporary tables (a report's work rows)
    // leaves the folder as it is and counts as reading: told apart by what SQLite asks leave for
    // while it prepares the statement, triggers included. Anything else it asks for (a table of
    // the folder written, a schema change, a pragma, a transaction) counts as writing.
    struct Seen {
        bool writesFolder = false;
    } seen;
    const auto authorize = [](void* data, int action, const char*, const char*, const char* database,
                              const char*) -> int {
        bool reads = false;
        switch (action) {
        case SQLITE_READ:
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
            reads = true;
            break;
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            reads = database && qstrcmp(database, "temp") == 0;
            break;
        default:
            break;
        }
        if (!reads)
            static_cast<Seen*>(data)->writesFolder = true;
        return SQLITE_OK;
    };
    sqlite3_set_authorizer(m_db, authorize, &seen);
    const auto noAuthorizer = qScopeGuard([this] { sqlite3_set_authorizer(m_db, nullptr, nullptr); });
    bool readOnly = true;
    while (tail < end && readOnly) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        seen.writesFolder = false;
        if (sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &next) != SQLITE_OK)
            return false;  // the call reports the fault; nothing is remembered
        readOnly = !stmt || sqlite3_stmt_readonly(stmt) || !seen.writesFolder;
        sqlite3_finalize(stmt);
        tail = next;
    }
    file.readOnly = readOnly ? 1 : 0;
    return readOnly;
}

Recordset EmbeddedBackend::callFile(const QString& name, ProcedureFile& file, QList<ProcParam>& params)
{
    if (file.body.isNull() && !loadBody(file))
        throw Error(QStringLiteral("Cannot read stored procedure '%1'.").arg(name), file.path);

    Params inputs;
    for (const ProcParam& p : params)
        if (p.direction != Direction::Output)
            inputs.append(p.value);
    if (inputs.size() > qMax(0, file.arity))
        throw Error(QStringLiteral("Procedure or function '%1' has too many arguments specified.").arg(name.trimmed()),
                    name, 8144);
    // As on the server, a value left out is missing, not Null, unless the procedure is known to
    // be called with fewer.
    if (inputs.size() < file.arity && !file.shorter.contains(int(inputs.size())))
        throw Error(QStringLiteral("Procedure or function '%1' expects parameter '?%2', which was not supplied.")
                        .arg(name.trimmed())
                        .arg(inputs.size() + 1),
                    name, 201);

    Recordset result;
    try {
        result = runStatements(file.body, inputs, true);
    } catch (Error& e) {
        throw Error(e.Description(), name, e.NativeError(), e.SqlState());
    }

    bool anyOutput = false;
    for (ProcParam& p : params) {
        if (p.direction == Direction::Input)
            continue;
        anyOutput = true;
        const int column = result.IsOpen() && result.FieldCount() > 0 ? result.FieldIndex(p.name) : -1;
        if (column >= 0 && result.RecordCount() > 0) {
            QVariant value = result.row(0).value(column);
            if (!value.isNull() && p.size > 0 && value.toString().size() > p.size)
                value = value.toString().left(p.size);
            p.value = value;
        } else {
            p.value = QVariant();
        }
    }
    if (anyOutput)
        return Recordset(QStringList(), QVector<Row>(), -1);
    return result;
}

// ---- cursors --------------------------------------------------------------------------------

namespace {

// One statement of the reading handle, stepped as its rows are asked for. Its first row is read
// when it opens, so that a fault shows there and the rows are those of that moment; once the
// last is read the statement is finalised and the handle's read ends. The handle stays open as
// long as a cursor on it does.
class ReaderCursor : public RowCursor {
public:
    ReaderCursor(std::shared_ptr<sqlite3> reader, sqlite3_stmt* stmt, QStringList names, std::vector<ColumnKind> kinds,
                 int rc)
        : m_reader(std::move(reader))
        , m_stmt(stmt)
        , m_names(std::move(names))
        , m_kinds(std::move(kinds))
        , m_rc(rc)
    {
        if (m_rc != SQLITE_ROW)
            finish();
    }
    ~ReaderCursor() override { sqlite3_finalize(m_stmt); }
    ReaderCursor(const ReaderCursor&) = delete;
    ReaderCursor& operator=(const ReaderCursor&) = delete;

    const QStringList& columns() const override { return m_names; }
    bool fetch(int count, QVector<Row>& rows) override
    {
        for (; count > 0 && m_rc == SQLITE_ROW; --count) {
            appendRow(rows, m_stmt, m_kinds, nullptr);
            m_rc = sqlite3_step(m_stmt);
            if (m_rc != SQLITE_ROW)
                finish();
        }
        return m_rc == SQLITE_ROW;
    }

private:
    void finish()
    {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_reader.get()));
        sqlite3_finalize(std::exchange(m_stmt, nullptr));
        if (m_rc != SQLITE_DONE)
            throw Error(message, QString(), m_rc);
    }

    std::shared_ptr<sqlite3> m_reader;
    sqlite3_stmt* m_stmt = nullptr;
    QStringList m_names;
    std::vector<ColumnKind> m_kinds;
    int m_rc = SQLITE_DONE;
};

}  // namespace

std::unique_ptr<RowCursor> EmbeddedBackend::openProcedure(const QString& name, const Params& args)
{
    requireOpen();
    // Inside a transaction the list must show its own writes, which only this handle sees.
    if (m_inTransaction || m_savepointDepth > 0 || m_runDepth > 0 || !sqlite3_get_autocommit(m_db))
        return nullptr;
    const QString key = procedureKey(name);
    if (m_nativeProcedures.contains(key))
        return nullptr;
    auto file = m_procedureFiles.find(key);
    // A missing file or a wrong count of values: the whole call raises the error it raises.
    if (file == m_procedureFiles.end() || (file->body.isNull() && !loadBody(*file)))
        return nullptr;
    if (args.size() > qMax(0, file->arity)
        || (args.size() < file->arity && !file->shorter.contains(int(args.size()))))
        return nullptr;
    if (!isReadOnly(*file))
        return nullptr;
    if (!m_reader) {
        sqlite3* reader = nullptr;
        const QByteArray path = QDir(m_folder).filePath(fileNameOf(QStringLiteral("Default"))).toUtf8();
        if (sqlite3_open_v2(path.constData(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            sqlite3_close(reader);
            return nullptr;
        }
        m_reader.reset(reader, [](sqlite3* handle) { sqlite3_close_v2(handle); });
        sqlite3_extended_result_codes(reader, 1);
        sqlite3_busy_timeout(reader, int(qMin<qint64>(lockWaitLimitMs(), 30000)));
        tsql::registerFunctions(reader);
        registerUnicodeCase(reader);
        const QByteArray pragmas = "PRAGMA cache_size=-16384; PRAGMA mmap_size=" + QByteArray::number(kMappedBytes);
        sqlite3_exec(reader, pragmas.constData(), nullptr, nullptr, nullptr);
    }
    // A text of several statements, or one the reading handle cannot prepare (a temporary table
    // of this connection's), is read whole.
    const QByteArray utf8 = sqliteText(file->body).toUtf8();
    const char* const end = utf8.constData() + utf8.size();
    const char* tail = nullptr;
    Statement s;
    if (sqlite3_prepare_v2(m_reader.get(), utf8.constData(), int(utf8.size()), &s.stmt, &tail) != SQLITE_OK || !s.stmt
        || !onlyBlanksFollow(tail, end) || !sqlite3_stmt_readonly(s.stmt)) {
        sqlite3_finalize(s.stmt);
        return nullptr;
    }
    auto unowned = qScopeGuard([&s] { sqlite3_finalize(s.stmt); });
    readPlaceholders(s, name);
    int sequential = 0;
    for (size_t p = 0; p < s.values.size(); ++p) {
        const int index = s.values[p] == Statement::kNextPlain ? sequential++ : s.values[p];
        if (index < 0 || index >= args.size())
            sqlite3_bind_null(s.stmt, int(p) + 1);
        else
            bindValue(s.stmt, int(p) + 1, args[index], s.asDate[p]);
    }
    const int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw Error(QString::fromUtf8(sqlite3_errmsg(m_reader.get())), name, rc);
    readColumns(s);
    unowned.dismiss();
    return std::make_unique<ReaderCursor>(m_reader, s.stmt, s.names, s.kinds, rc);
}

}  // namespace db
