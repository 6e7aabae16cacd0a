/*
 * Drives the window in which a clerk splits an admission's hospital charges and fees between a
 * primary and a secondary account, one form serving three kinds of partition. The constructor
 * shapes the form from the kind's layout; Form_Load then reads the admission, fills both grids and
 * restores what was stored. The grids and text boxes hold the working figures: an edit rewrites
 * the row's excess, then the totals are computed again from the texts on screen. Saving gathers
 * the same texts into one PartitionSave and hands it to SavePartition.
 */
#include "billsplit/partitionwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/codelookupfield.h"
#include "common/ctlGrid.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmPartition.h"

namespace partition = billsplit::partition;
using partition::Kind;
using partition::Row;
using partition::Rows;

namespace {

const QString kDefaultTitle;  // the program's own title

// Grid row r becomes list entry r - 1, because row 0 holds the titles: a grid of 4 rows gives 3
// entries. Empty rows and group rows come along too; the partition functions tell item lines apart
// by their revenue code.
Rows gridRows(const ctlGrid* grid)
{
    Rows rows;
    for (int r = 1; r < grid->Rows(); ++r) {
        Row row;
        for (int c = 0; c < grid->Cols(); ++c)
            row << grid->GetText(r, c);
        rows << row;
    }
    return rows;
}

// Grows the grid when it is too short but does not shrink it, so rows below the last loaded one
// stay in place: 3 loaded rows in a grid of 20 fill rows 1 to 3.
void showRows(ctlGrid* grid, const Rows& rows)
{
    // One row more than the list, for the titles in row 0.
    if (grid->Rows() < rows.size() + 1)
        grid->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->SetText(r + 1, c, rows[r][c]);
}

// Needs a width and a title for each of the columns counted, and a real hmo column, which is used
// without a check for -1.
void setUpGrid(ctlGrid* grid, const partition::Columns& columns)
{
    grid->setCols(columns.count);
    for (int c = 0; c < columns.count; ++c) {
        grid->SetColWidth(c, columns.widths[c]);
        grid->SetText(0, c, columns.titles[c]);
        // Only the primary share is left open. The second HMO's column is locked here as well and
        // opens later, when its account is found.
        if (c > 0)
            grid->SetColumnLock(c, c != columns.hmo);
    }
    // The shares take amounts only: the grouped-amount reader reads them back whatever the
    // grouping the grid writes.
    grid->SetColumnFilter(columns.hmo, ctlgrid::SignedNumber);
    // A grid without a second HMO column has -1 here, which must not reach the grid as a column
    // number.
    if (columns.hmo2 >= 0)
        grid->SetColumnFilter(columns.hmo2, ctlgrid::SignedNumber);
}

// The row's excess written again after an edit of one of its shares.
void refreshExcess(ctlGrid* grid, const partition::Columns& columns)
{
    // Works on the grid's current row and reads it after the edit, so the new share counts: an
    // amount of 1,000 with a payment of 200 and a primary share of 500 leaves "300.00".
    const int r = grid->Row();
    Row row;
    for (int c = 0; c < grid->Cols(); ++c)
        row << grid->GetText(r, c);
    grid->SetText(r, columns.excess, partition::lineExcess(row, columns));
}

}  // namespace

