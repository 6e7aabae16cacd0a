/*
 * Two windows carry out one interest charging. The first takes the account, rate and discharge
 * period, has the user's list of unpaid bills built in the database and opens the second modally.
 * The second loads that list into a grid and either charges the rows marked for it or prints the
 * list. The list itself is not handed over: it is found again by the user's code, so it must be
 * built before the second window loads. Rate, account and period travel as named window
 * properties.
 */
#include "collection/frmUnpaidBill.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "collection/modinterest.h"
#include "common/codelookupfield.h"
#include "common/ctlGrid.h"
#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "ui_frmInterest.h"
#include "ui_frmUnpaidBill.h"

using db::text;

namespace {

const QString kImportant = QStringLiteral("IMPORTANT");

// With nobody logged in the code is empty instead of a null pointer being followed. The build, the
// load, the charge and the print each ask here, so that they work on the same user's list.
QString userId()
{
    return ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeecode() : QString();
}

// "PERSONAL" as typed is the patients' own accounts; any other code, a number included, is a
// company of the billing component.
std::optional<LookupFound> accountByCode(const QString& typed)
{
    // The match is exact in case and blanks; other text goes to the company search, which trims it
    // first.
    if (typed == text("PERSONAL"))
        return LookupFound{text("PERSONAL"), text("PERSONAL")};
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(text("prjTamsel.clsBilling"));
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchCompany(typed.trimmed()))
        return std::nullopt;
    // The search object holds the company it found, so both values are taken from it straight
    // after the successful search.
    return LookupFound{search.CompanyCode(), search.CompanyName()};
}

}  // namespace

frmUnpaidBill::frmUnpaidBill(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmUnpaidBill)
{
    setUpForm(this, *m_ui, text("frmUnpaidBill"));
    setWindowTitle(text("Unpaid Bills"));
    m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind, accountByCode,
                                    {.forcedListsAll = false,
                                     .notFoundMessage = text("Account Code does not exist..."),
                                     .notFoundStyle = ui::Critical});
    ui::setCausesValidation(m_ui->cmdFind, false);
    // The code's look-up runs as the clerk tabs on to the rate; the button is for the mouse.
    m_ui->cmdFind->setFocusPolicy(Qt::NoFocus);
    // This button only closes the window, which must stay possible while the account box holds a
    // code that fails its look-up.
    ui::setCausesValidation(m_ui->optOptions_1, false);
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmUnpaidBill::~frmUnpaidBill() = default;

void frmUnpaidBill::Form_Load()
{
    m_ui->txtAccount_0->setText(text("PERSONAL"));
    m_ui->txtAccount_1->setText(text("PERSONAL ACCOUNTS"));
    // A rate of 0 is refused by readRate, so the clerk has to type one before OK goes through.
    m_ui->txtRate->setText(text("0"));
    m_ui->dtpStartDate->setDate(QDate::currentDate());
    m_ui->dtpEndDate->setDate(QDate::currentDate());
}

void frmUnpaidBill::Form_FirstActivate()
{
    m_ui->txtAccount_0->setFocus();
}

// Index 1 closes; any other index runs the OK path. The entries are checked before the database is
// touched.
void frmUnpaidBill::optOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    const std::optional<double> rate = collection::readRate(m_ui->txtRate->text());
    if (!rate) {
        ui::MsgBox(text("Please enter the Interest Rate."), ui::Information, kImportant);
        return;
    }
    const QString account = m_ui->txtAccount_0->text().trimmed();
    if (account.isEmpty()) {
        ui::MsgBox(text("Please enter the Company Account to be generated."), ui::Information, kImportant);
        return;
    }
    // The same two texts go to the build and to the interest window, so the period printed is the
    // one the list was built for.
    const QString start = db::dateText(m_ui->dtpStartDate->date());
    const QString end = db::dateText(m_ui->dtpEndDate->date());
    db::Connection connection = ModORVA::LoginConnection();
    // If the build fails, this window stays open with its entries and no interest window opens on
    // an older list.
    if (!save(connection, [&] { collection::BuildUnpaidBills(connection, account, userId(), start, end); },
              {.hourglass = true}))
        return;
    // The keys must match the Q_PROPERTY names of frmInterest. They have to be set before its
    // Form_Load runs, because loading the list already needs the rate.
    orva::openWindow({text("frmInterest"),
                      {{text("Interest"), *rate},
                       {text("AccountNum"), account},
                       {text("AccountName"), m_ui->txtAccount_1->text().trimmed()},
                       {text("StartDate"), start},
                       {text("EndDate"), end}},
                      {},
                      orva::ShowMode::Modal,
                      this});
    close();
}

