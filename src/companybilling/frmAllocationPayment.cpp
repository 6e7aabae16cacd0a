/*
 * Splits one remittance between an admission's hospital bill and its doctors' fees, and hands the
 * result to the posting. The constructor only wires signals; Form_Load reads the window's
 * properties and the database, so the properties must be set before it runs. From then on the
 * amount boxes and grid cells hold the working figures as text: the handlers read them, pass them
 * to the companybilling functions and write the answers back. On save, entry() takes one snapshot
 * that goes first to checkAllocation and then to PostAllocation. A refusal from either ends in
 * showRefusal and leaves the window open.
 */
#include "companybilling/frmAllocationPayment.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/ctlGrid.h"
#include "companybilling/openfigures.h"
#include "platform/components/pelvarn.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "ui_frmAllocationPayment.h"

using companybilling::FeeRow;

namespace {

using db::text;

// Column 0 plus the eight cells of a FeeRow. showFeeRows and feeRows count those cells with a
// literal 8, so a new column has to be added in all three places.
constexpr int kGridColumns = 9;
// The starting size with the title row included, so 15 data rows; showFeeRows enlarges the grid
// when a list needs more.
constexpr int kGridRows = 16;
const QString kInvalidAmount = QStringLiteral("Please enter a valid amount!");

}  // namespace

frmAllocationPayment::frmAllocationPayment(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmAllocationPayment)
{
    ui::FormSetup setup;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, text("frmAllocationPayment"), setup);
    // A title of one blank, which a Designer form reads as none.
    setWindowTitle(text(" "));
    // The title is larger than the system's font by a step, which a Designer form cannot say.
    QFont titleFont = m_ui->lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_ui->lblTitle->setFont(titleFont);
    // As the handlers use them, 0 is the net amount, 1 the discount, 2 the withholding tax and 3
    // the gross amount. The array is filled before the loops and connections below, which would
    // otherwise work on null pointers.
    m_txtAmount = {m_ui->txtAmount_0, m_ui->txtAmount_1, m_ui->txtAmount_2, m_ui->txtAmount_3};
    // The boxes whose Enter computes: the computation runs first, then the focus moves on.
    for (QWidget* computing : std::initializer_list<QWidget*>{m_txtAmount[3], m_txtAmount[0], m_ui->txtPaymentFor})
        ui::installEnterAsTab(computing, ui::Enter::PressThenTab);

    on(m_txtAmount[3], &QLineEdit::returnPressed, [this] { txtAmount3_Enter(); });
    on(m_txtAmount[0], &QLineEdit::returnPressed, [this] { txtNetAmount_Enter(); });
    on(m_ui->txtPaymentFor, &QLineEdit::returnPressed, [this] { txtPaymentFor_Enter(); });
    onClick(m_ui->chkVAT, [this] { chkVAT_Click(); });
    onClick(m_ui->cmdExclude, [this] { cmdExclude_Click(); });
    onClick(m_ui->cmdOptions_0, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdOptions_1, [this] { close(); });
    onClick(m_ui->cmdRemark, [this] {
        m_ui->txtRemarks_0->setFocus(Qt::OtherFocusReason);
        m_ui->txtPaymentFor->setFocus(Qt::TabFocusReason);
    });
    for (QLineEdit* amount : m_txtAmount) {
        // An empty box passes and stays empty. Other text must parse as an amount and is rewritten
        // with two decimals, so 12.5 becomes 12.50.
        onValidate(amount, [amount] {
            if (amount->text().trimmed().isEmpty())
                return true;
            const std::optional<db::Currency> value = db::Currency::parse(amount->text().trimmed());
            if (!value) {
                ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
                return false;
            }
            amount->setText(companybilling::fixed2(*value));
            return true;
        });
    }
    // The grid asks whether to cancel while validateEntry says whether to accept, hence the
    // negation. If validateEntry throws, the assignment is not reached and cancel keeps the value
    // the grid passed in.
    connect(m_ui->grdRevenueEntry, &ctlGrid::ValidateEntry, this,
            [this](bool& cancel) { ui::runGuarded([&] { cancel = !validateEntry(); }); });
    // A row is begun at its Code: entering any cell of a row without a doctor goes to column 1.
    connect(m_ui->grdRevenueEntry, &ctlGrid::EnterCell, this, [this](bool&) {
        // The test for column 1 also stops the handler from acting a second time should setCol(1)
        // raise EnterCell again.
        ctlGrid* grid = m_ui->grdRevenueEntry;
        if (grid->Col() != 1 && grid->Row() >= 1 && grid->GetText(grid->Row(), 1).trimmed().isEmpty())
            grid->setCol(1);
    });
}

