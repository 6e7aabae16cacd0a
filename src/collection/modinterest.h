#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

#include "platform/db/connection.h"
#include "platform/reportengine/request.h"

// The interest charged on an account's unpaid bills without its windows: the rate, the user's
// list of unpaid bills, the rows charged and their charge in one unit, and the printed list.
namespace collection {

// The rate typed, in percent: the number the text begins with; no value for 0 (or no number),
// which the windows refuse. A rate below 0 is passed on.
std::optional<double> readRate(const QString& typed);

// Builds the user's list of the account's unpaid bills for the discharge period. Raises db::Error.
void BuildUnpaidBills(db::Connection& connection, const QString& account, const QString& user, const QString& startDate,
                      const QString& endDate);

// One row of the interest grid as it shows: amounts in the workstation's format "#,##0.00".
struct UnpaidBill {
    QString hospNum, idNum, pxName, balance, interest, include;
};
QList<UnpaidBill> LoadUnpaidBills(db::Connection& connection, const QString& user, double rate);

// The charge calls of the rows marked "Y" (blanks around it allowed) with an admission and an
// interest other than 0, each the seven values of one charge in order.
QList<QVariantList> chargeValues(const QList<UnpaidBill>& rows, const QString& user, const QString& interestDate,
                                 double rate);
// The revenue code the site posts interest under (InterestRevenueID of its settings row); empty
// when the site sets none.
QString InterestRevenueCode(db::Connection& connection);
// Charges the rows' interest in one unit: every charge or none, each with its ledger line under
// the site's interest revenue code (a debit of the bill) when the site sets one. Returns how many
// were charged.
int ChargeInterest(db::Connection& connection, const QList<UnpaidBill>& rows, const QString& user,
                   const QString& interestDate, double rate);

// The list of patients subject for interest charging.
report::Request interestListRequest(const QString& user, double rate, const QString& company,
                                    const QString& hospitalAddress, const QString& account, const QString& accountName,
                                    const QString& startDate, const QString& endDate);

}  // namespace collection
