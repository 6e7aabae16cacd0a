/*
 * Looks up a month's rental assessment in the server's log and starts the charging procedure for a
 * day and user. The two steps are separate: the run does not consult the log, so a caller that
 * cares about an earlier assessment has to ask for it first.
 */
#include "additionalreports/rentalassessment.h"

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace additionalreports {

std::optional<EarlierAssessment> earlierAssessment(db::Connection& connection, const QDate& day)
{
    // Both sides are cut to their first seven characters, year and month, so 2024-03-15 finds a
    // run reported on any day of 2024-03. The ISO text is needed for that cut.
    db::Recordset log = connection.Execute(
        QStringLiteral("Select * from Billing..tbBillRentalAssessLog where convert(varchar(7), ReportDate, 120) = "
                       "convert(varchar(7), ?, 120)"),
        {day.toString(QStringLiteral("yyyy-MM-dd"))});
    if (log.Eof())
        return std::nullopt;
    return EarlierAssessment{log.Fields(QStringLiteral("UserId")).toString(),
                             log.Fields(QStringLiteral("AssessDate")).toString(),
                             log.Fields(QStringLiteral("ReportDate")).toString()};
}

bool runRentalCharging(db::Connection& connection, const QDate& day, const QString& user)
{
    try {
        connection.Call(QStringLiteral("Billing..sp_Cash_RentalCharging"), {db::dateText(day), user});
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

}  // namespace additionalreports
