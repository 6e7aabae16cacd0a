/*
 * Loads rental rows as grid texts, turns cell texts back into amounts, and sends the resulting
 * charges to a stored procedure. The column table given to a load decides which fields are read
 * and how they are formatted. ChargeRentals then takes charges already read into amounts and
 * writes them all in one transaction.
 */
#include "medicalfees/rentals.h"

#include "platform/db/numbers.h"

namespace medicalfees {

namespace {

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

RentalRows readRows(db::Recordset rs, std::span<const RentalColumn> columns)
{
    RentalRows rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (const RentalColumn& column : columns) {
            // A column without a field still adds a cell, so that a cell's index stays equal to
            // its column's index, which rentalgrid::fill relies on.
            if (!column.field) {
                cells << QString();
                continue;
            }
            const db::Field field = rs[QString::fromLatin1(column.field)];
            // Tested before the conversion, so a NULL amount shows as an empty cell and not as
            // 0.00.
            if (field.IsNull())
                cells << QString();
            else
                cells << (column.amount ? field.toCurrency().toDisplay() : field.toString());
        }
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace

RentalRows LoadAssessRental(db::Connection& connection, const QDate& start, const QDate& end,
                            std::span<const RentalColumn> columns)
{
    return readRows(
        connection.Call(QStringLiteral("BILLING..sp_ORVA_LoadAssessRental"), {dateText(start), dateText(end)}),
        columns);
}

RentalRows LoadReAssessBalance(db::Connection& connection, const QDate& start, std::span<const RentalColumn> columns)
{
    return readRows(connection.Call(QStringLiteral("BILLING..sp_ORVA_LoadReAssessBalance"), {dateText(start)}),
                    columns);
}

std::optional<db::Currency> gridAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return db::Currency();
    const std::optional<db::Currency> value = db::Currency::parse(text);
    if (!value)
        return std::nullopt;
    // A half goes away from zero: "1,234.565" becomes 1,234.57.
    return value->roundHalfAwayFromZero(2);
}

db::Currency StrToCurrency(const QString& text)
{
    // Unreadable text becomes zero without notice, so a caller that must refuse it needs
    // gridAmount instead.
    return db::Currency::parse(text).value_or(db::Currency());
}

db::Currency lightBill(db::Currency rate, db::Currency watts)
{
    // A rate of 12.50 and 40 watts give 500.00.
    return rate * watts.toDouble();
}

int ChargeRentals(db::Connection& connection, const char* procedure, const std::vector<RentalCharges>& rentals,
                  const QDate& assessmentDate, const QString& user)
{
    const QString name = QString::fromLatin1(procedure);
    int sent = 0;
    db::Transaction transaction(connection);
    for (const RentalCharges& rental : rentals)
        for (const RentalLine& line : rental.lines) {
            // The amount alone decides: a zero line is skipped even when it has watts. Amounts
            // 500, 0 and 75 make two calls and return 2.
            if (line.amount.isZero())
                continue;
            db::Params params{rental.hospNum,
                              rental.idNum,
                              rental.occupant,
                              rental.refNum,
                              line.revenueCode,
                              dateText(assessmentDate),
                              user,
                              db::numberText(line.amount)};
            // Watts add a ninth value, sent even when they are zero; a line without them sends
            // eight.
            if (line.watts)
                params.push_back(db::numberText(*line.watts));
            connection.Call(name, params);
            ++sent;
        }
    // Reached only after the last call, so an exception from an earlier one leaves the whole batch
    // uncommitted.
    transaction.commit();
    return sent;
}

}  // namespace medicalfees