frmInterest::frmInterest(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmInterest)
{
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, text("frmInterest"), setup);
    setWindowTitle(text("Interest Charging"));
    onClick(m_ui->fltAssess, [this] { fltAssess_Click(); });
    onClick(m_ui->cmdPrint, [this] { cmdPrint_Click(); });
}

frmInterest::~frmInterest() = default;

void frmInterest::Form_Load()
{
    m_ui->dtpDate->setDate(QDate::currentDate());
    // The grid needs its seven columns before LoadInterest writes into columns 1 to 6.
    InitializeGrid();
    LoadInterest();
}

void frmInterest::InitializeGrid()
{
    ctlGrid* grid = m_ui->grdCharges;
    // Row 0 holds the headings and row 1 the first bill. With no bills row 1 stays blank, and
    // chargeValues drops it for want of a "Y".
    grid->setRows(2);
    grid->setCols(7);
    const char* headers[7] = {"", "Hosp. #", "Adm. #", "Patient Name", "Balance", "Interest", "INCLUDE?"};
    const int widths[7] = {0, 1500, 1500, 4500, 1500, 1500, 1200};
    for (int c = 0; c < 7; ++c) {
        grid->SetText(0, c, text(headers[c]));
        grid->SetColWidth(c, widths[c]);
        // Columns 0 to 5 are locked, leaving the INCLUDE? mark as the one cell of a row the clerk
        // can change.
        grid->SetColumnLock(c, c < 6);
    }
    // Capitals matter because chargeValues accepts "Y" but not "y".
    grid->SetColumnFilter(6, ctlgrid::Capitals);
    // A row per unpaid bill of the list: Enter on the last one adds no bill-less row.
    grid->setAppendsRows(false);
}

void frmInterest::LoadInterest()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QList<collection::UnpaidBill> bills = collection::LoadUnpaidBills(connection, userId(), m_rate);
    ctlGrid* grid = m_ui->grdCharges;
    for (int i = 0; i < bills.size(); ++i) {
        // The first bill fills the existing row 1. The second needs row 2 while Rows() is 2, so a
        // row is added; three bills end with Rows() at 4.
        const int row = i + 1;
        if (row >= grid->Rows())
            grid->setRows(grid->Rows() + 1);
        const collection::UnpaidBill& b = bills[i];
        const QString cells[6] = {b.hospNum, b.idNum, b.pxName, b.balance, b.interest, b.include};
        for (int c = 0; c < 6; ++c)
            grid->SetText(row, c + 1, cells[c]);
    }
}

void frmInterest::fltAssess_Click()
{
    QList<collection::UnpaidBill> rows;
    ctlGrid* grid = m_ui->grdCharges;
    // Rows are read back from the grid so that the clerk's marks count. The column order must
    // mirror the cells written by LoadInterest, and unmarked rows are left for chargeValues to
    // drop.
    for (int r = 1; r < grid->Rows(); ++r)
        rows << collection::UnpaidBill{grid->GetText(r, 1), grid->GetText(r, 2), grid->GetText(r, 3),
                                       grid->GetText(r, 4), grid->GetText(r, 5), grid->GetText(r, 6)};
    const QString date = db::dateText(m_ui->dtpDate->date());
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection, [&] { collection::ChargeInterest(connection, rows, userId(), date, m_rate); },
              {.hourglass = true}))
        return;
    ui::MsgBox(text("Data was successfully saved."), ui::Information, text("Information"));
    close();
}

void frmInterest::cmdPrint_Click()
{
    // The request is complete before close(), so printing reads no member of a window already
    // closed.
    const report::Request request = collection::interestListRequest(
        userId(), m_rate, ModORVA::gCompany, ModORVA::gAddress1, m_account, m_accountName, m_startDate, m_endDate);
    close();
    reportkit::run(request);
}
