#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "platform/db/connection.h"

// The write side of the data-access classes: each member sends at most one statement, a row of
// one table (its statement and the form of each parameter) served by the one binder, every value
// bound. A caller passes a member's parameters positionally, in the order of the hospital
// database's procedure. No member starts a transaction, and each raises db::Error as the
// database does.
class WriteProcedures {
public:
    // The class's members by name, in table order.
    QStringList catalogue() const;
    // Sends the member's statement (nothing for an empty member). Raises db::Error 438 for a
    // name the class does not have.
    db::Recordset send(const QString& member, const QVariantList& parameters);
    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);

protected:
    WriteProcedures(const char* className, std::optional<db::Connection> connection)
        : m_className(className)
        , m_connection(std::move(connection))
    { }
    // The connection given, or the login's.
    db::Connection connection() const;

private:
    const char* m_className;
    std::optional<db::Connection> m_connection;
};

class clsInsertProcedures : public WriteProcedures {
public:
    clsInsertProcedures()
        : WriteProcedures("clsInsertProcedures", std::nullopt)
    { }
    explicit clsInsertProcedures(db::Connection connection)
        : WriteProcedures("clsInsertProcedures", std::move(connection))
    { }
    void member(const QString& name, const QVariantList& parameters) { send(name, parameters); }

    // The commission run's work table of fully paid admissions, and its commission record.
    void TbOrvaReceivableFerrix(const QString& AdmissionNumber)
    {
        send(QStringLiteral("TbOrvaReceivableFerrix"), {AdmissionNumber});
    }
    void Commission(const QString& CommissionNumber, const QString& StartDate, const QString& EndingDate,
                    const QString& CurrentDate, const QString& CurrentTime, const QString& RevenueID)
    {
        send(QStringLiteral("Commission"),
             {CommissionNumber, StartDate, EndingDate, CurrentDate, CurrentTime, RevenueID});
    }
};

class clsUpdateProcedures : public WriteProcedures {
public:
    clsUpdateProcedures()
        : WriteProcedures("clsUpdateProcedures", std::nullopt)
    { }
    explicit clsUpdateProcedures(db::Connection connection)
        : WriteProcedures("clsUpdateProcedures", std::move(connection))
    { }
    void member(const QString& name, const QVariantList& parameters);

    // Sets the user's password as the login keeps it, a salted hash, never the text: the user
    // name upper-trimmed, the password with its spaces and letter case. A password the login
    // would not let him choose raises db::Error and writes nothing.
    void Password(const QString& UserName, const QString& Password);

    void Transactions_To_Be_Given_Commission(const QString& StartDate, const QString& EndingDate,
                                             const QString& CommissionNumber, qint16 SearchType)
    {
        send(QStringLiteral("Transactions_To_Be_Given_Commission"),
             {StartDate, EndingDate, CommissionNumber, SearchType});
    }
    void Commission_Last_Number(const QString& CommissionNumber)
    {
        send(QStringLiteral("Commission_Last_Number"), {CommissionNumber});
    }
    // Sends nothing; an empty value.
    QVariant Recompute_Receivable_Summary(const QString& /*AdmissionNumber*/) { return {}; }
};

class clsDeleteProcedures : public WriteProcedures {
public:
    clsDeleteProcedures()
        : WriteProcedures("clsDeleteProcedures", std::nullopt)
    { }
    explicit clsDeleteProcedures(db::Connection connection)
        : WriteProcedures("clsDeleteProcedures", std::move(connection))
    { }
    void member(const QString& name, const QVariantList& parameters) { send(name, parameters); }

    void TbOrvaReceivableFerrix() { send(QStringLiteral("TbOrvaReceivableFerrix"), {}); }
};

// Counts: the rows a statement returns, or the RecCount of its first row; 0 without a row.
class clsRetrieveCountProcedures : public WriteProcedures {
public:
    clsRetrieveCountProcedures()
        : WriteProcedures("clsRetrieveCountProcedures", std::nullopt)
    { }
    explicit clsRetrieveCountProcedures(db::Connection connection)
        : WriteProcedures("clsRetrieveCountProcedures", std::move(connection))
    { }
    double member(const QString& name, const QVariantList& parameters);
};

// The shared instances, made on first use, on the login connection.
clsInsertProcedures& gInsertProcedures();
clsUpdateProcedures& gUpdateProcedures();
clsDeleteProcedures& gDeleteProcedures();