// Only sets up controls and handlers. Nothing of the admission is read here; the handlers that
// need m_admission read it when they run.
PartitionWindow::PartitionWindow(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_layout(partition::layout(kind))
    , m_ui(new Ui::frmPartition)
{
    ui::FormSetup setup;
    // The grids' editors take Enter; the boxes tab on it themselves.
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, m_layout.window, setup);
    setWindowTitle(m_layout.caption);
    for (QWidget* box : std::initializer_list<QWidget*>{m_ui->chkMultipleCompany, m_ui->txtAccount,
                                                        m_ui->txtPrimaryIncremental, m_ui->txtSecondIncremental})
        ui::installEnterAsTab(box);

    const bool twoHmo = kind == Kind::TwoHmo;
    // The secondary account stays closed until "Multiple Company" is ticked;
    // chkMultipleCompany_Click opens and closes this frame.
    m_ui->fraSecondary->setEnabled(false);
    m_ui->fraBalance->setVisible(m_layout.withBalances);
    m_ui->fraExcess->setVisible(twoHmo);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->lblPrimaryIncremental, m_ui->txtPrimaryIncremental,
                                                      m_ui->lblSecondIncremental, m_ui->txtSecondIncremental})
        w->setVisible(twoHmo);
    m_ui->optOptions_2->setVisible(m_layout.printButton);
    if (kind == Kind::PerItem) {
        m_ui->optOptions_0->setText(QStringLiteral("&Save"));
        m_ui->lblHMOAmount->setText(QStringLiteral("TOTAL :"));
    }
    if (twoHmo)
        m_ui->fraBalance->setTitle(QStringLiteral("TOTAL BALANCE"));

    CodeLookupField::Options options;
    options.blankClearsName = false;
    // Lets a patient's number stand as the secondary account, which the company search below is
    // not meant to know. The hospital number is read at each lookup, so it is the one of the
    // admission then shown.
    options.takenAsIs = [this](const QString& code) {
        db::Connection connection = ModORVA::LoginConnection();
        return partition::isPatientAccount(connection, code, m_admission.hospNum);
    };
    if (twoHmo) {
        // The second HMO's columns open once its account is accepted.
        options.onFound = [this](const CodeLookupField::Found&) {
            m_ui->grdHospCharges->SetColumnLock(m_layout.hospital.hmo2, false);
            m_ui->grdProfFee->SetColumnLock(m_layout.fee.hmo2, false);
        };
    }
    ui::elideWhenCut(m_ui->txtPrimaryAccountName);
    // The search object is shared through gBilling and keeps its last result, so the code and name
    // must be read before another search runs on it. An empty result means the account was refused
    // and the clerk has already been told why.
    m_account = new CodeLookupField(
        this, m_ui->txtAccount, m_ui->txtCompany, m_ui->cmdBuild,
        [](const QString& text) -> std::optional<CodeLookupField::Found> {
            prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
            if (!search.SearchCompany(text)) {
                ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::OKOnly | ui::Critical);
                return std::nullopt;
            }
            // Tests the code the search came back with, not the typed text, and so has to follow a
            // successful search.
            if (!ModORVA::IsAccountActive(search.CompanyCode())) {
                ui::MsgBox(QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed."),
                           ui::OKOnly | ui::Information, QStringLiteral("Message"));
                return std::nullopt;
            }
            return CodeLookupField::Found{search.CompanyCode(), search.CompanyName()};
        },
        options);
    // A refused account puts the focus back into its box once the focus has moved: the check
    // never holds the focus where it was.
    ui::setValidateHandler(m_ui->txtAccount, [this] {
        // A zero timer runs once the current event has been dealt with, after the focus change.
        // Giving the box as context drops the call if the box is destroyed first.
        if (!m_account->lookUp())
            QTimer::singleShot(0, m_ui->txtAccount, [box = m_ui->txtAccount] { box->setFocus(Qt::OtherFocusReason); });
        return true;
    });

    onClick(m_ui->chkMultipleCompany, [this] { chkMultipleCompany_Click(); });
    // Button 1 cancels; 0 and 2 both save and differ only in the print flag left behind.
    for (int index = 0; index < 3; ++index)
        onClick(control<QPushButton>(QStringLiteral("optOptions"), index), [this, index] { optOptions_Click(index); });
    // Keeps the clerk out of group rows, which have a description but no revenue code: "ROOM AND
    // BOARD" with an empty code is refused, while an item line or a wholly empty row can be
    // entered.
    connect(m_ui->grdHospCharges, &ctlGrid::EnterCell, this, [this](bool& cancel) {
        const int r = m_ui->grdHospCharges->Row();
        cancel = !m_ui->grdHospCharges->GetText(r, m_layout.hospital.description).isEmpty()
                 && m_ui->grdHospCharges->GetText(r, m_layout.hospital.revenue).isEmpty();
    });
    on(m_ui->grdHospCharges, &ctlGrid::AfterValidate, [this] { hospitalEdited(); });
    on(m_ui->grdProfFee, &ctlGrid::AfterValidate, [this] { feeEdited(); });
    on(m_ui->txtPrimaryIncremental, &QLineEdit::textChanged, [this] { incrementalChanged(); });
    on(m_ui->txtSecondIncremental, &QLineEdit::textChanged, [this] { incrementalChanged(); });
}

