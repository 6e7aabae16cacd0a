#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "platform/db/connection.h"

// The monthly batch assessment of the doctors' clinic rentals: the server's run, and the log it
// keeps of the runs.
namespace additionalreports {

// The first run the log holds for the month of day, its values as the database gives them.
struct EarlierAssessment {
    QString userId, assessDate, reportDate;
};
std::optional<EarlierAssessment> earlierAssessment(db::Connection& connection, const QDate& day);

// Runs the assessment of the month of day for user; false when the server refused it (nothing
// of it is kept then).
bool runRentalCharging(db::Connection& connection, const QDate& day, const QString& user);

}  // namespace additionalreports
