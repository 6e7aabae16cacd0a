#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "platform/reportengine/request.h"

// The two list reports of the credit-and-collection office as requests of their dialogs' values.
namespace collection {

// The list of promissory notes: all of them or a period's, by patient name or discharge date;
// offered for export at ZIQ.
report::Request promissoryListRequest(const QDate& first, const QDate& last, bool byPatientName, bool all,
                                      const QString& hospitalAddress);
// Whether a period may be printed: the first day not after the last, and (when latest is given)
// the last not after it.
bool validPeriod(const QDate& first, const QDate& last, std::optional<QDate> latest = std::nullopt);
// The collectors' schedule of one barangay's receivables over a balance limit.
report::Request collectorAreaRequest(const QDate& first, const QDate& last, const QString& barangay,
                                     const QString& balanceLimit, const QString& hospitalAddress);

}  // namespace collection