// Defaulted here because the header only forward-declares the Ui class, and the unique_ptr needs
// the complete type to delete it.
frmAllocationPayment::~frmAllocationPayment() = default;

// Some steps depend on earlier ones: the account box is filled before LoadAccountBills reads it,
// the document number box before the two date look-ups, and setupGrid sizes the grid before
// showFeeRows writes to it.
void frmAllocationPayment::Form_Load()
{
    // Site ZIQ sees the two dates in place of the mode of payment. Hiding does not take the
    // posting date out of use: entry() reads it at every site, so it is loaded below in either
    // case.
    const bool ziq = ModORVA::gClientName == text("ZIQ");
    m_ui->lblModeOfPayment->setVisible(!ziq);
    m_ui->txtModeOfPayment->setVisible(!ziq);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_ui->lblORDate, m_ui->dtpORDate, m_ui->lblPostingDate, m_ui->dtpPostingDate})
        w->setVisible(ziq);
    m_ui->txtHospNum->setText(m_admission.hospNum);
    m_ui->txtIDNum->setText(m_admission.number);
    m_ui->txtAccount_0->setText(m_admission.account);
    m_ui->txtPatientName->setText(m_pxName);
    m_ui->txtPaymentCode->setText(text("RECEIVABLE"));
    m_ui->txtRemittance->setText(m_remittance);
    m_ui->txtCheckNum->setText(m_checkNum);
    m_ui->txtDocNum->setText(m_docNum);
    m_ui->txtAdmDate->setText(m_admDate);

    db::Connection connection = ModORVA::LoginConnection();
    const companybilling::AccountBills bills = companybilling::LoadAccountBills(connection, m_admission.number,
                                                                                m_ui->txtAccount_0->text());
    m_ui->txtHospBill->setText(db::numberText(bills.hospitalBill));
    m_ui->txtProfFee->setText(db::numberText(bills.professionalFee));
    // Taken once, at load: bills of 10000 and 2500 give 12500. Later edits in the window do not
    // change it, and entry() passes this same figure to the save.
    m_accountBalance = bills.professionalFee + bills.hospitalBill;
    if (m_formType == text("A"))
        m_ui->lblTitle->setText(text("Adjustment/Correction"));
    else if (m_formType == text("P"))
        m_ui->lblTitle->setText(text("Allocation of Payment"));
    // Copied after the choice above, so both labels agree even for a form type other than A or P,
    // which keeps the title the form was designed with.
    m_ui->lblSTitle->setText(m_ui->lblTitle->text());

    setupGrid();
    showFeeRows(companybilling::LoadProfFees(connection, m_admission.number));
    m_ui->dtpORDate->setDate(db::readDate(companybilling::LoadORDate(connection, m_ui->txtDocNum->text())));
    m_ui->dtpPostingDate->setDate(db::readDate(companybilling::LoadPostingDate(connection, m_ui->txtDocNum->text())));
}

void frmAllocationPayment::setupGrid()
{
    m_ui->grdRevenueEntry->setCols(kGridColumns);
    m_ui->grdRevenueEntry->setRows(kGridRows);
    // Columns 6 to 8 get width 0 but still carry each doctor's loadedFee, spare and divisor. The
    // grid is the only place the window keeps them, and feeRows reads them back for the
    // recomputation and the save.
    const int widths[kGridColumns] = {0, 1000, 4000, 1000, 1000, 1000, 0, 0, 0};
    const char* titles[kGridColumns] = {"", "Code", "Description", "W/ Tax", "Discount", "Amount", "", "", ""};
    for (int c = 0; c < kGridColumns; ++c) {
        m_ui->grdRevenueEntry->SetColWidth(c, widths[c]);
        m_ui->grdRevenueEntry->SetText(0, c, text(titles[c]));
    }
    // The description comes from the doctor look-up and columns 6 to 8 from the loaded rows, so
    // none of them is typed.
    for (int c : {2, 6, 7, 8})
        m_ui->grdRevenueEntry->SetColumnLock(c, true);
    // validateEntry treats the same three columns as amounts and counts on the grid having refused
    // other text there.
    for (int c : {3, 4, 5})
        m_ui->grdRevenueEntry->SetColumnAmount(c, true);
    m_ui->grdRevenueEntry->SetColumnFilter(1, ctlgrid::Capitals);
}

