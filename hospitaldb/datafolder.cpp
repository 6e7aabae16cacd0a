#include "datafolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/sqltext.h"
#include "platform/db/unicodecase.h"

namespace hospitaldb {

namespace {

QStringList sqlFiles(const QString& folder, bool recursive)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Cannot read %1.").arg(path));
    return QString::fromUtf8(f.readAll());
}

// The number an upgrade script carries at the front of its name ("0002-add-x.sql" is 2).
int upgradeNumber(const QString& path)
{
    return QFileInfo(path).completeBaseName().section(QLatin1Char('-'), 0, 0).toInt();
}

int highestUpgrade(const QString& root)
{
    int highest = 1;
    for (const QString& f : sqlFiles(root + QStringLiteral("/upgrades"), false))
        highest = std::max(highest, upgradeNumber(f));
    return highest;
}

// One statement of a script: where it lies in the script's text (from its first word up to its
// semicolon, comments inside it included, as the engine keeps it) and its text without comments.
struct StatementSpan {
    qsizetype begin = 0, end = 0;
    QString text;
};

// Splits a script into statements at semicolons outside literals, names and comments.
QList<StatementSpan> statementSpans(const QString& script)
{
    QList<StatementSpan> out;
    StatementSpan current;
    qsizetype lastWord = -1;  // the end of the current statement's last character outside comments
    const auto close = [&](qsizetype at) {
        current.text = current.text.trimmed();
        if (!current.text.isEmpty()) {
            current.end = lastWord;
            out << current;
        }
        current = StatementSpan{};
        current.begin = at;
        lastWord = -1;
    };
    const auto add = [&](qsizetype at, QChar c) {
        if (lastWord < 0 && !c.isSpace())
            current.begin = at;
        current.text += c;
        if (!c.isSpace())
            lastWord = at + 1;
    };
    for (const db::sqltext::Span& span : db::sqltext::scan(script)) {
        if (span.piece == db::sqltext::Piece::LineComment || span.piece == db::sqltext::Piece::BlockComment) {
            current.text += QLatin1Char(' ');
            continue;
        }
        for (qsizetype i = span.begin; i < span.end; ++i) {
            const QChar c = script.at(i);
            if (span.piece == db::sqltext::Piece::Code && c == QLatin1Char(';'))
                close(i + 1);
            else
                add(i, c);
        }
    }
    close(script.size());
    return out;
}

QStringList splitStatements(const QString& script)
{
    QStringList out;
    for (const StatementSpan& s : statementSpans(script))
        out << s.text;
    return out;
}

// One file holds every database: a table is found by its name alone.
bool columnExists(db::EmbeddedBackend& backend, const QString& table, const QString& column, bool& tableExists)
{
    const db::Recordset rs = backend.executeNative(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"),
                                                   {table});
    tableExists = rs.RecordCount() > 0;
    for (const db::Row& r : rs.GetRows())
        if (r.value(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "REINDEX ORVA_NOCASE" puts the indexes of the program's folding in its order once more, mending
// any that a tool without it (folding A-Z only, as SQLite's own NOCASE) wrote out of order. The two
// order every text of ASCII alike, so only an index over a text beyond ASCII can be out of order:
// the others, most of a hospital's rows (codes, numbers, dates), are left as they are. Each index
// is looked through by itself, which is a fraction of its table's pages (a partial one, which
// holds only some rows, through its table), and made again alone. An index over an expression of
// the folding is made again whatever its rows. One that the same opening drops later (`dropped`,
// lower case) is left as it is.
void reindexFolding(db::EmbeddedBackend& backend, const QSet<QString>& dropped)
{
    struct Index {
        QString table;
        bool partial = false;
        bool expression = false;
        QSet<QString> columns;  // the text columns it orders by the folding
    };
    QMap<QString, Index> indexes;
    const db::Recordset keys = backend.executeNative(
        QStringLiteral("SELECT m.name, l.name, l.partial, x.name FROM main.sqlite_schema m, pragma_index_list(m.name) l, "
                       "pragma_index_xinfo(l.name) x WHERE m.type = 'table' AND x.key = 1 AND x.coll = ? COLLATE "
                       "NOCASE"),
        {QString::fromLatin1(db::kCollation)});
    for (const db::Row& r : keys.GetRows()) {
        if (dropped.contains(r.value(1).toString().toLower()))
            continue;
        Index& index = indexes[r.value(1).toString()];
        index.table = r.value(0).toString();
        index.partial = r.value(2).toInt() != 0;
        if (r.value(3).isNull())
            index.expression = true;
        else
            index.columns << r.value(3).toString();
    }
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it) {
        const Index& index = it.value();
        bool outOfOrder = index.expression;
        if (!outOfOrder) {
            QStringList beyondAscii;
            for (const QString& column : index.columns)
                beyondAscii << QStringLiteral("length(CAST(\"%1\" AS BLOB)) <> length(\"%1\")").arg(column);
            const QString through =
                index.partial ? QString() : QStringLiteral(" INDEXED BY \"%1\"").arg(it.key());
            outOfOrder = backend
                             .executeNative(QStringLiteral("SELECT 1 FROM main.\"%1\"%2 WHERE %3 LIMIT 1")
                                                .arg(index.table, through, beyondAscii.join(QStringLiteral(" OR "))))
                             .RecordCount()
                         > 0;
        }
        if (outOfOrder)
            backend.executeNative(QStringLiteral("REINDEX main.\"%1\"").arg(it.key()));
    }
}

// The index a DROP INDEX statement drops, by name in lower case.
std::optional<QString> droppedIndex(const QString& statement)
{
    static const QRegularExpression dropIndex(
        QStringLiteral(R"re(^DROP\s+INDEX\s+(?:IF\s+EXISTS\s+)?(?:["\[]?\w+["\]]?\s*\.\s*)?["\[]?(\w+)["\]]?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = dropIndex.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLower();
}

// The indexes the scripts drop, by name in lower case.
QSet<QString> droppedIndexes(const QStringList& scripts)
{
    QSet<QString> out;
    for (const QString& script : scripts)
        for (const QString& statement : splitStatements(script))
            if (const std::optional<QString> index = droppedIndex(statement))
                out << *index;
    return out;
}

// A plain CREATE INDEX: an index that only makes reads faster. A UNIQUE one enforces a rule and
// is never one of these.
struct SpeedIndex {
    QString name;   // lower case
    QString table;
};

std::optional<SpeedIndex> speedIndex(const QString& statement)
{
    static const QRegularExpression createIndex(
        QStringLiteral(R"re(^CREATE\s+INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:["\[]?\w+["\]]?\s*\.\s*)?["\[]?(\w+)["\]]?\s+ON\s+["\[]?(\w+)["\]]?\s*\()re"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = createIndex.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    return SpeedIndex{m.captured(1).toLower(), m.captured(2)};
}

// One number asked of the folder's handle itself. The schema pass asks these between its
// statements, and a question through the backend's own statements would read the whole catalog
// again after every statement that changed it.
qint64 numberOf(db::EmbeddedBackend& backend, const QString& sql, const QString& text, qint64 number)
{
    const QByteArray query = sql.toUtf8();
    const QByteArray bound = text.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(backend.handle(), query.constData(), int(query.size()), &stmt, nullptr) != SQLITE_OK)
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(backend.handle())), QString(), sqlite3_errcode(backend.handle()));
    const auto finish = qScopeGuard([stmt] { sqlite3_finalize(stmt); });
    if (sqlite3_bind_parameter_count(stmt) >= 1) {
        if (!text.isNull())
            sqlite3_bind_text(stmt, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(stmt, 1, number);
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return sqlite3_column_int64(stmt, 0);
    if (rc != SQLITE_DONE)
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(backend.handle())), QString(), sqlite3_errcode(backend.handle()));
    return 0;
}

bool indexExists(db::EmbeddedBackend& backend, const QString& name)
{
    return numberOf(backend,
                    QStringLiteral("SELECT count(*) FROM main.sqlite_schema WHERE type = 'index' AND name = ? COLLATE "
                                   "NOCASE"),
                    name, 0)
           > 0;
}

// The one rule of what an opening leaves out: a speed index that the folder lacks, over a table
// that already holds more than `rowsOver` rows. Its sort is the opening's cost (seconds over a
// hospital's millions of rows) and nothing in the folder's rules needs it, so it is built after
// the opening (buildLeftOutIndexes). An empty table's index costs nothing and is made at once, so a
// new folder is made whole.
bool leftOutAtOpening(db::EmbeddedBackend& backend, const SpeedIndex& index, qint64 rowsOver)
{
    if (rowsOver < 0 || indexExists(backend, index.name))
        return false;
    return numberOf(backend,
                    QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM main.\"%1\" LIMIT ?)").arg(index.table),
                    QString(), rowsOver + 1)
           > rowsOver;
}

// Runs a schema script, leaving out the speed indexes of leftOutAtOpening; the rest runs as the
// script stands, in its order, each part between them as one text.
void runSchemaScript(db::EmbeddedBackend& backend, const QString& script, qint64 rowsOver)
{
    qsizetype from = 0;
    const auto runUpTo = [&](qsizetype to) {
        const QString part = script.mid(from, to - from);
        if (!splitStatements(part).isEmpty())
            backend.executeNative(part);
    };
    for (const StatementSpan& statement : statementSpans(script)) {
        const std::optional<SpeedIndex> index = speedIndex(statement.text);
        if (!index)
            continue;
        runUpTo(statement.begin);
        if (!leftOutAtOpening(backend, *index, rowsOver))
            backend.executeNative(script.mid(statement.begin, statement.end - statement.begin));
        from = statement.end;
    }
    runUpTo(script.size());
}

// The speed indexes the schema files make, as they make them (the first of a name stands; one a
// later statement drops is not made), that the folder lacks: what buildLeftOutIndexes builds.
// Derived from the schema and the folder each time, so a build stopped anywhere is taken up where
// it stopped.
QStringList leftOutIndexStatements(db::EmbeddedBackend& backend, const QString& root)
{
    QStringList order;
    QHash<QString, QString> made;  // by name in lower case
    for (const QString& f : sqlFiles(root + QStringLiteral("/schema"), true)) {
        const QString script = readText(f);
        for (const StatementSpan& statement : statementSpans(script)) {
            if (const std::optional<SpeedIndex> index = speedIndex(statement.text)) {
                if (!made.contains(index->name)) {
                    made.insert(index->name, script.mid(statement.begin, statement.end - statement.begin));
                    order << index->name;
                }
                continue;
            }
            const std::optional<QString> dropped = droppedIndex(statement.text);
            if (dropped && made.remove(*dropped))
                order.removeAll(*dropped);
        }
    }
    QStringList out;
    for (const QString& name : order)
        if (!indexExists(backend, name))
            out << made.value(name);
    return out;
}

// Runs an upgrade script; `droppedLater` are the indexes the scripts after it drop. Adding a
// column is skipped where the column is already there, or where the table does not exist yet (the
// schema files then create it with the column).
void runUpgrade(db::EmbeddedBackend& backend, const QString& script, const QSet<QString>& droppedLater)
{
    static const QRegularExpression addColumn(
        QStringLiteral(R"re(^\s*ALTER\s+TABLE\s+"?(\w+)"?\."?(\w+)"?\s+ADD\s+(?:COLUMN\s+)?["\[]?(\w+))re"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& statement : splitStatements(script)) {
        if (statement.compare(QStringLiteral("REINDEX ") + QLatin1String(db::kCollation), Qt::CaseInsensitive) == 0) {
            reindexFolding(backend, droppedLater);
            continue;
        }
        const auto m = addColumn.match(statement);
        if (m.hasMatch()) {
            bool tableExists = false;
            if (columnExists(backend, m.captured(2), m.captured(3), tableExists) || !tableExists)
                continue;
        }
        backend.executeNative(statement);
    }
}

// The databases share one file, so two of them may not define a table of the same name.
void requireTableNamesApart(const QString& root)
{
    static const QRegularExpression createTable(
        QStringLiteral(R"re(\bCREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?["\[]?(\w+)["\]]?\s*\.\s*["\[]?(\w+))re"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> databaseOf;
    for (const QString& f : sqlFiles(root + QStringLiteral("/schema"), true)) {
        auto it = createTable.globalMatch(readText(f));
        while (it.hasNext()) {
            const auto m = it.next();
            const QString table = m.captured(2).toLower();
            const QString database = m.captured(1).toLower();
            const QString other = databaseOf.value(table, database);
            if (other != database)
                throw db::Error(
                    QStringLiteral(
                        "The table %1 is defined in both %2 and %3; the databases of a data folder share one "
                        "file, so a table name may be used by one database only.")
                        .arg(m.captured(2), other, database),
                    f);
            databaseOf.insert(table, database);
        }
    }
}

bool applied(db::EmbeddedBackend& backend, const QString& name)
{
    return backend.executeNative(QStringLiteral("SELECT 1 FROM main.tbDataFolderScripts WHERE Name = ?"), {name})
               .RecordCount()
           > 0;
}

// A money column holds only what the program's Currency can hold (+/-922,337,203,685,477.5807): a
// larger number, from whatever program or tool it comes, is refused with "Overflow", as the program
// refuses it when it reads the row back. The guards are made from the tables as they stand, after
// the schema scripts, so a table that gains a money column is guarded without a word more.
void guardMoneyColumns(db::EmbeddedBackend& backend)
{
    db::Recordset columns = backend.executeNative(QStringLiteral(
        "SELECT m.name AS TableName, p.name AS ColumnName FROM main.sqlite_schema m, pragma_table_info(m.name) p "
        "WHERE m.type = 'table' AND upper(p.type) = 'MONEY' ORDER BY 1, p.cid"));
    QMap<QString, QStringList> moneyColumns;
    for (; !columns.Eof(); columns.MoveNext())
        moneyColumns[columns.Fields(QStringLiteral("TableName")).toString()]
            << columns.Fields(QStringLiteral("ColumnName")).toString();
    for (auto it = moneyColumns.cbegin(); it != moneyColumns.cend(); ++it) {
        QStringList past;
        for (const QString& column : it.value())
            past << QStringLiteral("(typeof(NEW.%1) IN ('integer', 'real') AND abs(NEW.%1) > 922337203685477.5807)")
                        .arg(column);
        const QString when = QStringLiteral(" WHEN ") + past.join(QStringLiteral(" OR "))
                             + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Overflow'); END");
        // Dropped and made again: the guard of a table follows its columns as they are now.
        for (const char* event : {"insert", "update"}) {
            const QString trigger = QStringLiteral("\"%1_money_%2\"").arg(it.key(), QLatin1String(event));
            backend.executeNative(QStringLiteral("DROP TRIGGER IF EXISTS main.") + trigger);
            const QString on = QLatin1String(event) == QLatin1String("insert")
                                   ? QStringLiteral("INSERT")
                                   : QStringLiteral("UPDATE OF ") + it.value().join(QStringLiteral(", "));
            backend.executeNative(QStringLiteral("CREATE TRIGGER main.%1 AFTER %2 ON \"%3\"").arg(trigger, on, it.key())
                                  + when);
        }
    }
}

void markApplied(db::EmbeddedBackend& backend, const QString& name)
{
    backend.executeNative(
        QStringLiteral("INSERT OR IGNORE INTO main.tbDataFolderScripts (Name, AppliedAt) VALUES (?, datetime('now'))"),
        {name});
}

QString relativeName(const QString& root, const QString& path)
{
    return QDir(root).relativeFilePath(path);
}

// What this program would bring a folder to: every schema, upgrade and demo script, by name and text.
QString scriptsFingerprint(const QString& root, bool demo)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList folders{QStringLiteral("/upgrades"), QStringLiteral("/schema")};
    if (demo)
        folders << QStringLiteral("/demo");
    for (const QString& folder : folders) {
        for (const QString& f : sqlFiles(root + folder, folder != QLatin1String("/upgrades"))) {
            hash.addData(relativeName(root, f).toUtf8());
            hash.addData(QByteArrayView("\0", 1));
            hash.addData(readText(f).toUtf8());
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

// True when the folder was last brought to exactly what this program would make of it: it is then
// opened without taking the write lock, so that a workstation starting up never waits behind
// another one's save. Reads only.
bool isCurrent(db::EmbeddedBackend& backend, const QString& root, int program)
{
    try {
        if (backend.executeNative(QStringLiteral("PRAGMA main.user_version")).row(0).value(0).toInt() != program)
            return false;
        const db::Recordset info = backend.executeNative(
            QStringLiteral("SELECT (SELECT Value FROM main.tbDataFolderInfo WHERE Name = 'demo'), "
                           "(SELECT Value FROM main.tbDataFolderInfo WHERE Name = 'scripts')"));
        const bool demo = info.row(0).value(0).toString() == QLatin1String("1");
        const QString stored = info.row(0).value(1).toString();
        return !stored.isEmpty() && stored == scriptsFingerprint(root, demo);
    } catch (const db::Error&) {
        return false;  // a new folder: no info table yet
    }
}

// How far an opening that brings the folder up has come, for the workstations waiting for it: a
// file of the folder beside its database, since the opening's own rows are seen by no one until
// it commits. Three lines: the step, the steps, what the step does.
QString progressPath(const QString& folder)
{
    return QDir(folder).absolutePath() + QStringLiteral("/opening-progress");
}

// Written whole and then put in place, so that a reader never sees half of it; not synced to disk,
// since it matters only while the opening runs. A failure tells the waiting workstations less and
// leaves the opening alone.
void writeProgress(const QString& path, const QString& text, int step, int steps)
{
    const QString next = path + QStringLiteral(".next");
    {
        QFile f(next);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QStringLiteral("%1\n%2\n%3").arg(step).arg(steps).arg(text).toUtf8());
    }
    std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData());
}

struct OtherProgress {
    QString text;
    int step = 0, steps = 0;
};

std::optional<OtherProgress> readProgress(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    bool stepOk = false, stepsOk = false;
    OtherProgress p;
    p.step = lines.value(0).toInt(&stepOk);
    p.steps = lines.value(1).toInt(&stepsOk);
    p.text = lines.mid(2).join(QLatin1Char('\n'));
    if (lines.size() < 3 || !stepOk || !stepsOk || p.steps <= 0)
        return std::nullopt;
    return p;
}

// An upgrade's page cache, which is also the size of the pieces its sorts work in, the pages it
// may hold written in memory before it writes them to the log, and the threads its sorts use.
constexpr int kUpgradeCacheKb = 16 * 1024;
constexpr qint64 kUpgradeWrittenBytes = qint64(1) << 30;
constexpr int kUpgradeSortThreads = 4;

// How often a workstation waiting for another one's write lock looks again.
constexpr int kLockPollSeconds = 1;
constexpr int kBusy = 5;    // SQLITE_BUSY
constexpr int kLocked = 6;  // SQLITE_LOCKED

// How often a workstation waiting for another one that holds the folder alone looks again.
constexpr int kAlonePollMs = 250;

// What a workstation waiting for another one's opening says, and has said: that it waits, once,
// and then each step the other one comes to.
struct Waiting {
    const OpeningProgress& progress;
    QString progressFile;
    bool told = false;
    int toldStep = -1;

    void tell()
    {
        if (!progress)
            return;
        if (!told)
            progress(QString::fromLatin1(kWaitingForAnotherWorkstation), 0, 0);
        told = true;
        const std::optional<OtherProgress> other = readProgress(progressFile);
        if (other && other->step != toldStep) {
            toldStep = other->step;
            progress(QString::fromLatin1(kWaitingForAnotherWorkstation) + QLatin1Char('\n') + other->text,
                     std::min(other->step, other->steps), other->steps);
        }
    }
};

// The file a workstation bringing the folder up alone holds locked. The system lets go of the
// lock with the process, however that ends; the file itself stays.
QString alonePath(const QString& folder)
{
    return QDir(folder).absolutePath() + QStringLiteral("/opening-alone");
}

bool heldAlone(const QString& folder)
{
    const int lock = ::open(QFile::encodeName(alonePath(folder)).constData(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
        return false;
    const bool held = ::flock(lock, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(lock);
    return held;
}

// The folder held alone while it is brought up: its file is written with a rollback journal
// instead of the log, so that the pages the opening adds past the file's old end (every new index
// and table) are written once, where the log writes each of them twice (the log, then the file).
// A workstation killed part way leaves the journal, from which the next opening puts the file back
// as it was. Let go of, the file turns to the log again before the lock goes.
class FolderHeldAlone {
public:
    FolderHeldAlone(db::EmbeddedBackend& backend, int lock) : m_backend(backend), m_lock(lock) { }
    FolderHeldAlone(const FolderHeldAlone&) = delete;
    FolderHeldAlone& operator=(const FolderHeldAlone&) = delete;
    ~FolderHeldAlone()
    {
        // Should the turn fail, the next connection to open the file turns it.
        try {
            m_backend.executeNative(QStringLiteral("PRAGMA main.journal_mode = WAL"));
        } catch (const db::Error&) {
        }
        ::close(m_lock);
    }

private:
    db::EmbeddedBackend& m_backend;
    int m_lock;
};

// Takes the folder alone when no other connection has its file open: leaving the log needs the
// file to itself. Null when another workstation has it open, or holds it alone itself.
std::unique_ptr<FolderHeldAlone> holdAlone(db::EmbeddedBackend& backend)
{
    const int lock =
        ::open(QFile::encodeName(alonePath(backend.folder())).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return nullptr;
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
        try {
            if (backend.executeNative(QStringLiteral("PRAGMA main.journal_mode = DELETE"))
                    .row(0)
                    .value(0)
                    .toString()
                    .compare(QLatin1String("delete"), Qt::CaseInsensitive)
                == 0)
                return std::make_unique<FolderHeldAlone>(backend, lock);
        } catch (const db::Error&) {
        }
    }
    ::close(lock);
    return nullptr;
}

// Opens the folder's file once no workstation holds the folder alone, saying meanwhile how far
// that one has come. One that took the folder in the moment between the look and the opening
// refuses the opening at the file's lock, and is waited for in the same way.
std::shared_ptr<db::EmbeddedBackend> openWhenNotHeld(const QString& folder, const QString& procedures,
                                                     Waiting& waiting)
{
    for (;;) {
        while (heldAlone(folder)) {
            waiting.tell();
            QThread::msleep(kAlonePollMs);
        }
        try {
            return db::EmbeddedBackend::open(folder, procedures);
        } catch (const db::Error&) {
            if (!heldAlone(folder))
                throw;
        }
    }
}

void prepare(db::EmbeddedBackend& backend, const QString& root, const Options& options, Waiting& waiting)
{
    const OpeningProgress& progress = waiting.progress;
    const int program = highestUpgrade(root);
    if (isCurrent(backend, root, program))
        return;
    const int folderVersion = backend.executeNative(QStringLiteral("PRAGMA main.user_version")).row(0).value(0).toInt();
    if (folderVersion > program)
        throw db::Error(
            QStringLiteral("The data folder %1 was written by a newer version of the program (schema %2; this program "
                           "knows schema %3). Use the newer program.")
                .arg(QDir::toNativeSeparators(backend.folder()))
                .arg(folderVersion)
                .arg(program));

    requireTableNamesApart(root);
    // With the write lock held, the scripts run to their end however long they take: bringing a
    // hospital's folder up to a new schema (an index over every admission) outlasts a command's
    // time limit, and stopping it would leave the folder unopenable by this program.
    const int timeout = backend.commandTimeout();
    const auto restoreTimeout = qScopeGuard([&] { backend.setCommandTimeout(timeout); });
    // One transaction in one file: a workstation that dies part way leaves the folder as it was
    // (a new folder empty, so the next opening makes it again). Another workstation holding the
    // write lock is most likely bringing the folder up itself (on upgrade day they all start
    // together): this one waits for it, saying so, and then finds the folder done.
    // The waiting one passes on how far the other has come, as the other tells it.
    backend.setCommandTimeout(kLockPollSeconds);
    // Held alone, the folder is brought up without its log (see holdAlone); otherwise in the log,
    // beside the workstations that have it open.
    const std::unique_ptr<FolderHeldAlone> alone = holdAlone(backend);
    for (;;) {
        try {
            backend.beginTransaction();
            break;
        } catch (const db::Error& e) {
            if ((e.NativeError() & 0xff) != kBusy && (e.NativeError() & 0xff) != kLocked)
                throw;
        }
        waiting.tell();
    }
    backend.setCommandTimeout(0);
    if (isCurrent(backend, root, program)) {
        backend.rollbackTransaction();
        return;
    }
    // Bringing a hospital's folder up makes indexes over millions of rows in one transaction. The
    // engine cuts a sort into pieces of the page cache's size and sorts the pieces on several
    // threads; a sort that fits in one piece is sorted as one list on one thread, so the cache is
    // kept small. The pages the upgrade writes stay in memory all the same, up to a gigabyte,
    // rather than going to the log and being read back. The connection's own settings come back
    // after.
    const int cacheSize = backend.executeNative(QStringLiteral("PRAGMA main.cache_size")).row(0).value(0).toInt();
    const int cacheSpill = backend.executeNative(QStringLiteral("PRAGMA main.cache_spill")).row(0).value(0).toInt();
    const auto restoreCache = qScopeGuard([&] {
        try {
            backend.executeNative(QStringLiteral("PRAGMA main.cache_size = %1").arg(cacheSize));
            backend.executeNative(QStringLiteral("PRAGMA main.cache_spill = %1").arg(cacheSpill));
            backend.executeNative(QStringLiteral("PRAGMA threads = 0"));
        } catch (const db::Error&) {
        }
    });
    const qint64 pageSize = backend.executeNative(QStringLiteral("PRAGMA main.page_size")).row(0).value(0).toLongLong();
    backend.executeNative(QStringLiteral("PRAGMA main.cache_size = -%1").arg(kUpgradeCacheKb));
    backend.executeNative(
        QStringLiteral("PRAGMA main.cache_spill = %1").arg(kUpgradeWrittenBytes / std::max<qint64>(pageSize, 512)));
    backend.executeNative(QStringLiteral("PRAGMA threads = %1").arg(kUpgradeSortThreads));
    const int steps = int(sqlFiles(root + QStringLiteral("/upgrades"), false).size()
                          + sqlFiles(root + QStringLiteral("/schema"), true).size()
                          + sqlFiles(root + QStringLiteral("/demo"), true).size());
    int step = 0;
    const QString progressFile = progressPath(backend.folder());
    const auto forgetProgress = qScopeGuard([&] { QFile::remove(progressFile); });
    const auto tell = [&](const QString& name) {
        ++step;
        const QString text = QStringLiteral("Bringing the data folder up to this version of the program (%1)").arg(name);
        writeProgress(progressFile, text, std::min(step, steps), steps);
        if (progress)
            progress(text, std::min(step, steps), steps);
    };
    QString current;
    try {
        backend.executeNative(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS main.tbDataFolderScripts (Name TEXT PRIMARY KEY, AppliedAt TEXT);"
            "CREATE TABLE IF NOT EXISTS main.tbDataFolderInfo (Name TEXT PRIMARY KEY, Value TEXT);"));
        const bool isNew = folderVersion == 0
                           && backend.executeNative(
                                         QStringLiteral("SELECT 1 FROM main.tbDataFolderInfo WHERE Name = 'demo'"))
                                      .RecordCount()
                                  == 0;
        if (isNew)
            backend.executeNative(QStringLiteral("INSERT INTO main.tbDataFolderInfo (Name, Value) VALUES ('demo', ?)"),
                                  {options.demo ? QStringLiteral("1") : QStringLiteral("0")});
        const bool demo = backend
                              .executeNative(
                                  QStringLiteral("SELECT Value FROM main.tbDataFolderInfo WHERE Name = 'demo'"))
                              .row(0)
                              .value(0)
                              .toString()
                          == QLatin1String("1");

        // A new folder gets the schema as it stands now; the upgrades only mend older folders.
        const QStringList upgrades = sqlFiles(root + QStringLiteral("/upgrades"), false);
        QList<bool> pending;
        for (const QString& f : upgrades)
            pending << (!isNew && !applied(backend, relativeName(root, f)));
        // The indexes this opening drops after each upgrade: in the pending upgrades after it, and
        // in the schema.
        QStringList schemaScripts;
        for (const QString& f : sqlFiles(root + QStringLiteral("/schema"), true))
            schemaScripts << readText(f);
        QSet<QString> dropped = droppedIndexes(schemaScripts);
        QList<QSet<QString>> droppedLater(upgrades.size());
        for (qsizetype i = upgrades.size() - 1; i >= 0; --i)
            if (pending[i]) {
                droppedLater[i] = dropped;
                dropped |= droppedIndexes({readText(upgrades[i])});
            }
        bool upgraded = false;
        for (qsizetype i = 0; i < upgrades.size(); ++i) {
            const QString name = relativeName(root, upgrades[i]);
            tell(name);
            if (pending[i]) {
                current = name;
                runUpgrade(backend, readText(upgrades[i]), droppedLater[i]);
                upgraded = true;
            }
            markApplied(backend, name);
        }
        // An upgrade may rewrite the schema's own texts, which moves nothing that tells another
        // workstation's connection to read them again: the schema's version does.
        if (upgraded) {
            const int schema =
                backend.executeNative(QStringLiteral("PRAGMA main.schema_version")).row(0).value(0).toInt();
            backend.executeNative(QStringLiteral("PRAGMA main.schema_version = %1").arg(schema + 1));
        }
        for (const QString& f : sqlFiles(root + QStringLiteral("/schema"), true)) {
            current = relativeName(root, f);
            tell(current);
            runSchemaScript(backend, readText(f), options.speedIndexesLeftOutOver);
        }
        current = QStringLiteral("the money columns' guards");
        guardMoneyColumns(backend);
        if (demo) {
            for (const QString& f : sqlFiles(root + QStringLiteral("/demo"), true)) {
                const QString name = relativeName(root, f);
                tell(name);
                if (applied(backend, name))
                    continue;
                current = name;
                backend.executeNative(readText(f));
                markApplied(backend, name);
            }
        }
        current.clear();
        backend.executeNative(
            QStringLiteral("INSERT OR REPLACE INTO main.tbDataFolderInfo (Name, Value) VALUES ('scripts', ?)"),
            {scriptsFingerprint(root, demo)});
        backend.executeNative(QStringLiteral("PRAGMA main.user_version = %1").arg(program));
        backend.commitTransaction();
    } catch (const db::Error& e) {
        if (backend.inTransaction())
            backend.rollbackTransaction();
        if (current.isEmpty())
            throw;
        throw db::Error(QStringLiteral("Cannot prepare the data folder (%1): %2").arg(current, e.Description()),
                        current);
    }
}

// The work tables that report procedures fill and their layouts read are the connection's own
// (temporary tables, gone when it closes): two workstations printing the same report at the
// same moment each read the rows they prepared, and a workstation's rows never outlive it. A
// layout names such a table as any other (Billing..tbOrvaRepUnpaidBills), and SQLite finds a
// name without its database in the connection's temporary one first.
void makeWorkTables(db::EmbeddedBackend& backend, const QString& root)
{
    for (const QString& f : sqlFiles(root + QStringLiteral("/worktables"), true))
        backend.executeNative(readText(f));
}

}  // namespace

const char* const kWaitingForAnotherWorkstation =
    "Another workstation is bringing the data folder up to this version of the program. This workstation opens "
    "the folder as soon as it is done.";

int schemaVersion()
{
    return highestUpgrade(QStringLiteral(":/hospitaldb"));
}

void prepareDataFolder(const QString& folder, const Options& options, const OpeningProgress& progress)
{
    Waiting waiting{progress, progressPath(folder)};
    auto backend = openWhenNotHeld(folder, options.sourceRoot + QStringLiteral("/procedures"), waiting);
    prepare(*backend, options.sourceRoot, options, waiting);
}

bool isDataFolderCurrent(const QString& folder, const Options& options)
{
    if (heldAlone(folder))
        return false;  // being brought up
    auto backend = db::EmbeddedBackend::open(folder, QString());
    return isCurrent(*backend, options.sourceRoot, highestUpgrade(options.sourceRoot));
}

db::Connection openDataFolder(const QString& folder, const Options& options, const OpeningProgress& progress)
{
    Waiting waiting{progress, progressPath(folder)};
    auto backend = openWhenNotHeld(folder, options.sourceRoot + QStringLiteral("/procedures"), waiting);
    prepare(*backend, options.sourceRoot, options, waiting);
    makeWorkTables(*backend, options.sourceRoot);
    backend->setSqliteFormsAccepted(options.sqliteFormsAccepted);
    return db::Connection(backend);
}

namespace {

// The file a workstation building the left-out indexes holds locked, as alonePath's.
QString buildingPath(const QString& folder)
{
    return QDir(folder).absolutePath() + QStringLiteral("/indexes-building");
}

// buildLeftOutIndexes, telling `connected` the building connection's handle once it has one and
// null before it closes (so that another thread may interrupt its statement).
bool buildLeftOut(const QString& folder, const Options& options, const IndexBuildProgress& progress,
                  const std::function<bool()>& stop, const std::function<void(sqlite3*)>& connected)
{
    const int lock = ::open(QFile::encodeName(buildingPath(folder)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        throw db::Error(QStringLiteral("Cannot open %1.").arg(QDir::toNativeSeparators(buildingPath(folder))));
    const auto release = qScopeGuard([&] { ::close(lock); });
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0)
        return false;
    const std::shared_ptr<db::EmbeddedBackend> backend = db::EmbeddedBackend::open(folder, QString());
    if (connected)
        connected(backend->handle());
    const auto disconnect = qScopeGuard([&] {
        if (connected)
            connected(nullptr);
    });
    // A folder not yet brought up is the opening's to bring up, with every index.
    if (!isCurrent(*backend, options.sourceRoot, highestUpgrade(options.sourceRoot)))
        return true;
    const QStringList statements = leftOutIndexStatements(*backend, options.sourceRoot);
    if (statements.isEmpty())
        return true;
    // An index's sort runs to its end however long it takes, in the opening's sort pieces.
    backend->setCommandTimeout(0);
    backend->executeNative(QStringLiteral("PRAGMA main.cache_size = -%1").arg(kUpgradeCacheKb));
    backend->executeNative(QStringLiteral("PRAGMA threads = %1").arg(kUpgradeSortThreads));
    const auto stopped = [&] { return stop && stop(); };
    int built = 0;
    if (progress)
        progress(built, int(statements.size()));
    for (const QString& statement : statements) {
        // Each index in a write transaction of its own: a workstation waiting to write has its
        // turn before the next one begins (beginTransaction gives way), and one that waits
        // beyond the lock wait here only puts the index off.
        for (;;) {
            if (stopped())
                return true;
            try {
                backend->beginTransaction();
                break;
            } catch (const db::Error& e) {
                if ((e.NativeError() & 0xff) != kBusy && (e.NativeError() & 0xff) != kLocked)
                    throw;
            }
        }
        try {
            backend->executeNative(statement);
            backend->commitTransaction();
        } catch (const db::Error&) {
            if (backend->inTransaction())
                backend->rollbackTransaction();
            if (stopped())
                return true;
            throw;
        }
        ++built;
        if (progress)
            progress(built, int(statements.size()));
    }
    return true;
}

}  // namespace

QString indexBuildText(int built, int total)
{
    return QStringLiteral("Indexes being built: %1 of %2").arg(built).arg(total);
}

QStringList leftOutIndexes(const QString& folder, const Options& options)
{
    auto backend = db::EmbeddedBackend::open(folder, QString());
    QStringList names;
    for (const QString& statement : leftOutIndexStatements(*backend, options.sourceRoot))
        names << speedIndex(statement)->name;
    return names;
}

bool buildLeftOutIndexes(const QString& folder, const Options& options, const IndexBuildProgress& progress,
                         const std::function<bool()>& stop)
{
    return buildLeftOut(folder, options, progress, stop, {});
}

struct IndexBuilder::State {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    sqlite3* handle = nullptr;  // the building connection's, while it is open
    std::thread thread;
};

IndexBuilder::IndexBuilder(const QString& folder, const Options& options, IndexBuildProgress progress,
                           std::function<void()> finished)
    : m_state(std::make_shared<State>())
{
    State* state = m_state.get();
    state->thread = std::thread([state, folder, options, progress = std::move(progress),
                                 finished = std::move(finished)] {
        try {
            buildLeftOut(
                folder, options, progress, [state] { return state->stop.load(); },
                [state](sqlite3* handle) {
                    const std::lock_guard<std::mutex> hold(state->mutex);
                    state->handle = handle;
                });
        } catch (const db::Error& e) {
            // Left to the next opening's build; the folder is whole without them.
            qWarning("The indexes left out at the opening were not all built: %s", qPrintable(e.Description()));
        }
        if (finished)
            finished();
    });
}

IndexBuilder::~IndexBuilder()
{
    m_state->stop = true;
    {
        const std::lock_guard<std::mutex> hold(m_state->mutex);
        if (m_state->handle)
            sqlite3_interrupt(m_state->handle);
    }
    wait();
}

void IndexBuilder::wait()
{
    if (m_state->thread.joinable())
        m_state->thread.join();
}

QString defaultDemoFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/orva/demo");
}

}  // namespace hospitaldb
