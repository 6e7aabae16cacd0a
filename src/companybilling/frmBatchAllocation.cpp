/*
 * Runs the batch window in a set order: an invoice number fills the account and the patient grid,
 * a receipt of that account opens the grid for editing, and posting sends the rows off and clears
 * the window. The grid is the working store: rows() reads it into BatchRow values, the module's
 * functions change them, and setRows() writes them back. m_receiptAccepted and enableList() change
 * together and hold back editing and posting until a receipt has passed its checks. Doctors' fees
 * arrive through setProfTotals(), which the fee window calls before browse() copies them into the
 * row.
 */
#include "companybilling/frmBatchAllocation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/ctlGrid.h"
#include "companybilling/frmBatchInvoiceProf.h"
#include "platform/db/dates.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmBatchAllocation.h"

using companybilling::BatchRow;

namespace {

using db::text;

// Column 0 has no title and no width, so the data sits in columns 1 to 13, in the order of
// BatchRow's fields. Moving a column means changing the widths, headers, locks, filters,
// rowsFrom() and setRows() together.
constexpr int kColumns = 14;
constexpr int kProfFeeColumn = 4;
constexpr int kFeePaymentColumn = 11;

void fail(const QString& message)
{
    ui::MsgBox(message, ui::Critical, text("MESSAGE"));
}

}  // namespace

frmBatchAllocation::frmBatchAllocation(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmBatchAllocation)
{
    ui::FormSetup setup;
    setup.enterAsTab = false;  // Enter loads in the number boxes and belongs to the grid's editor
    setUpForm(this, *m_ui, text("frmBatchAllocation"), setup);
    setWindowTitle(text("Company Payment (Batch Allocation)"));
    for (QLineEdit* box : {m_ui->txtDiscount, m_ui->txtWtax})
        ui::installEnterAsTab(box);
    m_ui->chkVAT->setVisible(ModORVA::gClientName == text("NUVRA"));
    InitializeTable();

    on(m_ui->txtInvoiceNumber, &QLineEdit::returnPressed, [this] { cmdLoad_Click(); });
    on(m_ui->txtORNumber, &QLineEdit::returnPressed, [this] { cmdReceipt_Click(); });
    // The account box doubles as the sign that an invoice is loaded. A receipt is checked against
    // that account, so focus goes back to the invoice number while the box is empty.
    onGotFocus(m_ui->txtORNumber, [this] {
        if (!m_ui->txtAccountNum->text().isEmpty())
            return;
        fail(text("Please load first the patient's list before entering the Receipt to be Allocated!"));
        m_ui->txtInvoiceNumber->setFocus(Qt::OtherFocusReason);
    });
    onClick(m_ui->cmdLoad, [this] { cmdLoad_Click(); });
    onClick(m_ui->cmdReceipt, [this] { cmdReceipt_Click(); });
    onClick(m_ui->cmdApply, [this] { cmdApply_Click(); });
    onClick(m_ui->cmdAllocate, [this] { cmdAllocate_Click(); });
    onClick(m_ui->cmdCancel, [this] { cmdCancel_Click(); });
    onClick(m_ui->optAll, [this] { listType(text("A")); });
    onClick(m_ui->optIn, [this] { listType(text("I")); });
    onClick(m_ui->OptOut, [this] { listType(text("O")); });
    onClick(m_ui->chkVAT, [this] {
        if (m_ui->chkVAT->isChecked()) {
            if (m_ui->txtWT->text().isEmpty() || m_ui->txtHB->text().isEmpty())
                return;
            // The hospital bill is divided by 1.12 before the rate applies: 11,200.00 at a rate of
            // 2 gives 0.02 * 10,000 = 200.00. The figure goes to the total box alone, and the next
            // showTotals() overwrites it.
            const double tax = ModORVA::ToCurrency(m_ui->txtWtax->text()).toDouble() / 100.0
                               * (ModORVA::ToCurrency(m_ui->txtHB->text()).toDouble() / 1.12);
            m_ui->txtWT->setText(db::Currency::fromDouble(tax).toPlain(2));
        } else if (!m_ui->txtHB->text().isEmpty()) {
            m_ui->txtWT->setText(text("0.00"));
        }
    });

    ctlGrid* grid = m_ui->grdPatient;
    connect(grid, &ctlGrid::EnterCell, this, [this](bool&) { ui::runGuarded([this] { recomputeFromGrid(); }); });
    connect(grid, &ctlGrid::LostFocus, this, [this] { ui::runGuarded([this] { recomputeFromGrid(); }); });
    connect(grid, &ctlGrid::Browse, this, [this] { ui::runGuarded([this] { browse(); }); });
    // The doctors' fees are settled in the fee window only: what is checked is then what the work
    // list posts.
    connect(grid, &ctlGrid::ValidateEntry, this, [grid](bool&) {
        if (grid->Col() == kFeePaymentColumn)
            grid->setTextEntry(grid->GetText(grid->Row(), kFeePaymentColumn));
    });
}