void frmAllocationPayment::showFeeRows(const QList<FeeRow>& rows)
{
    // Room for the title row, the list and one blank row: 14 doctors just fit the initial 16 rows,
    // while 15 need 17. The grid is never shrunk or cleared here, so rows below the list keep
    // their text.
    if (m_ui->grdRevenueEntry->Rows() < rows.size() + 2)
        m_ui->grdRevenueEntry->setRows(rows.size() + 2);
    for (int i = 0; i < rows.size(); ++i) {
        const FeeRow& row = rows[i];
        // The order must match the pointer table in feeRows, or figures change columns on the way
        // back.
        const QString cells[8] = {row.code,   row.description, row.tax,   row.discount,
                                  row.amount, row.loadedFee,   row.spare, row.divisor};
        for (int c = 0; c < 8; ++c)
            m_ui->grdRevenueEntry->SetText(i + 1, c + 1, cells[c]);
    }
    // With three doctors loaded this is row 4, the blank row where a further code can be typed.
    m_ui->grdRevenueEntry->setRow(qMin(rows.size() + 1, m_ui->grdRevenueEntry->Rows() - 1));
    m_ui->grdRevenueEntry->setCol(1);
}

QList<FeeRow> frmAllocationPayment::feeRows() const
{
    // Blank rows are returned too, so list index r - 1 stands for grid row r throughout.
    // cmdExclude_Click and showRefusal both rely on that shift; dropping blanks here would make
    // them hit the wrong doctor.
    QList<FeeRow> rows;
    for (int r = 1; r < m_ui->grdRevenueEntry->Rows(); ++r) {
        FeeRow row;
        QString* cells[8] = {&row.code,   &row.description, &row.tax,   &row.discount,
                             &row.amount, &row.loadedFee,   &row.spare, &row.divisor};
        for (int c = 0; c < 8; ++c)
            *cells[c] = m_ui->grdRevenueEntry->GetText(r, c + 1);
        rows << row;
    }
    return rows;
}

bool frmAllocationPayment::lookUpDoctor(const QString& code)
{
    ModORVA::gCodeSearch->setSearchMode(true);
    // A failed search returns before anything is written, so the row keeps its former description.
    if (!ModORVA::gCodeSearch->SearchListing(code, Pelvarn::clsCodeSearch::kDoctor))
        return false;
    const auto& doctor = ModORVA::gCodeSearch->DoctorRecord();
    // The code goes into the open editor, because its commit is what is being validated, while the
    // description goes straight into the cell of the current row.
    m_ui->grdRevenueEntry->setTextEntry(doctor.ResultCode());
    m_ui->grdRevenueEntry->SetText(m_ui->grdRevenueEntry->Row(), 2,
                                   text("DR. ") + doctor.LastName() + text(", ") + doctor.FirstName());
    return true;
}

// The editor's commit: a doctor looked up in the Code column, an amount rewritten with two
// decimals in the amount columns (the grid has refused one that is no amount already).
bool frmAllocationPayment::validateEntry()
{
    const int col = m_ui->grdRevenueEntry->Col();
    const QString entry = m_ui->grdRevenueEntry->TextEntry();
    if (col == 1) {
        if (lookUpDoctor(entry))
            return true;
        ui::MsgBox(text("Invalid Code"), ui::OKOnly);
        return false;
    }
    if (col >= 3 && col <= 5) {
        if (const std::optional<db::Currency> value = db::Currency::parse(entry.trimmed()))
            m_ui->grdRevenueEntry->setTextEntry(companybilling::fixed2(*value));
    }
    return true;
}

// Derives tax and net from the gross amount without checking the boxes; txtAmount3_Enter has
// validated both before it calls this.
void frmAllocationPayment::computeHospitalBill()
{
    const companybilling::TaxedAmount t = companybilling::hospitalBillTax(
        m_txtAmount[3]->text(), m_ui->txtPaymentFor->text(), m_ui->chkVAT->isChecked());
    m_txtAmount[2]->setText(t.tax);
    m_txtAmount[0]->setText(t.net);
}

