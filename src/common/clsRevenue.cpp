/*
 * Sets up the shared look-up record for revenue codes: list kind, table, key column and name
 * reader.
 */
#include "common/clsRevenue.h"

#include "common/frmLookUpNew.h"

clsRevenue::clsRevenue()
    : BuildFileRecord({frmLookUpNew::RevenueCodes, QStringLiteral("Build_File..tbCoRevenueCode"),
                       QStringLiteral("RevenueID"),
                       [](const db::Recordset& row) { return row[QStringLiteral("ItemName")].toString(); }})
{ }
