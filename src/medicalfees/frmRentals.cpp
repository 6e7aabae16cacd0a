/*
 * Fills two grids, one with the rentals of a period and one with open balances, and charges the
 * amounts found in them. Constant tables describe each grid, and the same table drives its set-up,
 * its loading and its clearing. cmdGenerate_Click empties and reloads both grids. Editing a rate
 * or watts recomputes the light bill in that row, and the two assess buttons pass a grid with its
 * column positions to chargeGrid.
 */
#include "medicalfees/frmRentals.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ctlGrid.h"
#include "medicalfees/rentalgrid.h"
#include "medicalfees/rentals.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "ui_frmRentals.h"

using namespace medicalfees;
namespace {

// The order of the entries is the order of the grid's columns, counted from 0, and the constants
// below refer to those positions. The zero-width columns carry the balance and the account numbers
// that the charging reads from the row.
constexpr RentalColumn kCharges[] = {
    {"", 0, nullptr, false, false},
    {"Reference #", 1300, "RefNum", false, false},
    {"Occupant", 2800, "PatientName", false, false},
    {"Rental", 1500, "GrossRental", true, false},
    {"WTAX", 1100, "WTax", true, false},
    {"Phone", 1000, "TelBill", true, false},
    {"Water", 1000, "WaterBill", true, false},
    {"Cable", 1000, "CableBill", true, false},
    {"Per KwHrs", 1000, "PerWatt", true, true},
    {"Watts", 1200, "Watts", true, true},
    {"Light", 1500, "LightBill", true, false},
    {"Misc.", 1500, "Miscellaneous", true, true},
    {"Balance", 0, "balance", true, false},
    {"IDNum", 0, "IDNum", false, false},
    {"HospNum", 0, "HospNum", false, false},
};
// Positions in kCharges: Per KwHrs is entry 8, Watts 9, Light 10, Misc. 11 and Balance 12.
// Inserting a column before them shifts them all.
constexpr int kRate = 8, kWatts = 9, kLight = 10, kMisc = 11, kBalance = 12;
// Points at HospNum, IDNum, Occupant and Reference #, in that order.
constexpr rentalgrid::AccountColumns kChargeKeys{14, 13, 2, 1};
// Each entry pairs a code with the column of its amount and the function that reads it. The light
// entry also names the watts column with a reader of its own.
constexpr rentalgrid::ChargeColumn kAssessed[] = {
    {"13", kLight, gridAmount, kWatts, gridAmount},
    {"MC", kMisc, gridAmount},
    {"BB", kBalance, gridAmount},
};

constexpr RentalColumn kBalances[] = {
    {"", 0, nullptr, false, false},
    {"Reference #", 1300, "RefNum", false, false},
    {"Occupant", 2800, "PatientName", false, false},
    {"Total Assessment", 1200, "AssessAmount", true, false},
    {"ORNumber", 1200, "ORNumber", false, false},
    {"Payment", 1200, "ORAmount", true, false},
    {"Rental", 1100, "GrossRental", true, false},
    {"Light", 1100, "TelBill", true, false},
    {"Misc.", 1100, "OtherCharges", true, false},
    {"Rental Bal.", 1100, "RentalBalance", true, false},
    {"Te. Bal.", 1100, "ElectBalance", true, false},
    {"Misc. Bal", 1100, "OtherBalance", true, false},
    {"IDNum", 0, "IDNum", false, false},
    {"HospNum", 0, "HospNum", false, false},
};
// The same four keys in the same order, but HospNum and IDNum sit one place earlier in this grid,
// at 13 and 12.
constexpr rentalgrid::AccountColumns kBalanceKeys{13, 12, 2, 1};
// Takes the remainders, not the original charges: column 10 is Te. Bal., 11 is Misc. Bal and 9 is
// Rental Bal.
constexpr rentalgrid::ChargeColumn kReAssessed[] = {
    {"13", 10, gridAmount},
    {"MC", 11, gridAmount},
    {"28", 9, gridAmount},
};

}  // namespace

frmRentals::frmRentals(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmRentals)
{
    setUpForm(this, *m_ui, QStringLiteral("frmRentals"), rentalgrid::windowSetup());
    // Hands the period, the button and the main grid to the base class, whose members the
    // connections below use, so this comes first.
    takeCharging(m_ui->dtpPeriod_0, m_ui->dtpPeriod_1, m_ui->cmdGenerate, m_ui->grdCharges);
    fltAssess = m_ui->fltAssess;
    grdBalances = m_ui->grdBalances;
    fltReAssess = m_ui->fltReAssess;
    onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    onClick(fltAssess, [this] { fltAssess_Click(); });
    onClick(fltReAssess, [this] { fltReAssess_Click(); });
    on(grdCharges, &ctlGrid::AfterValidate, [this] { grdCharges_AfterValidate(); });
}

frmRentals::~frmRentals() = default;

void frmRentals::Form_Load()
{
    for (QDateEdit* picker : dtpPeriod)
        picker->setDate(QDate::currentDate());
    InitializeGrid();
    InitializeGridBalances();
}

void frmRentals::InitializeGrid()
{
    rentalgrid::setUp(*grdCharges, kCharges);
}

void frmRentals::InitializeGridBalances()
{
    rentalgrid::setUp(*grdBalances, kBalances);
}

void frmRentals::ClearGridBalances()
{
    rentalgrid::clear(*grdBalances, int(std::size(kBalances)));
}

void frmRentals::LoadGridData()
{
    db::Connection connection = ModORVA::LoginConnection();
    rentalgrid::fill(*grdCharges, LoadAssessRental(connection, dtpPeriod[0]->date(), dtpPeriod[1]->date(), kCharges));
}

void frmRentals::LoadGridBalancesData()
{
    db::Connection connection = ModORVA::LoginConnection();
    // The balances depend on the first date alone, unlike the rentals, which use both.
    rentalgrid::fill(*grdBalances, LoadReAssessBalance(connection, dtpPeriod[0]->date(), kBalances));
}

void frmRentals::cmdGenerate_Click()
{
    ui::HourGlass hourglass;
    // Both grids are emptied before either is loaded, so rows of an earlier period do not stay
    // beside the new ones.
    rentalgrid::clear(*grdCharges, int(std::size(kCharges)));
    InitializeGrid();
    ClearGridBalances();
    InitializeGridBalances();
    LoadGridData();
    LoadGridBalancesData();
}

void frmRentals::grdCharges_AfterValidate()
{
    const int row = grdCharges->Row();
    const std::optional<db::Currency> rate = gridAmount(grdCharges->GetText(row, kRate));
    const std::optional<db::Currency> watts = gridAmount(grdCharges->GetText(row, kWatts));
    // A rate or watts that is no number leaves the light as it was; the save refuses the row.
    if (rate && watts)
        grdCharges->SetText(row, kLight, lightBill(*rate, *watts).toDisplay());
}

void frmRentals::fltAssess_Click()
{
    // The second date of the period goes with the charge. The rate column is passed separately
    // because no entry of kAssessed names it. The window closes only when the charging succeeds.
    if (chargeGrid(*grdCharges, kChargeKeys, kAssessed, kSaveBill, dtpPeriod[1]->date(), {kRate}))
        close();
}

void frmRentals::fltReAssess_Click()
{
    if (!chargeGrid(*grdBalances, kBalanceKeys, kReAssessed, kSaveReAssessBill, dtpPeriod[1]->date()))
        return;
    // Here the window stays open, and the balances are read again so that the grid shows what
    // remains after the charge.
    runStep(
        [this] {
            ClearGridBalances();
            InitializeGridBalances();
            LoadGridBalancesData();
        },
        {});
}