// Settles the hospital bill only. The doctors' rows are left as they stand until
// txtPaymentFor_Enter or the VAT box recomputes them.
void frmAllocationPayment::txtAmount3_Enter()
{
    // Filled only because readTypedAmount needs somewhere to put the value; the computation reads
    // the box's text again.
    std::optional<db::Currency> amount;
    if (!companybilling::readTypedAmount(m_txtAmount[3]->text(), amount)) {
        ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
        return;
    }
    if (ui::MsgBox(text("With WithHolding Tax?"), ui::YesNo, text("MESSAGE")) == ui::Yes) {
        if (!companybilling::readPercent(m_ui->txtPaymentFor->text())) {
            ui::MsgBox(text("Please enter a withholding tax percent from 0 to 100!"), ui::Information, text("Warning"));
            return;
        }
        computeHospitalBill();
    } else {
        // Without withholding tax the net equals the gross: 1000 gives a net of 1000, and the tax
        // box is left empty, not zero.
        m_txtAmount[0]->setText(m_txtAmount[3]->text());
        m_txtAmount[2]->clear();
    }
}

// Works the other way round from txtAmount3_Enter: the typed net amount is the starting point and
// the tax follows from it. The gross box is not rewritten.
void frmAllocationPayment::txtNetAmount_Enter()
{
    std::optional<db::Currency> amount;
    if (!companybilling::readTypedAmount(m_txtAmount[0]->text(), amount)
        || !companybilling::readPercent(m_ui->txtPaymentFor->text())) {
        ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
        return;
    }
    m_txtAmount[2]->setText(companybilling::netAmountTax(m_txtAmount[0]->text(), m_ui->txtPaymentFor->text()));
}

// Percent and gross amount are both checked before anything is written, so a refusal leaves the
// grid and the boxes as they were.
bool frmAllocationPayment::txtPaymentFor_Enter()
{
    if (!companybilling::readPercent(m_ui->txtPaymentFor->text())) {
        ui::MsgBox(text("Please enter a withholding tax percent from 0 to 100!"), ui::Information, text("Warning"));
        return false;
    }
    std::optional<db::Currency> amount;
    if (!companybilling::readTypedAmount(m_txtAmount[3]->text(), amount)) {
        ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
        return false;
    }
    // The fees leave the grid as a list, are recomputed there and are written back whole, with the
    // columns of width 0 included.
    QList<FeeRow> rows = feeRows();
    companybilling::recomputeFeeRows(rows, m_ui->txtPaymentFor->text(), m_ui->chkVAT->isChecked());
    showFeeRows(rows);
    const QString percent = m_ui->txtPaymentFor->text().trimmed().isEmpty() ? QString() : m_ui->txtPaymentFor->text();
    const companybilling::TaxedAmount t = companybilling::hospitalBillTax(m_txtAmount[3]->text(), percent,
                                                                          m_ui->chkVAT->isChecked());
    m_txtAmount[2]->setText(t.tax);
    m_txtAmount[0]->setText(t.net);
    return true;
}

// The box is an input of both tax computations, so a click repeats the whole recomputation, fees
// and hospital bill alike.
void frmAllocationPayment::chkVAT_Click()
{
    txtPaymentFor_Enter();
}

void frmAllocationPayment::cmdExclude_Click()
{
    const int row = m_ui->grdRevenueEntry->Row();
    // Row 0 is the title. value() returns a default FeeRow for an index outside the list, so the
    // look-up cannot run past its end.
    if (row < 1 || feeRows().value(row - 1).blank())
        return;
    if (ui::MsgBox(text("Are you sure you want to exclude this entry?"), ui::YesNo | ui::Question) != ui::Yes)
        return;
    // Closes the gap by copying each lower row up by one: excluding row 2 moves row 3 into 2, row
    // 4 into 3 and so on. Columns 1 to 8 all move, so that loadedFee and divisor stay with their
    // doctor. Only the grid changes.
    for (int r = row; r < m_ui->grdRevenueEntry->Rows() - 1; ++r)
        for (int c = 1; c < kGridColumns; ++c)
            m_ui->grdRevenueEntry->SetText(r, c, m_ui->grdRevenueEntry->GetText(r + 1, c));
    // The last row has no successor to copy from; left alone, a doctor there would appear twice.
    for (int c = 1; c < kGridColumns; ++c)
        m_ui->grdRevenueEntry->SetText(m_ui->grdRevenueEntry->Rows() - 1, c, QString());
    // The editor open on the Code or the Discount shows the row that moved up into its place.
    ctlGrid* grid = m_ui->grdRevenueEntry;
    if ((grid->Col() == 1 || grid->Col() == 4) && grid->model()->editorVisible())
        grid->setTextEntry(grid->GetText(grid->Row(), grid->Col()));
    m_ui->grdRevenueEntry->setFocus(Qt::OtherFocusReason);
}

