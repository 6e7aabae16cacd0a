/*
 * Reads the payer rows of one admission from a stored procedure into plain structs, keeping a Null
 * amount apart from zero.
 */
#include "common/payershares.h"

namespace payers {

namespace {

// Null becomes an empty optional, not 0.00, so the caller can tell an amount that was not given
// from a zero one.
std::optional<db::Currency> amountOf(const db::Field& field)
{
    if (field.IsNull())
        return std::nullopt;
    return field.toCurrency();
}

}  // namespace

QList<PayerShare> LoadPayerShares(db::Connection& connection, const QString& admissionNumber)
{
    // An admission without payers gives an empty list. The fields are read by name, so their order
    // in the result does not matter.
    db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_ORVA_LoadMultipleCompanies_Ver2"),
                                       {admissionNumber});
    QList<PayerShare> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        PayerShare row;
        row.isPrimary = rs.Fields(QStringLiteral("IsPrimary")).toBool();
        row.accountNum = rs.Fields(QStringLiteral("AccountNum")).toString();
        row.company = rs.Fields(QStringLiteral("Company")).toString();
        row.invoice = rs.Fields(QStringLiteral("Invoice")).toString();
        row.amount = amountOf(rs.Fields(QStringLiteral("Amount")));
        row.hospitalBill = amountOf(rs.Fields(QStringLiteral("HospBill")));
        row.professionalFee = amountOf(rs.Fields(QStringLiteral("ProfFee")));
        rows << row;
    }
    return rows;
}

}  // namespace payers