frmBatchAllocation::~frmBatchAllocation() = default;

void frmBatchAllocation::Form_FirstActivate()
{
    m_ui->txtInvoiceNumber->setFocus(Qt::OtherFocusReason);
}

// Called by the fee window's handBack(). The figures belong to the admission just settled and are
// replaced at the next call, so browse() copies them into the row straight away.
void frmBatchAllocation::setProfTotals(double fp, double fd, double profTax)
{
    m_fp = fp;
    m_fd = fd;
    m_profTax = profTax;
}

void frmBatchAllocation::InitializeTable()
{
    ctlGrid* grid = m_ui->grdPatient;
    grid->setRows(2);
    grid->setCols(kColumns);
    const int widths[kColumns] = {0, 1000, 3000, 1200, 1000, 500, 500, 1200, 1000, 900, 1200, 1200, 1000, 900};
    const char* headers[kColumns] = {"",           "Adm. #",     "Patient Name", "Hospital Bill", "Prof. Fee",
                                     "D%",         "W%",         "HB Payment",   "HB Disc",       "HB WTax",
                                     "HB Balance", "PF Payment", "PF Disc",      "PF WTax"};
    for (int c = 0; c < kColumns; ++c) {
        grid->SetColWidth(c, widths[c]);
        grid->SetText(0, c, text(headers[c]));
    }
    // Columns 5 to 9 stay open for typing. Column 11 is unlocked too, but the ValidateEntry
    // handler puts its old text back, so its figure changes through browse().
    for (int c : {1, 2, 3, kProfFeeColumn, 10, 12, 13})
        grid->SetColumnLock(c, true);
    for (int c : {5, 6, 7, 8, 9, 11, 12, 13})
        grid->SetColumnFilter(c, ctlgrid::UnsignedNumber);
    grid->SetColumnFilter(10, ctlgrid::SignedNumber);
    grid->SetColumnBrowse(kFeePaymentColumn, true);
    enableList(false);
}

void frmBatchAllocation::enableList(bool enabled)
{
    m_ui->fraList->setEnabled(enabled);
    m_ui->cmdAllocate->setEnabled(enabled);
}

// Fills the account, company and company ID from the invoice and returns true when it can be used.
// A cancelled invoice clears those three boxes, so an account loaded earlier cannot be matched
// against a receipt.
bool frmBatchAllocation::CheckInvoice()
{
    db::Connection connection = ModORVA::LoginConnection();
    const auto invoice = companybilling::CheckBatchInvoice(connection, m_ui->txtInvoiceNumber->text());
    if (!invoice)
        return false;
    if (invoice->cancelled) {
        fail(text("The entered invoice was cancelled! Please make sure that you entered the right Invoice Number."));
        m_ui->txtAccountNum->clear();
        m_ui->txtCompany->clear();
        m_ui->lblCompanyID->clear();
        return false;
    }
    m_ui->txtAccountNum->setText(invoice->account);
    m_ui->txtCompany->setText(invoice->company);
    m_ui->lblCompanyID->setText(invoice->companyID);
    return true;
}