// Gathers texts as they stand, without checks, which are left to checkAllocation. The gross amount
// is not part of it: the save works with net, discount and withholding tax. The fees include the
// grid's blank rows.
companybilling::AllocationEntry frmAllocationPayment::entry() const
{
    companybilling::AllocationEntry e;
    e.formType = m_formType;
    e.site = ModORVA::gClientName;
    e.user = ModORVA::CurrentEmployeeCode();
    e.admission = m_admission.number;
    e.hospNum = m_admission.hospNum;
    e.companyID = m_companyID;
    e.account = m_ui->txtAccount_0->text();
    e.docNum = m_ui->txtDocNum->text();
    e.remarks = m_ui->txtRemarks_0->text();
    e.remittance = m_ui->txtRemittance->text();
    e.percent = m_ui->txtPaymentFor->text();
    e.withVat = m_ui->chkVAT->isChecked();
    e.disbursementAR = m_ui->optAR->isChecked();
    e.postingDate = db::dateText(m_ui->dtpPostingDate->date());
    e.netAmount = m_txtAmount[0]->text();
    e.discount = m_txtAmount[1]->text();
    e.withholdingTax = m_txtAmount[2]->text();
    e.accountBalance = m_accountBalance;
    e.fees = feeRows();
    return e;
}

void frmAllocationPayment::showRefusal(const companybilling::AllocationRefusal& refusal)
{
    ui::MsgBox(refusal.text, refusal.title.isEmpty() ? ui::OKOnly : ui::Information, refusal.title);
    // feeRow counts from 0 and is negative when no row is concerned, so 0 leads to grid row 1. A
    // row takes precedence over the net amount box.
    if (refusal.feeRow >= 0) {
        m_ui->grdRevenueEntry->setRow(refusal.feeRow + 1);
        m_ui->grdRevenueEntry->setCol(1);
        m_ui->grdRevenueEntry->ShowEntry();
    } else if (refusal.netAmount && m_txtAmount[0]->isEnabled()) {
        m_txtAmount[0]->setFocus(Qt::OtherFocusReason);
    }
}

void frmAllocationPayment::cmdSave_Click()
{
    if (ui::MsgBox(text("Are you sure you want to save the allocated entries?"), ui::YesNo, text("CONFIRMATION"))
        != ui::Yes)
        return;
    // One constant snapshot serves both the check and the posting, so the figures posted are
    // exactly those checked.
    const companybilling::AllocationEntry e = entry();
    if (const auto refusal = companybilling::checkAllocation(e)) {
        showRefusal(*refusal);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    bool saved = false;
    std::optional<companybilling::AllocationRefusal> refused;
    {
        ui::HourGlass wait;
        // The posting is its own transaction: it reads what is open again and may refuse.
        saved = runStep(
            [&] {
                // Caught inside the step so that the refusal's row and title survive for
                // showRefusal. The step then ends without an exception, which is why refused has
                // to be tested before saved.
                try {
                    companybilling::PostAllocation(connection, e);
                } catch (const companybilling::PostingRefused& refusal) {
                    refused = companybilling::AllocationRefusal{refusal.Description(), refusal.title, refusal.row,
                                                                refusal.netAmount};
                }
            },
            {});
    }
    if (refused) {
        showRefusal(*refused);
        return;
    }
    // Any other failure leaves the window open with its entries still in place.
    if (!saved)
        return;
    ui::MsgBox(text("Data has been successfully saved!"), ui::Information, text("Notification"));
    close();
}
