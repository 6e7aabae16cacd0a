#pragma once

#include <QDateEdit>
#include <QPushButton>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "common/ctlGrid.h"
#include "common/ctlgridmodel.h"
#include "medicalfees/rentals.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "startup/globals.h"

// The grids and frames of the electric-bill windows, set up and filled from their column tables.
namespace medicalfees::rentalgrid {

// The grid with no rows but its one empty data row, and the headings, widths, locks and key
// filters of the columns: an editable column takes unsigned-number keys.
inline void setUp(ctlGrid& grid, std::span<const RentalColumn> columns)
{
    grid.setRows(2);
    grid.setCols(int(columns.size()));
    for (int col = 0; col < int(columns.size()); ++col) {
        grid.SetText(0, col, QString::fromLatin1(columns[col].heading));
        grid.SetColWidth(col, columns[col].width);
        grid.SetColumnLock(col, !columns[col].editable);
        if (columns[col].editable)
            grid.SetColumnFilter(col, ctlgrid::UnsignedNumber);
    }
}

// Back to the one empty data row, the headings kept.
inline void clear(ctlGrid& grid, int cols)
{
    grid.setCols(cols);
    grid.setRows(2);
    for (int col = 1; col < cols; ++col)
        grid.SetText(1, col, QString());
}

// One row of the grid for each row loaded, rows added as needed.
inline void fill(ctlGrid& grid, const RentalRows& rows)
{
    int row = 0;
    for (const QStringList& cells : rows) {
        ++row;
        if (row >= grid.Rows())
            grid.setRows(row + 1);
        for (int col = 1; col < cells.size(); ++col)
            grid.SetText(row, col, cells[col]);
    }
}

// Where a grid holds the keys and the occupant of its rentals.
struct AccountColumns {
    int hospNum;
    int idNum;
    int occupant;
    int refNum;
};

// A cell's amount as one column reads it; none when the text is not a number.
using AmountReader = std::optional<db::Currency> (*)(const QString& text);

// A line a grid row sends: its revenue code, the column of its amount and, for the light bill,
// the column of its watts.
struct ChargeColumn {
    const char* code;
    int amount;
    AmountReader read;
    int watts = -1;
    AmountReader readWatts = nullptr;
};

// The rentals of the rows whose reference is not empty, top to bottom, each with its lines in the
// order of the columns; or, when a cell read (or one of the further columns that must hold
// numbers) is not a number, the message that names it.
struct GridCharges {
    std::vector<RentalCharges> rentals;
    QString refusal;
};
inline GridCharges readCharges(const ctlGrid& grid, AccountColumns keys, std::span<const ChargeColumn> lines,
                               std::initializer_list<int> numbers = {})
{
    GridCharges result;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.GetText(row, keys.refNum).isEmpty())
            continue;
        auto unreadable = [&](int col) {
            result.refusal = QStringLiteral("Please enter a valid number in \"%1\" of %2 (row %3).")
                                 .arg(grid.GetText(0, col), grid.GetText(row, keys.refNum))
                                 .arg(row);
            return GridCharges{{}, result.refusal};
        };
        for (int col : numbers)
            if (!gridAmount(grid.GetText(row, col)))
                return unreadable(col);
        RentalCharges rental{grid.GetText(row, keys.hospNum),
                             grid.GetText(row, keys.idNum),
                             grid.GetText(row, keys.occupant),
                             grid.GetText(row, keys.refNum),
                             {}};
        for (const ChargeColumn& line : lines) {
            const std::optional<db::Currency> amount = line.read(grid.GetText(row, line.amount));
            if (!amount)
                return unreadable(line.amount);
            std::optional<db::Currency> watts;
            if (line.watts >= 0) {
                watts = line.readWatts(grid.GetText(row, line.watts));
                if (!watts)
                    return unreadable(line.watts);
            }
            rental.lines.push_back({QString::fromLatin1(line.code), *amount, watts});
        }
        result.rentals.push_back(std::move(rental));
    }
    return result;
}

// The windows' set-up: the grid's editor takes Enter, and the close box closes without saving.
inline ui::FormSetup windowSetup()
{
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setup.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return setup;
}

// The form base of the electric-bill windows.
class ChargingForm : public ui::FormBase {
protected:
    // The period pickers, the generate button and the charges grid of the window's form.
    void takeCharging(QDateEdit* from, QDateEdit* to, QPushButton* generate, ctlGrid* charges)
    {
        dtpPeriod[0] = from;
        dtpPeriod[1] = to;
        cmdGenerate = generate;
        grdCharges = charges;
    }

    // Sends the grid's charges through the procedure, dated the assessment date, in one
    // transaction, and says so; false, having said why, when a cell is no number or the save failed.
    bool chargeGrid(const ctlGrid& grid, AccountColumns keys, std::span<const ChargeColumn> lines,
                    const char* procedure, const QDate& assessmentDate, std::initializer_list<int> numbers = {})
    {
        const GridCharges read = readCharges(grid, keys, lines, numbers);
        if (!read.refusal.isEmpty()) {
            ui::MsgBox(read.refusal, ui::Exclamation, QStringLiteral("IMPORTANT"));
            return false;
        }
        db::Connection connection = ModORVA::LoginConnection();
        ui::SaveFailure failure;
        failure.hourglass = true;
        if (!save(
                connection,
                [&] {
                    ChargeRentals(connection, procedure, read.rentals, assessmentDate, ModORVA::CurrentEmployeeCode());
                },
                failure))
            return false;
        ui::MsgBox(QStringLiteral("Data was successfully saved."), ui::Information, QStringLiteral("Information"));
        return true;
    }

    QDateEdit* dtpPeriod[2] = {};
    ctlGrid* grdCharges = nullptr;
    QPushButton* cmdGenerate = nullptr;
};

}  // namespace medicalfees::rentalgrid