PartitionWindow::~PartitionWindow() = default;

void PartitionWindow::Form_FirstActivate()
{
    m_ui->chkMultipleCompany->setFocus(Qt::OtherFocusReason);
}

// True with no primary account or with the patient's own hospital number in its place, which means
// no company stands as primary payer.
bool PartitionWindow::personalPrimary() const
{
    return m_admission.account.isEmpty() || m_admission.account == m_admission.hospNum;
}

// The admission and the account name must be set before this runs. The two-HMO kind takes its
// second account and costs from the saved lines and returns early; the others take them from the
// stored split.
void PartitionWindow::Form_Load()
{
    db::Connection connection = ModORVA::LoginConnection();
    if (m_layout.kind == Kind::TwoHmo) {
        // Must come before the account lookup below: it sets the grids up anew and locks the
        // second HMO's columns, which the lookup then opens.
        Refresh_Data();
        const partition::StoredLines stored = partition::LoadStoredLines(connection, m_admission.number);
        // Setting these texts fires textChanged, and that is how the total incremental cost gets
        // filled while loading.
        m_ui->txtPrimaryIncremental->setText(stored.primaryCost);
        m_ui->txtSecondIncremental->setText(stored.secondaryCost);
        if (!stored.account.isEmpty()) {
            // Ticked before the account is written, because ticking with an empty account box may
            // propose or clear an account; the stored one then replaces it.
            tick();
            m_ui->txtAccount->setText(stored.account);
            m_account->lookUp();
        }
        ComputeTotal();
        return;
    }
    // Both bills must be in their boxes before Refresh_Data, whose totals read them: with a
    // hospital bill of 10,000 and a primary share of 6,000, the secondary is left 4,000.
    m_ui->txtHospitalBill->setText(ModORVA::gBilling->HospitalBill(m_admission.number).toDisplay());
    m_ui->txtProfFee->setText(ModORVA::gBilling->MedicalFee(m_admission.number).toDisplay());
    Refresh_Data();
    m_estimated = false;
    m_stored = partition::LoadStoredSplit(connection, m_admission.number);
    if (m_stored.found)
        tick();
    // When the grids give no primary share but the stored split has one, the stored figures are
    // shown and the box is opened even if setupGrids closed it. They stand only until the next
    // computation, which works from the grids again.
    if (m_layout.showsStoredPrimary && ModORVA::ToCurrency(m_ui->txtHMOAmount->text()).isZero()
        && !m_stored.primary.isZero()) {
        m_ui->chkMultipleCompany->setEnabled(true);
        m_ui->txtHMOAmount->setText(m_stored.primary.toString());
        m_ui->txtPrimaryHB->setText(m_stored.primaryHB.toString());
        m_ui->txtPrimaryPF->setText(m_stored.primaryPF.toString());
    }
    // Without a stored secondary account the figures computed from the grids stay on screen.
    if (m_stored.account.isEmpty())
        return;
    m_ui->txtSecondaryHB->setText(m_stored.secondaryHB.toDisplay());
    m_ui->txtSecondaryPF->setText(m_stored.secondaryPF.toDisplay());
    m_ui->txtExcess->setText(m_stored.secondary.toDisplay());
    m_ui->txtAccount->setText(m_stored.account);
    // Setting the text does not run the box's validation, so the lookup is called here to bring in
    // the account's name.
    m_account->lookUp();
}

void PartitionWindow::Refresh_Data()
{
    m_ui->txtPrimaryAccountNum->setText(m_admission.account);
    m_ui->txtPrimaryAccountName->setText(m_accountName);
    // Columns, titles and locks come first, so that the cells written next have their columns.
    setupGrids();
    db::Connection connection = ModORVA::LoginConnection();
    showRows(m_ui->grdProfFee, partition::LoadProfessionalFees(connection, m_layout, m_admission.number));
    const Rows hospital = partition::LoadHospitalCharges(connection, m_layout, m_admission.number,
                                                         ModORVA::gActivatePHICPNF);
    showRows(m_ui->grdHospCharges, hospital);
    if (m_layout.groupColour >= 0) {
        // Every row of the grid that holds no item line, the empty rows below the loaded ones
        // included, takes the group colour.
        ctlGrid* grid = m_ui->grdHospCharges;
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->GetText(r, m_layout.hospital.revenue).trimmed().isEmpty())
                grid->SetRowBackColor(r, m_layout.groupColour);
    }
    ComputeTotal();
}

