#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// Finds a code for an entry field in two stages: the caller's exact query first, and when it
// gives no row, the pick list frmHelpSearch over the caller's broader list query. The class knows
// nothing of what it looks up; the caller writes both queries, with `?` for each value it binds
// (the typed text among them). The queries and the results stay between calls.
class clsHELP {
public:
    // Rate of the item found, as "######0.00" (no grouping, two decimals); set only when a
    // revenue id is given.
    QString ItemAmount() const { return m_itemAmount; }
    void setItemAmount(const QString& value) { m_itemAmount = value; }
    // The pick list's title.
    QString HelpCaption() const { return m_helpCaption; }
    void setHelpCaption(const QString& value) { m_helpCaption = value; }
    // The list query: its rows give the code as their first field, the description as their
    // second.
    QString SQLQuerySearch() const { return m_searchQuery; }
    void setSQLQuerySearch(const QString& sql, const db::Params& params = {});
    // The exact query: fields code and Description (and RateF when a revenue id is given).
    QString sqlQuery() const { return m_exactQuery; }
    void setsqlQuery(const QString& sql, const db::Params& params = {});
    QString ItemDescription() const { return m_itemDescription; }
    void setItemDescription(const QString& value) { m_itemDescription = value; }
    QString ItemCode() const { return m_itemCode; }
    void setItemCode(const QString& value) { m_itemCode = value; }

    // The look-up: strItem (the typed text) is the pick list's first search text; strRevenueID
    // a revenue id or empty. True when the exact query found a row (its first row is taken) or a
    // row was picked. Raises db::Error when a query fails.
    bool Help_FindItem(const QString& strItem, const QString& strRevenueID);

    // Records the five professional fees of an examination. False, after a message "ERROR…",
    // when the database refuses them.
    bool Update_ProfFee(const QString& strRevenueID, const QString& strExamID, db::Currency fltProfFeeA,
                        db::Currency fltProfFeeB, db::Currency fltProfFeeC, db::Currency fltProfFeeD,
                        db::Currency fltProfFeeE);
    // Whether the section belongs to the revenue code. Raises db::Error.
    bool SectionExists(const QString& strGRevenueID, const QString& strGSectionID);

    // Stored only.
    QString ServerName() const { return m_serverName; }
    void setServerName(const QString& value) { m_serverName = value; }

    // The rate (RateE) of an examination as "######0.00"; "0.00" when it is not found. Raises
    // db::Error.
    QString GetAmount(const QString& strRevID, const QString& strCode);

private:
    QString m_itemAmount;
    QString m_helpCaption;
    QString m_searchQuery;
    db::Params m_searchParams;
    QString m_exactQuery;
    db::Params m_exactParams;
    QString m_itemDescription;
    QString m_itemCode;
    QString m_serverName;
};

namespace ModORVA {

// The shared instance, created on first use; it keeps the queries and title of its last use.
clsHELP& gHelp();

}  // namespace ModORVA
