/*
 * Turns the choices of the report dialogs into print requests and checks their periods; it neither
 * prints nor reads the database. The parameters are positional and must keep the order the report
 * files expect.
 */
#include "collection/modreports.h"

#include <QVariant>

#include "platform/db/dates.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"

namespace collection {

using db::text;

// Both dates are passed even when all notes are wanted; the final "Y" or "N" tells the report
// which it is.
report::Request promissoryListRequest(const QDate& first, const QDate& last, bool byPatientName, bool all,
                                      const QString& hospitalAddress)
{
    return {.file = text("ListOfPromisory.rpt"),
            .caption = QString(),
            .params = {db::dateText(first), db::dateText(last), text(byPatientName ? "P" : "D"), hospitalAddress,
                       text(all ? "Y" : "N")},
            .exportRule = report::ExportRule::AskReport,
            .exportSites = {text("ZIQ")}};
}

// Both ends are inclusive: a period of one day passes, and so does one that ends on the latest day
// itself.
bool validPeriod(const QDate& first, const QDate& last, std::optional<QDate> latest)
{
    return first <= last && (!latest || last <= *latest);
}

report::Request collectorAreaRequest(const QDate& first, const QDate& last, const QString& barangay,
                                     const QString& balanceLimit, const QString& hospitalAddress)
{
    // The limit goes as a number, so "1,500.00" is passed as 1500.
    return {.file = text("CollectorsAssignedArea.rpt"),
            .caption = text("Schedule of Collection"),
            .params = {db::dateText(first), db::dateText(last), barangay.trimmed(), db::leadingNumber(balanceLimit),
                       hospitalAddress}};
}

}  // namespace collection
