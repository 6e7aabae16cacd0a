/*
 * Maps the form type of an admission look-up to a route and answers the questions that go with it:
 * the matching consultations, the receivable row, the patient master and the user's rights. A
 * route is plain data. Nothing here opens its window or enforces its flags, so whoever asks for it
 * has to run HasReceivable and UserHoldsRight as the route says. The queries run on ModORVA's
 * login connection, not on one passed in.
 */
#include "patients/lookup.h"

#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/userrights.h"

namespace patients {

std::optional<LookUpRoute> lookUpRoute(const QString& formType)
{
    const QString key = formType.toUpper();
    if (key == QLatin1String("MANUAL POSTING"))
        return LookUpRoute{QStringLiteral("frmManualPosting")};
    if (key == QLatin1String("TRANSACTION ENTRY"))
        return LookUpRoute{QStringLiteral("frmTransactionEntry"), true, false, true, QStringLiteral("UpdateBill")};
    // Same window and flags as TRANSACTION ENTRY; only the right differs, so the form type handed
    // on is what distinguishes the two.
    if (key == QLatin1String("TRANSACTION CORRECTION ENTRY"))
        return LookUpRoute{QStringLiteral("frmTransactionEntry"), true, false, true, QStringLiteral("AdjustBill")};
    if (key == QLatin1String("LIST OF AR ENTRIES"))
        return LookUpRoute{};
    if (key == QLatin1String("ZONING ENTRY"))
        return LookUpRoute{QStringLiteral("frmZoningEntry")};
    if (key == QLatin1String("UPDATE ACCOUNT NUMBER"))
        return LookUpRoute{QStringLiteral("frmUpDateAccountNum")};
    // The values are positional: the {} keeps the right empty so that the last true lands on
    // ownedByMain.
    if (key == QLatin1String("PATIENT'S LEDGER"))
        return LookUpRoute{QStringLiteral("frmPatientsLedger"), false, true, false, {}, true};
    return std::nullopt;
}

db::Recordset LoadAllConsultations(const QString& searchText)
{
    return ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_ORVA_Load_AllConsultationsInAndOut"),
                                           {searchText});
}

bool HasReceivable(const QString& idNum)
{
    return !ModORVA::LoginConnection()
                .Execute(QStringLiteral("SELECT IDNum FROM Billing..tbOrvaMaster WHERE IDNum = ?"), {idNum})
                .Eof();
}

bool InPatientMaster(const QString& hospNum)
{
    return !ModORVA::LoginConnection()
                .Execute(QStringLiteral("SELECT HospNum FROM Patient_Data..tbMaster WHERE HospNum = ?"), {hospNum})
                .Eof();
}

bool UserHoldsRight(const QString& column)
{
    db::Connection connection = ModORVA::LoginConnection();
    return ModORVA::ReadRights(connection, ModORVA::CurrentEmployeeCode(), QString::fromLatin1(ModORVA::kOrvaFormType))
        .granted(column);
}

}  // namespace patients