void PartitionWindow::setupGrids()
{
    setUpGrid(m_ui->grdHospCharges, m_layout.hospital);
    setUpGrid(m_ui->grdProfFee, m_layout.fee);
    // Follows setUpGrid, which has just opened the primary share. The disabled box also keeps
    // saveClicked from asking about multiple companies.
    if (m_layout.lockWhenPersonal && personalPrimary()) {
        m_ui->grdHospCharges->SetColumnLock(m_layout.hospital.hmo, true);
        m_ui->grdProfFee->SetColumnLock(m_layout.fee.hmo, true);
        m_ui->chkMultipleCompany->setEnabled(false);
    }
}

Rows PartitionWindow::hospitalRows() const
{
    return gridRows(m_ui->grdHospCharges);
}

Rows PartitionWindow::feeRows() const
{
    return gridRows(m_ui->grdProfFee);
}

void PartitionWindow::showTotals(const partition::Totals& t)
{
    m_ui->txtPrimaryHB->setText(t.primaryHB.toDisplay());
    m_ui->txtPrimaryPF->setText(t.primaryPF.toDisplay());
    m_ui->txtHMOAmount->setText(t.primary.toDisplay());
    m_ui->txtSecondaryHB->setText(t.secondaryHB.toDisplay());
    m_ui->txtSecondaryPF->setText(t.secondaryPF.toDisplay());
    m_ui->txtExcess->setText(t.secondary.toDisplay());
    if (m_layout.kind == Kind::TwoHmo) {
        m_ui->txtHBExcess->setText(t.hbExcess.toDisplay());
        m_ui->txtPFExcess->setText(t.pfExcess.toDisplay());
        m_ui->txtTotalExcess->setText(t.totalExcess.toDisplay());
    }
}

// Everything is read back from the screen, so the result matches what the clerk sees. An
// incremental total that holds no number counts as 0.
partition::Totals PartitionWindow::currentTotals() const
{
    const db::Currency incremental = db::Currency::fromDouble(
        partition::incrementalCost(m_ui->txtTotalIncremental->text()));
    return partition::computeTotals(m_layout, hospitalRows(), feeRows(),
                                    ModORVA::ToCurrency(m_ui->txtHospitalBill->text()),
                                    ModORVA::ToCurrency(m_ui->txtProfFee->text()), incremental);
}

void PartitionWindow::ComputeTotal()
{
    showTotals(currentTotals());
}

// For a personal primary account: the grids' share columns count as the secondary's, and
// incremental costs play no part.
void PartitionWindow::ComputeTotalPersonal()
{
    showTotals(partition::computeTotalsPersonal(m_layout, hospitalRows(), feeRows(),
                                                ModORVA::ToCurrency(m_ui->txtHospitalBill->text()),
                                                ModORVA::ToCurrency(m_ui->txtProfFee->text())));
}

// The row's excess is rewritten before the totals, so they are computed from a grid that already
// agrees with the edit.
void PartitionWindow::hospitalEdited()
{
    refreshExcess(m_ui->grdHospCharges, m_layout.hospital);
    ComputeTotal();
}

void PartitionWindow::feeEdited()
{
    refreshExcess(m_ui->grdProfFee, m_layout.fee);
    ComputeTotal();
}

// The sum has to be written first, because currentTotals takes the cost from that box: 100 and
// 50.5 give "150.50", and the totals then use 150.50.
void PartitionWindow::incrementalChanged()
{
    m_ui->txtTotalIncremental->setText(
        partition::totalIncremental(m_ui->txtPrimaryIncremental->text(), m_ui->txtSecondIncremental->text()));
    ComputeTotal();
}

// "Multiple Company" ticked by the window itself, with the click's behaviour.
void PartitionWindow::tick()
{
    // In Qt, setChecked does not emit clicked, so the handler is called directly.
    m_ui->chkMultipleCompany->setChecked(true);
    chkMultipleCompany_Click();
}

