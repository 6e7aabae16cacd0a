/*
 * Loads the rentals of a period into one grid and charges the light and goodwill entered there.
 * The column table sets up, fills and clears the grid, and fltAssess_Click passes the grid with
 * its key and charge positions to chargeGrid. The light amount is taken from its cell as it
 * stands; it is not computed from the watts here.
 */
#include "medicalfees/frmZIQRentals.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ctlGrid.h"
#include "medicalfees/rentalgrid.h"
#include "medicalfees/rentals.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "ui_frmZIQRentals.h"

using namespace medicalfees;
namespace {

// Columns count from 0 in this order, and the key and charge tables below rely on it: Light is 11,
// Watts 12, HospNum 13, IDNum 14 and GoodWill 15.
constexpr RentalColumn kCharges[] = {
    {"", 0, nullptr, false, false},
    {"Reference #", 1300, "RefNum", false, false},
    {"Occupant", 2800, "PatientName", false, false},
    {"Rental", 1100, "GrossRental", true, false},
    {"EVAT", 900, "EVat", true, false},
    {"WTAX", 1000, "WTax", true, false},
    {"Mon. Dues", 1100, "MonthlyDues", true, false},
    {"CCTV", 900, "CCTV", true, false},
    {"Phone", 900, "TelBill", true, false},
    {"Water", 850, "WaterBill", true, false},
    {"Cable", 850, "CableBill", true, false},
    {"Light", 1000, "LightBill", true, true},
    {"Watts", 800, "Watts", true, true},
    {"", 0, "HospNum", false, false},
    {"", 0, "IDNum", false, false},
    {"GoodWill", 1000, "GoodWill", true, true},
};
constexpr rentalgrid::AccountColumns kKeys{13, 14, 2, 1};

// The light and watts as the site reads them: a text that is no number is nothing.
std::optional<db::Currency> lightOrNothing(const QString& text)
{
    return StrToCurrency(text);
}

// The goodwill as the cell holds it, not rounded; an empty cell is nothing.
std::optional<db::Currency> exactAmount(const QString& text)
{
    // Only blank text is replaced by a default amount; other text goes to parse, and its result is
    // handed on unchanged.
    if (text.trimmed().isEmpty())
        return db::Currency();
    return db::Currency::parse(text);
}

// Light and goodwill have different readers, so a cell that is no number need not be treated alike
// in both.
constexpr rentalgrid::ChargeColumn kAssessed[] = {
    {"13", 11, lightOrNothing, 12, lightOrNothing},
    {"MH", 15, exactAmount},
};

}  // namespace

frmZIQRentals::frmZIQRentals(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmZIQRentals)
{
    setUpForm(this, *m_ui, QStringLiteral("frmZIQRentals"), rentalgrid::windowSetup());
    takeCharging(m_ui->dtpPeriod_0, m_ui->dtpPeriod_1, m_ui->cmdGenerate, m_ui->grdCharges);
    fltAssess = m_ui->fltAssess;
    onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    onClick(fltAssess, [this] { fltAssess_Click(); });
}

frmZIQRentals::~frmZIQRentals() = default;

void frmZIQRentals::Form_Load()
{
    // Both ends of the period start at today.
    for (QDateEdit* picker : dtpPeriod)
        picker->setDate(QDate::currentDate());
    InitializeGrid();
}

void frmZIQRentals::InitializeGrid()
{
    rentalgrid::setUp(*grdCharges, kCharges);
}

void frmZIQRentals::LoadGridData()
{
    db::Connection connection = ModORVA::LoginConnection();
    rentalgrid::fill(*grdCharges, LoadAssessRental(connection, dtpPeriod[0]->date(), dtpPeriod[1]->date(), kCharges));
}

void frmZIQRentals::cmdGenerate_Click()
{
    ui::HourGlass hourglass;
    // The old rows go before the new period is loaded.
    rentalgrid::clear(*grdCharges, int(std::size(kCharges)));
    InitializeGrid();
    LoadGridData();
}

void frmZIQRentals::fltAssess_Click()
{
    // Closes only after a successful charge; otherwise the grid stays open with its entries.
    if (chargeGrid(*grdCharges, kKeys, kAssessed, kSaveLightBill, dtpPeriod[1]->date()))
        close();
}
