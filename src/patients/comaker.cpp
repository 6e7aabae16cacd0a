/*
 * Checks text lengths and passes co-maker loads, saves and deletes to their stored procedures. The
 * loads use the login connection, while save and delete run on the caller's connection and open no
 * transaction themselves.
 */
#include "patients/comaker.h"

#include "startup/globals.h"

namespace patients {

std::optional<QString> textTooLong(const QList<std::pair<QString, QString>>& texts)
{
    for (const auto& [label, text] : texts) {
        // Exactly 255 characters pass and 256 are refused; the order of the pairs decides which
        // label is reported.
        if (text.size() > kMaxTextLength)
            return QStringLiteral("The %1 is too long: at most %2 characters are kept.").arg(label).arg(kMaxTextLength);
    }
    return std::nullopt;
}

db::Recordset LoadCoMakers(const QString& searchText)
{
    return ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_Orva_Load_CoMakers"), {searchText});
}

db::Recordset LoadCoMakerPatients(const QString& code)
{
    return ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_Orva_Load_PxProm"), {code});
}

void SaveCoMaker(db::Connection& connection, const CoMaker& coMaker, const QString& userId)
{
    // Values go by position, with the user between the telephone and the relationship.
    connection.Call(QStringLiteral("Billing..sp_Orva_Save_CoMaker"),
                    {coMaker.code, coMaker.lastName, coMaker.firstName, coMaker.middleName, coMaker.street,
                     coMaker.zipCode, coMaker.telephone, userId, coMaker.relationship, coMaker.employerName,
                     coMaker.employerAddress, coMaker.employerTelephone});
}

void DeleteCoMaker(db::Connection& connection, const QString& code)
{
    connection.Call(QStringLiteral("Billing..sp_Orva_Delete_CoMaker"), {code});
}

}  // namespace patients
