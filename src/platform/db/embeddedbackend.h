#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/db/backend.h"
#include "platform/db/writerturn.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

namespace db {

class RowCursor;

// The embedded hospital database: one SQLite file (Default.db) in a data folder holds every
// database, so that one commit covers them all whatever moment a workstation dies, and readers
// never block the writer (write-ahead log). A text names a table as "Billing.tbX" or
// "Billing..tbX"; the database qualifier, one of databaseNames() (case-insensitive), is dropped
// before SQLite sees the text, so a table name is unique across the databases. T-SQL texts are
// rewritten to SQLite's dialect; a date text sent as "mm/dd/yyyy[ hh:mm:ss]" where it stands for a
// date (datePlaceholders) is stored as ISO text, any other text as typed; DATE and DATETIME
// columns read back as dates. Stored procedures are files `<Database>/<name>.sql` under a
// procedures folder, or C++ functions registered under the same name. A file whose comment block
// says `-- Returns: scalar` is a scalar function of the database instead: it is called by its bare
// name inside SQL texts ("Billing.dbo.fn_IsHMO(?)" is rewritten to "fn_IsHMO(?1)") and gives the
// first column of the first row its statements return, or Null.
class EmbeddedBackend : public Backend {
public:
    // The databases of a data folder; "Default" is the connection's default database (main).
    static const QStringList& databaseNames();
    static QString fileNameOf(const QString& database);  // "Billing" -> "Billing.db" (the older layout's files)
    // A SQLite text with the database qualifiers dropped: "Billing.tbX", "Billing.dbo.tbX",
    // "\"Billing\".tbX" -> "tbX"; literals and comments stay as they are.
    static QString oneFileText(const QString& sql);
    // A procedure file's text as it runs: each line `-- Include: <name>.sqlpart` is replaced by that
    // file of the same folder, so that procedures sharing their conditions write them once. Empty
    // (null) when the file or a part cannot be read.
    static QString procedureText(const QString& path);

    // Opens (creating empty files where missing) the data folder's databases. Procedures are read
    // from `proceduresRoot` (a folder or a resource path such as ":/hospitaldb/procedures").
    static std::shared_ptr<EmbeddedBackend>
    open(const QString& folder, const QString& proceduresRoot = QStringLiteral(":/hospitaldb/procedures"));
    ~EmbeddedBackend() override;

    QString kind() const override { return QStringLiteral("embedded"); }
    bool isOpen() const override { return m_db != nullptr; }
    void close() override;

    Recordset execute(const QString& sql, const Params& params) override;
    Recordset callProcedure(const QString& name, QList<ProcParam>& params) override;
    void callProcedure(const QString& name, QList<ProcParam>& params, RowSink& sink) override;

    // A read-only procedure file of one statement as a cursor on the folder's reading handle,
    // outside any transaction; null where that does not apply (OpenCursor then reads it whole).
    std::unique_ptr<RowCursor> openProcedure(const QString& name, const Params& args);

    void beginTransaction() override;
    // Takes the write lock for a transaction of its own (BEGIN IMMEDIATE), after any other
    // connection already waiting for it has had its turn.
    void beginWriting();
    void commitTransaction() override;
    void rollbackTransaction() override;
    bool inTransaction() const override { return m_inTransaction; }

    int commandTimeout() const override { return m_commandTimeout; }
    void setCommandTimeout(int seconds) override;
    QString connectionString() const override;

    // SQLite's own dialect, no rewriting: for schema scripts and C++ procedures. `params` bind to
    // `?`, `?NNN` in order. Runs every statement of the text; the rows of the last statement that
    // returns columns are the result.
    Recordset executeNative(const QString& sql, const Params& params = {});

    // The program's texts are T-SQL, and the rewriter refuses what the hospital's server does not
    // speak. A tool's own connection (a test's fixtures and checks, a benchmark's or the stress
    // runner's bookkeeping) may also write SQLite's own forms, which then pass as they stand.
    void setSqliteFormsAccepted(bool accepted)
    {
        m_sqliteFormsAccepted = accepted;
        m_rewriteCache.clear();
    }

    using NativeProcedure = std::function<Recordset(EmbeddedBackend&, QList<ProcParam>&)>;
    // `name` as callers write it ("Billing..sp_X"); replaces a procedure file of the same name.
    void registerProcedure(const QString& name, NativeProcedure procedure);
    bool hasProcedure(const QString& name) const;

    // "Billing..sp_X", "Billing.dbo.sp_X", "[dbo].[sp_X]", "sp_X" -> "billing.sp_x" / "default.sp_x".
    static QString procedureKey(const QString& name);