void frmBatchAllocation::cmdLoad_Click()
{
    if (m_ui->txtInvoiceNumber->text().isEmpty()) {
        fail(text("No Invoice Number was entered!"));
        return;
    }
    ui::HourGlass wait;
    // A failed check closes the grid and withdraws a receipt accepted earlier, because that
    // receipt was checked against the account of the former invoice.
    if (!CheckInvoice()) {
        enableList(false);
        m_receiptAccepted = false;
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    // CheckInvoice() has to run first, since it fills the account box read here. The copy into the
    // work list must also come before LoadPatientList(), which reads the clerk's rows by the same
    // employee code.
    companybilling::DumpBatchInvoice(connection, m_ui->txtInvoiceNumber->text(), m_ui->txtAccountNum->text(),
                                     ModORVA::CurrentEmployeeCode());
    ClearGrid();
    LoadPatientList(text("A"));
    m_ui->txtInvoiceNumber->setReadOnly(true);
    m_ui->txtORNumber->setFocus(Qt::OtherFocusReason);
}

// With 5 patients loaded, rowsFrom(6) adds any grid rows from the sixth on; with none loaded,
// rowsFrom(1) picks up the empty row of a cleared grid. Both callers clear the grid first, so rows
// of a former, longer list stay out of the totals.
void frmBatchAllocation::LoadPatientList(const QString& patientType)
{
    db::Connection connection = ModORVA::LoginConnection();
    QList<BatchRow> all = companybilling::LoadBatchPatients(connection, ModORVA::CurrentEmployeeCode(), patientType);
    // The totals are of every row of the grid: the loaded ones, and any the grid holds past them
    // (a cleared grid keeps one empty row).
    all << rowsFrom(int(all.size()) + 1);
    showTotals(all);
}

void frmBatchAllocation::listType(const QString& patientType)
{
    ClearGrid();
    LoadPatientList(patientType);
}

void frmBatchAllocation::ClearGrid()
{
    ctlGrid* grid = m_ui->grdPatient;
    grid->setRows(2);
    grid->SetRowTexts(1, {QStringList(kColumns - 1, QString())});
}

// Accepts a receipt that is not cancelled, belongs to the loaded account and has more than zero
// unallocated. The first test to fail gives the message, so a cancelled receipt of another company
// is reported as cancelled. A refusal clears the date and amounts but leaves the number open for
// correction.
void frmBatchAllocation::cmdReceipt_Click()
{
    if (m_ui->txtORNumber->text().isEmpty()) {
        fail(text("No Receipt Number was entered!"));
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    const auto receipt = companybilling::LoadBatchReceipt(connection, m_ui->txtORNumber->text());
    if (!receipt)
        return;
    QString refusal;
    if (receipt->cancelled) {
        refusal = text("Sorry but the Receipt Number that you have entered was cancelled! Please make sure that you "
                       "entered the correct Receipt Number.");
    } else if (receipt->account.trimmed() != m_ui->txtAccountNum->text().trimmed()) {
        refusal = text("The entered receipt belongs to ") + receipt->company
                  + text(". Please check if you entered the right receipt number.");
    } else if (receipt->unallocated <= db::Currency()) {
        refusal = text("The entered Receipt has 0 UnAllocated Amount. Please enter a different receipt number.");
    }
    if (!refusal.isEmpty()) {
        fail(refusal);
        m_ui->txtReceiptDate->clear();
        m_ui->txtAmount->clear();
        m_ui->txtUnAllocatedAmount->clear();
        return;
    }
    m_ui->txtReceiptDate->setText(db::dateText(db::readDate(receipt->date), receipt->date));
    m_ui->txtAmount->setText(receipt->amount.toDisplay());
    m_ui->txtUnAllocatedAmount->setText(receipt->unallocated.toDisplay());
    m_ui->txtORNumber->setReadOnly(true);
    m_receiptAccepted = true;
    enableList(true);
}

QList<BatchRow> frmBatchAllocation::rows() const
{
    return rowsFrom(1);
}

QList<BatchRow> frmBatchAllocation::rowsFrom(int firstRow) const
{
    const ctlGrid* grid = m_ui->grdPatient;
    QList<BatchRow> rows;
    for (int r = firstRow; r < grid->Rows(); ++r) {
        const auto cell = [&](int c) { return grid->GetText(r, c); };
        rows << BatchRow{cell(1), cell(2), cell(3),  cell(4),  cell(5),  cell(6), cell(7),
                         cell(8), cell(9), cell(10), cell(11), cell(12), cell(13)};
    }
    return rows;
}

// Writes the fields in the order rowsFrom() reads them, starting below the header. Swapping two
// fields in one method alone would still compile, as they are strings, but would put amounts under
// the wrong heading.
void frmBatchAllocation::setRows(const QList<BatchRow>& rows)
{
    QList<QStringList> texts;
    texts.reserve(rows.size());
    for (const BatchRow& row : rows)
        texts.append({row.idNum, row.name, row.hospitalBill, row.profFee, row.discountPercent, row.taxPercent,
                      row.hbPayment, row.hbDiscount, row.hbTax, row.hbBalance, row.pfPayment, row.pfDiscount,
                      row.pfTax});
    m_ui->grdPatient->SetRowTexts(1, texts);
}

companybilling::BatchPercents frmBatchAllocation::percents() const
{
    return {m_ui->txtDiscount->text(), m_ui->txtWtax->text(), m_ui->chkNetAmount->isChecked()};
}

QString frmBatchAllocation::patientType() const
{
    if (m_ui->optIn->isChecked())
        return text("I");
    return m_ui->OptOut->isChecked() ? text("O") : text("A");
}

// The percentages are applied to a copy of the rows, which has to be written back before
// GetTotal(), because that reads the grid afresh.
void frmBatchAllocation::cmdApply_Click()
{
    QList<BatchRow> all = rows();
    companybilling::applyBatchPercents(all, percents());
    setRows(all);
    GetTotal();
}

void frmBatchAllocation::GetTotal()
{
    showTotals(rows());
}

// The list is taken by value because batchTotals() may change the rows while adding them up; the
// changed copy goes back to the grid and the caller's own list stays as it was.
void frmBatchAllocation::showTotals(QList<BatchRow> all)
{
    const companybilling::BatchTotals t = companybilling::batchTotals(all, percents());
    setRows(all);
    const std::pair<QLineEdit*, db::Currency> boxes[] = {{m_ui->txtHB, t.hospitalBill}, {m_ui->txtCP, t.payment},
                                                         {m_ui->txtCD, t.discount},     {m_ui->txtWT, t.tax},
                                                         {m_ui->txtHBBal, t.balance},   {m_ui->txtPF, t.profFee},
                                                         {m_ui->txtFP, t.feePayment},   {m_ui->txtFD, t.feeDiscount},
                                                         {m_ui->txt66, t.feeTax},       {m_ui->txtPFBal, t.feeBalance}};
    for (const auto& [box, amount] : boxes)
        box->setText(amount.toDisplay());
}

bool frmBatchAllocation::ValidateEntries()
{
    if (const auto refusal = companybilling::checkBatch(rows(), m_ui->txtUnAllocatedAmount->text())) {
        fail(*refusal);
        return false;
    }
    return true;
}

// Skips a row without an admission number, such as the empty row of a cleared grid, and the locked
// columns 1 to 4. Column 5 is the first to cause a recompute.
void frmBatchAllocation::recomputeFromGrid()
{
    const ctlGrid* grid = m_ui->grdPatient;
    if (!grid->GetText(grid->Row(), 1).isEmpty() && grid->Col() > kProfFeeColumn)
        GetTotal();
}

void frmBatchAllocation::browse()
{
    ctlGrid* grid = m_ui->grdPatient;
    if (grid->Col() != kFeePaymentColumn)
        return;
    // The row is noted before the fee window opens, so the results land on the row that asked for
    // them. setIDNum() loads that admission's doctors, and handBack() sets the three totals before
    // the window closes.
    const int row = grid->Row();
    frmBatchInvoiceProf* fees = ui::Form<frmBatchInvoiceProf>();
    fees->setIDNum(grid->GetText(row, 1));
    fees->setPatientName(grid->GetText(row, 2));
    ui::ShowModal(fees, this);
    grid->SetText(row, kFeePaymentColumn, db::Currency::fromDouble(m_fp).toDisplay());
    grid->SetText(row, 12, db::Currency::fromDouble(m_fd).toDisplay());
    grid->SetText(row, 13, db::Currency::fromDouble(m_profTax).toDisplay());
    GetTotal();
}

// Recalculates before asking, so that the check and the posting both work on up-to-date rows.
// Answering anything but Yes, or failing the check, leaves the entries in place for further
// editing.
void frmBatchAllocation::cmdAllocate_Click()
{
    // The button is enabled only with an accepted receipt; a posting without one would have no
    // receipt to post against.
    if (!m_receiptAccepted || m_ui->txtORNumber->text().trimmed().isEmpty()) {
        fail(text("Please enter the Receipt to be Allocated first!"));
        return;
    }
    GetTotal();
    if (ui::MsgBox(text("Are you sure you want to save the allocated entries?"), ui::YesNo, text("CONFIRMATION"))
        != ui::Yes)
        return;
    if (!ValidateEntries())
        return;
    companybilling::BatchPosting posting;
    posting.user = ModORVA::CurrentEmployeeCode();
    posting.receipt = m_ui->txtORNumber->text();
    posting.account = m_ui->txtAccountNum->text();
    posting.companyID = m_ui->lblCompanyID->text();
    posting.patientType = patientType();
    posting.rows = rows();
    db::Connection connection = ModORVA::LoginConnection();
    bool posted = false;
    {
        // The block ends the hourglass before the success message appears. If save() returns
        // false, the entries stay on screen.
        ui::HourGlass wait;
        posted = save(connection, [&] { companybilling::PostBatch(connection, posting); });
    }
    if (!posted)
        return;
    ui::MsgBox(text("Lumpsum Payment has been successfully allocated!"), ui::Information, text("MESSAGE"));
    cmdCancel_Click();
}

// Also runs after a successful posting, so it makes the window ready for the next invoice: both
// number boxes editable, percentages at 0 and one empty row.
void frmBatchAllocation::cmdCancel_Click()
{
    for (QLineEdit* box :
         {m_ui->txtInvoiceNumber, m_ui->txtAccountNum, m_ui->txtCompany, m_ui->txtORNumber, m_ui->txtUnAllocatedAmount,
          m_ui->txtAmount, m_ui->txtReceiptDate, m_ui->txtHB, m_ui->txtCP, m_ui->txtCD, m_ui->txtWT, m_ui->txtHBBal,
          m_ui->txtPF, m_ui->txtFP, m_ui->txtFD, m_ui->txt66, m_ui->txtPFBal})
        box->clear();
    m_ui->lblCompanyID->clear();
    m_ui->txtInvoiceNumber->setReadOnly(false);
    m_ui->txtORNumber->setReadOnly(false);
    m_ui->txtDiscount->setText(text("0"));
    m_ui->txtWtax->setText(text("0"));
    m_ui->chkNetAmount->setChecked(false);
    ClearGrid();
    // A cleared window has no receipt: nothing may be edited or posted until one is accepted
    // again.
    m_receiptAccepted = false;
    enableList(false);
    m_ui->txtInvoiceNumber->setFocus(Qt::OtherFocusReason);
}
