#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// The payer split of one admission as Billing..sp_ORVA_LoadMultipleCompanies_Ver2 keeps it: one
// row per payer account, the primary one marked. The ledger card, the account partition and the
// payment allocation all read it here.
namespace payers {

struct PayerShare {
    bool isPrimary = false;  // Null reads false
    QString accountNum;
    QString company;
    QString invoice;
    // None: the procedure gave Null (a box that stays empty).
    std::optional<db::Currency> amount;
    std::optional<db::Currency> hospitalBill;
    std::optional<db::Currency> professionalFee;
};

// The rows in the procedure's order. Raises db::Error.
QList<PayerShare> LoadPayerShares(db::Connection& connection, const QString& admissionNumber);

}  // namespace payers
