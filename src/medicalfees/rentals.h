#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// The electric-bill windows: the rentals of a period and the remainders of partly paid
// assessments, read from their loads, and their charges sent as assessment lines.
namespace medicalfees {

// A column of a rental grid: its heading and width, the field of the load it shows (none: empty)
// and whether that field is an amount, shown "#,##0.00", and whether the clerk may edit it.
struct RentalColumn {
    const char* heading;
    int width;
    const char* field;
    bool amount;
    bool editable;
};

// The rows of a load as the grid shows them, a text for each column, in the order returned; a
// NULL field shows empty.
using RentalRows = std::vector<QStringList>;
RentalRows LoadAssessRental(db::Connection& connection, const QDate& start, const QDate& end,
                            std::span<const RentalColumn> columns);
RentalRows LoadReAssessBalance(db::Connection& connection, const QDate& start, std::span<const RentalColumn> columns);

// A grid amount as the charge window computes and sends it: the number (digit grouping allowed)
// rounded to two decimals, as it is shown; an empty cell is nothing. No value for any other text.
std::optional<db::Currency> gridAmount(const QString& text);
// A cell as the site window reads its light and watts: the number with its four decimals, not
// rounded; any other text, the empty one included, is nothing.
db::Currency StrToCurrency(const QString& text);
// The light bill of a meter: the rate for each watt times the watts.
db::Currency lightBill(db::Currency rate, db::Currency watts);

// One line of a rental's charges: its revenue code, amount and, for the light bill, the watts.
struct RentalLine {
    QString revenueCode;
    db::Currency amount;
    std::optional<db::Currency> watts;
};
// The charges of one rental, under the keys and the reference number the load gave it.
struct RentalCharges {
    QString hospNum;
    QString idNum;
    QString occupant;
    QString refNum;
    std::vector<RentalLine> lines;
};

// The procedures that write a rental's lines.
inline constexpr const char* kSaveBill = "BILLING..sp_Orva_SaveBill";
inline constexpr const char* kSaveReAssessBill = "BILLING..sp_Orva_SaveReAssessBill";
inline constexpr const char* kSaveLightBill = "BILLING..sp_Orva_SaveLightBill";

// Every line that is not zero, rental by rental in the order given and line by line, through the
// procedure, dated the assessment date: one transaction, so a failure keeps none of them.
// Returns the lines sent.
int ChargeRentals(db::Connection& connection, const char* procedure, const std::vector<RentalCharges>& rentals,
                  const QDate& assessmentDate, const QString& user);

}  // namespace medicalfees