    const QString& folder() const { return m_folder; }
    sqlite3* handle() const { return m_db; }
    // Runs a SAVEPOINT, RELEASE or ROLLBACK TO of the backend's own units as it stands, each text
    // prepared once: a posting opens and releases one for every line it writes.
    void runSavepointCommand(const QByteArray& sql);
    // A T-SQL text of the system as this connection hands it to SQLite (rewritten, flattened, its
    // look-ups' ranges added): what a query plan is read of.
    QString statementText(const QString& sql);

private:
    EmbeddedBackend();
    struct Statement;
    struct ProcedureFile {
        QString path;
        int arity = -1;     // highest ?n its comment block declares; -1 when it declares none
        QList<int> shorter;  // fewer values it is also called with ("-- Also called with 12 or 14 values")
        QString body;       // loaded on first call
        int readOnly = -1;  // 1 when every statement only reads; -1 until known
    };
    void turnToWriteAheadLog();
    void carryOverSeparateFiles();
    bool isReadOnly(ProcedureFile& file);
    void loadProcedureIndex(const QString& root);
    static bool loadBody(ProcedureFile& file);  // reads the file and its declared arity
    void registerScalarFunction(const QString& key, ProcedureFile& file);
    static void scalarFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
    Recordset runStatements(const QString& sql, const Params& params, bool missingIsNull);
    Recordset callFile(const QString& key, ProcedureFile& file, QList<ProcParam>& params);
    void requireOpen() const;
    QSet<int> datePlaceholdersOf(sqlite3_stmt* stmt);  // the parameters that stand for dates
    void readPlaceholders(Statement& statement, const QString& sql);
    static void readColumns(Statement& statement);
    QString sqliteText(const QString& sql);  // flattened, with the ranges of its LIKE look-ups
    QString rewritten(const QString& sql);   // the T-SQL rewriter, told the date columns
    void refreshCatalog();

    sqlite3* m_db = nullptr;
    // The handle the cursors read through, opened at the first: its read of the folder as it
    // stood never holds up this connection's writes.
    std::shared_ptr<sqlite3> m_reader;
    RowSink* m_rowSink = nullptr;  // takes the rows of the next outermost text whose last statement returns rows
    QString m_folder;
    bool m_inTransaction = false;
    int m_commandTimeout = 30;
    int m_savepointDepth = 0;
    QHash<QString, ProcedureFile> m_procedureFiles;
    QHash<QString, NativeProcedure> m_nativeProcedures;
    QHash<QString, QString> m_rewriteCache;
    bool m_sqliteFormsAccepted = false;
    // One-statement read-only texts, by their SQLite text, each with what binding and reading it
    // need: a look-up made all day pays for its text's work once.
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statementCache;
    QHash<QString, QSet<QString>> m_dateColumns;      // lower-case table ("" for any) -> its date columns
    QSet<QString> m_tableColumns;                     // lower-case tables and views whose columns are known
    QSet<QString> m_textColumns;                      // lower-case names declared as text in some table
    QSet<QString> m_otherColumns;                     // ... declared otherwise in some table
    qint64 m_catalogVersion = -1;                     // the schema version they were read at
    qint64 m_catalogGeneration = 0;                   // advances each time the date columns are read again
    QHash<QByteArray, QSet<int>> m_datePlaceholders;  // by statement text
    static constexpr qsizetype kStatementCacheSize = 128;
    void evictIdleStatements();
    // The statements of each procedure file's text, prepared once: a procedure a posting calls
    // for every line of a statement pays for its text's flattening and preparation once.
    struct Script;
    std::unordered_map<QString, std::unique_ptr<Script>> m_scriptCache;
    static constexpr qsizetype kScriptCacheSize = 512;
    QHash<QByteArray, sqlite3_stmt*> m_savepointCommands;
    int m_runDepth = 0;              // statements running inside one another
    QElapsedTimer m_statementTimer;  // the outermost running statement's, against m_commandTimeout
    static int progress(void* self);
    // Another workstation's write lock: waited for with the program's notice, for a bounded time.
    static int busy(void* self, int count);
    void endLockWait();
    std::unique_ptr<WriterTurn> m_turn;  // the folder's writers' turns, beside its file
    QString failureText(int rc) const;  // the engine's text, or the clerk's for a timeout or a lock
    QElapsedTimer m_lockWait;           // since the present wait began
    bool m_lockNoticed = false;         // the notice is showing
    bool m_lockRefused = false;         // the last wait ran out
    bool m_inBusyHandler = false;       // the notice is painting: the connection may not be used
};

}  // namespace db