// Unticking only closes the frame and keeps the account typed in it. An account is proposed only
// when the box is empty and the primary is not already the patient's own number.
void PartitionWindow::chkMultipleCompany_Click()
{
    const bool ticked = m_ui->chkMultipleCompany->isChecked();
    m_ui->fraSecondary->setEnabled(ticked);
    if (!ticked || m_ui->txtPrimaryAccountNum->text().trimmed() == m_admission.hospNum
        || !m_ui->txtAccount->text().isEmpty())
        return;
    if (m_layout.proposesPersonal) {
        m_ui->txtAccount->setText(m_admission.hospNum);
        m_ui->txtCompany->setText(QStringLiteral("PERSONAL"));
    } else {
        // The account is already empty at this point; what can be left over is a company name.
        m_ui->txtAccount->clear();
        m_ui->txtCompany->clear();
    }
}

void PartitionWindow::optOptions_Click(int index)
{
    if (index == 1) {
        // Set before close(), so the flag holds its value while the window closes. The two-HMO
        // kind leaves it alone.
        if (m_layout.kind != Kind::TwoHmo)
            m_printSOA = m_layout.printAfterCancel;
        close();
        return;
    }
    saveClicked(index);
}

void PartitionWindow::saveClicked(int index)
{
    const bool twoHmo = m_layout.kind == Kind::TwoHmo;
    QCheckBox* multiple = m_ui->chkMultipleCompany;
    // Asked only when no split is stored and the box is open but unticked. After a Yes, a layout
    // that proposes the personal account goes on with the save; otherwise the account is still
    // empty, so the next check stops with the focus in its box.
    if (!twoHmo && !m_stored.found && multiple->isEnabled() && !multiple->isChecked()
        && ui::MsgBox(QStringLiteral("Does the patient belongs to multiple companies?"), ui::YesNo) == ui::Yes) {
        if (!multiple->isChecked())
            tick();
        m_ui->txtAccount->setFocus(Qt::OtherFocusReason);
    }
    if (multiple->isChecked() && m_ui->txtAccount->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please indicate the secondary account of the patient."),
                   ui::OKOnly | ui::Information, QStringLiteral("IMPORTANT"));
        return;
    }
    partition::PartitionSave entry;
    entry.kind = m_layout.kind;
    entry.admission = m_admission.number;
    entry.user = ModORVA::CurrentEmployeeCode();
    entry.primaryAccount = m_ui->txtPrimaryAccountNum->text();
    entry.secondaryAccount = m_ui->txtAccount->text();
    entry.multipleCompany = multiple->isChecked();
    // The split as it was loaded, against which the save judges whether the shares or the account
    // have changed.
    entry.stored = m_stored;
    // The question is asked before anything is written: the save is one unit, and no clerk's
    // answer is awaited while it holds the folder.
    if (!twoHmo && entry.multipleCompany && !m_stored.found)
        entry.directPartition = ui::MsgBox(QStringLiteral("Do you want to directly partition the allocated amounts?"),
                                           ui::YesNo, QStringLiteral("IMPORTANT"))
                                == ui::Yes;
    // Computed afresh and shown, so the saved totals come from the grids even if stored figures
    // were still in the boxes.
    entry.totals = currentTotals();
    showTotals(entry.totals);
    entry.primaryCost = m_ui->txtPrimaryIncremental->text();
    entry.secondaryCost = m_ui->txtSecondIncremental->text();
    entry.hospital = hospitalRows();
    entry.fee = feeRows();

    db::Connection connection = ModORVA::LoginConnection();
    ui::SaveFailure failure;
    // The text can promise this because SavePartition rolls everything back before it raises its
    // error.
    failure.text = QStringLiteral("There was an error in saving the data! The partition stored before is unchanged: ");
    failure.descriptionInLine = true;
    failure.title = kDefaultTitle;
    failure.style = ui::OKOnly | ui::Information;
    failure.hourglass = true;
    // On failure the window stays open with the clerk's entries, ready for another try.
    if (!save(
            connection, [&] { partition::SavePartition(connection, entry); }, failure))
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information);
    // Departmental asks for printing only through button 2, so button 0 gives false; the itemized
    // kind turns it off, and the two-HMO kind does not touch it.
    if (m_layout.kind == Kind::Departmental)
        m_printSOA = index == 2;
    else if (m_layout.kind == Kind::PerItem)
        m_printSOA = false;
    close();
}
