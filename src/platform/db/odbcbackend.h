#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

#include "platform/db/backend.h"

class QSqlQuery;

namespace db {

// Where a SQL Server is: kept in the settings file; the password is never among them.
struct OdbcSettings {
    QString driver = QStringLiteral("FreeTDS");  // the ODBC driver's name in odbcinst.ini
    QString server;
    int port = 1433;
    QString database;
    QString login;
    QString tdsVersion = QStringLiteral("7.4");
    // A complete ODBC connection string without the password, in place of the fields above
    // (used for other drivers, as the tests do with the SQLite ODBC driver).
    QString connectionString;
};

// The workstation's SQL Server settings (QSettings "ORVA"/"ORVA", group "SqlServer"). A saved
// connection string is stored without any password it may hold.
OdbcSettings loadOdbcSettings();
void saveOdbcSettings(const OdbcSettings& settings);

// The ODBC connection string the settings describe, without the password:
// `settings.connectionString` when given, else "DRIVER={FreeTDS};SERVER=…;PORT=…;DATABASE=…;UID=…;
// TDS_Version=…;ClientCharset=UTF-8;". Values holding `;`, `{`, `}` or `=` are braced.
QString odbcConnectionString(const OdbcSettings& settings);
// `connectionString` without its PWD (or PASSWORD) attribute.
QString withoutPassword(const QString& connectionString);
// True when the settings reach a SQL Server (the FreeTDS driver or a "SQL Server" driver).
bool isSqlServer(const OdbcSettings& settings);

// The T-SQL batch that calls a procedure, and the values it binds in order. Inputs go as `?`;
// output arguments go through variables declared for them and come back as the batch's last
// result ("SELECT @orva_out1 AS [@IdNum]"), so that they are read only after the procedure's own
// results. Raises db::Error when `name` is not a procedure name.
struct ProcedureBatch {
    QString sql;
    Params values;
    bool hasOutput = false;
};
ProcedureBatch procedureBatch(const QString& name, const QList<ProcParam>& params);

// SQL Server through QtSql's QODBC driver (unixODBC and FreeTDS). Procedure calls become
// `EXEC name ?, ?, …` with bound values; results without columns that a procedure sends before
// its rows are skipped; the connection runs SET NOCOUNT ON.
class OdbcBackend : public Backend {
public:
    // `password` is used to open the connection and then forgotten. Raises db::Error with the
    // driver's text when the connection cannot be opened.
    static std::shared_ptr<OdbcBackend> open(const OdbcSettings& settings, const QString& password);
    ~OdbcBackend() override;
    OdbcBackend(const OdbcBackend&) = delete;
    OdbcBackend& operator=(const OdbcBackend&) = delete;

    QString kind() const override { return QStringLiteral("odbc"); }
    bool isOpen() const override;
    void close() override;

    Recordset execute(const QString& sql, const Params& params) override;
    Recordset callProcedure(const QString& name, QList<ProcParam>& params) override;
    using Backend::callProcedure;

    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    bool inTransaction() const override { return m_inTransaction; }

    int commandTimeout() const override { return m_commandTimeout; }
    void setCommandTimeout(int seconds) override;
    QString connectionString() const override { return m_connectionString; }

    bool sqlServer() const { return m_sqlServer; }

private:
    OdbcBackend() = default;
    void requireOpen() const;
    // Prepares `sql` with the statement timeout, binds `values` and runs it; raises on failure.
    void run(QSqlQuery& query, const QString& sql, const Params& values);

    QSqlDatabase m_db;
    QString m_name;              // QtSql's connection name, unique to this backend
    QString m_connectionString;  // without the password
    bool m_sqlServer = false;
    bool m_inTransaction = false;
    int m_commandTimeout = 30;
};

}  // namespace db
