#pragma once

#include <QString>

#include <optional>

#include "platform/db/connection.h"

// Two look-ups on examination revenue codes: the department behind a code, and whether one
// examination item is locked.
class clsTransactionValidations {
public:
    clsTransactionValidations() = default;  // reads on the login connection
    explicit clsTransactionValidations(db::Connection connection)
        : m_connection(std::move(connection))
    { }

    bool ItemsFound = false;
    bool ActiveItemsFound = false;

    // "LABORATORY DEPARTMENT" and the like for an examination code, else "".
    static QString ReturnRevenueCenterName(const QString& RevenueID);
    // The examination status procedure's table type of a revenue code (11 for any other code).
    static int ExamTableType(const QString& RevenueID);
    // True when the status procedure's first row says the item is fixed ("Y"). Raises db::Error.
    bool ReturnExamLocking(const QString& strParamRevenueID, const QString& strParamItemID);

private:
    std::optional<db::Connection> m_connection;
};
