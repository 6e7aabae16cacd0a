/*
 * Edits the doctors' fees of one admission and reports their payment, discount and tax totals to
 * the batch window. Setting the admission number loads the grid; each later change passes from the
 * grid through rows() to the module's functions and back through setRows(). GetTotalDeduction()
 * leaves the totals in three labels, and handBack() reads them from there, so it has to follow a
 * recompute. m_handedBack tells closeEvent() whether that has already happened.
 */
#include "companybilling/frmBatchInvoiceProf.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ctlGrid.h"
#include "companybilling/frmBatchAllocation.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmBatchInvoiceProf.h"

using companybilling::DoctorFeeRow;

namespace {

using db::text;

constexpr int kColumns = 10;

}  // namespace

frmBatchInvoiceProf::frmBatchInvoiceProf(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmBatchInvoiceProf)
{
    ui::FormSetup setup;
    setup.enterAsTab = false;  // Enter belongs to the grid's editor
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, text("frmBatchInvoiceProf"), setup);
    setWindowTitle(text("Professional Fee"));
    for (QLineEdit* box : {m_ui->txtDiscount, m_ui->txtWtax})
        ui::installEnterAsTab(box);
    InitGrid();
    onClick(m_ui->cmdApply, [this] { cmdApply_Click(); });
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdCancel, [this] { cmdCancel_Click(); });
    ctlGrid* grid = m_ui->grdProf;
    connect(grid, &ctlGrid::EnterCell, this, [this](bool&) { ui::runGuarded([this] { recomputeFromGrid(); }); });
    connect(grid, &ctlGrid::LostFocus, this, [this] { ui::runGuarded([this] { recomputeFromGrid(); }); });
}

frmBatchInvoiceProf::~frmBatchInvoiceProf() = default;

// More than a setter: it reads the admission's doctors from the database at once and recomputes
// the totals, so the grid must already be set up.
void frmBatchInvoiceProf::setIDNum(const QString& idNum)
{
    m_idNum = idNum;
    m_ui->lblIDNum->setText(idNum);
    LoadList();
}

void frmBatchInvoiceProf::setPatientName(const QString& name)
{
    m_ui->lblPxName->setText(name);
}

void frmBatchInvoiceProf::InitGrid()
{
    ctlGrid* grid = m_ui->grdProf;
    grid->setCols(kColumns);
    grid->setRows(2);
    const int widths[kColumns] = {0, 700, 2500, 1200, 600, 600, 1200, 1200, 1200, 1200};
    const char* headers[kColumns] = {"",   "Doctor ID", "Doctor Name", "Balance", "D%",
                                     "W%", "Payment",   "Discount",    "WTax",    "Balance"};
    for (int c = 0; c < kColumns; ++c) {
        grid->SetColWidth(c, widths[c]);
        grid->SetText(0, c, text(headers[c]));
    }
    // At the one site that types the tax itself, the tax and the balance stay open.
    const bool typedTax = ModORVA::gClientName == text("NUVRA");
    for (int c : {0, 1, 2, 3, 7})
        grid->SetColumnLock(c, true);
    // Discount stays locked at each site, while payment and the two percentages stay open; the tax
    // and the remaining balance depend on typedTax.
    for (int c : {8, 9})
        grid->SetColumnLock(c, !typedTax);
    for (int c : {4, 5, 6, 7, 8})
        grid->SetColumnFilter(c, ctlgrid::UnsignedNumber);
    for (int c : {3, 9})
        grid->SetColumnFilter(c, ctlgrid::SignedNumber);
}

QList<DoctorFeeRow> frmBatchInvoiceProf::rows() const
{
    const ctlGrid* grid = m_ui->grdProf;
    QList<DoctorFeeRow> rows;
    for (int r = 1; r < grid->Rows(); ++r) {
        const auto cell = [&](int c) { return grid->GetText(r, c); };
        rows << DoctorFeeRow{cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8), cell(9)};
    }
    return rows;
}

// The grid needs one row more than the list for the header: 4 doctors take 5 rows, and doctor 0
// goes to row 1. The cell array starts at column 1, hence c - 1, and its order must match the one
// in rows().
void frmBatchInvoiceProf::setRows(const QList<DoctorFeeRow>& rows)
{
    ctlGrid* grid = m_ui->grdProf;
    if (grid->Rows() < rows.size() + 1)
        grid->setRows(rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const DoctorFeeRow& row = rows[i];
        const QString* cells[] = {&row.code,    &row.name,     &row.balance, &row.discountPercent, &row.taxPercent,
                                  &row.payment, &row.discount, &row.tax,     &row.remaining};
        for (int c = 1; c < kColumns; ++c)
            grid->SetText(i + 1, c, *cells[c - 1]);
    }
}

void frmBatchInvoiceProf::LoadList()
{
    db::Connection connection = ModORVA::LoginConnection();
    const companybilling::BatchDoctors doctors = companybilling::LoadBatchDoctors(
        connection, ModORVA::CurrentEmployeeCode(), m_idNum);
    setRows(doctors.rows);
    // The stored percentages and net choice come with the doctors. Without any doctor the boxes
    // keep what they held, which is why the cancel paths set them to 0 before loading.
    if (!doctors.rows.isEmpty()) {
        m_ui->txtDiscount->setText(doctors.discountPercent);
        m_ui->txtWtax->setText(doctors.taxPercent);
        m_ui->chkNetAmount->setChecked(doctors.netOfDiscount);
    }
    GetTotalDeduction();
}

// The totals are worked out on a copy of the rows, which is then written back so that the grid and
// the labels show the same calculation.
void frmBatchInvoiceProf::GetTotalDeduction()
{
    QList<DoctorFeeRow> all = rows();
    const companybilling::DoctorTotals t = companybilling::doctorTotals(all, m_ui->chkNetAmount->isChecked());
    setRows(all);
    m_ui->lblTotalDeduction->setText(t.payment.toDisplay());
    m_ui->lblDiscount->setText(t.discount.toDisplay());
    m_ui->lblWTax->setText(t.tax.toDisplay());
}

void frmBatchInvoiceProf::recomputeFromGrid()
{
    const ctlGrid* grid = m_ui->grdProf;
    if (!grid->GetText(grid->Row(), 1).isEmpty() && grid->Col() >= 4)
        GetTotalDeduction();
}

void frmBatchInvoiceProf::cmdApply_Click()
{
    QList<DoctorFeeRow> all = rows();
    companybilling::applyDoctorPercents(
        all, {m_ui->txtDiscount->text(), m_ui->txtWtax->text(), m_ui->chkNetAmount->isChecked()});
    setRows(all);
    GetTotalDeduction();
}

// The labels' display text is turned back into amounts, so the batch window receives the figures
// as shown. Setting the flag stops closeEvent() from reloading and handing back a second time.
void frmBatchInvoiceProf::handBack()
{
    ui::Form<frmBatchAllocation>()->setProfTotals(ModORVA::ToCurrency(m_ui->lblTotalDeduction->text()).toDouble(),
                                                  ModORVA::ToCurrency(m_ui->lblDiscount->text()).toDouble(),
                                                  ModORVA::ToCurrency(m_ui->lblWTax->text()).toDouble());
    m_handedBack = true;
}

// Shows each refusal in its own message before giving up, so the clerk sees the full list at once.
// The rows are read again after GetTotalDeduction(), so the saved fees agree with the totals
// handed back. If save() fails, the window stays open and the batch window is told nothing.
void frmBatchInvoiceProf::cmdSave_Click()
{
    const QStringList refusals = companybilling::checkDoctorFees(rows());
    for (const QString& refusal : refusals)
        ui::MsgBox(refusal, ui::Critical, text("MESSAGE"));
    if (!refusals.isEmpty())
        return;
    GetTotalDeduction();
    db::Connection connection = ModORVA::LoginConnection();
    const QList<DoctorFeeRow> all = rows();
    const bool net = m_ui->chkNetAmount->isChecked();
    if (!save(connection, [&] {
            companybilling::SaveBatchDoctors(connection, ModORVA::CurrentEmployeeCode(), m_ui->lblIDNum->text(), all,
                                             net);
        }))
        return;
    handBack();
    close();
}

// Loading again drops unsaved entries, so the totals handed back are those of the stored fees.
void frmBatchInvoiceProf::cmdCancel_Click()
{
    m_ui->txtDiscount->setText(text("0"));
    m_ui->txtWtax->setText(text("0"));
    LoadList();
    handBack();
    close();
}

void frmBatchInvoiceProf::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel: the batch window gets the stored totals of this admission, never
    // those an earlier admission left behind.
    if (!m_handedBack) {
        // Reached when neither Save nor Cancel has handed the totals back; both do so before
        // calling close().
        ui::runGuarded([this] {
            m_ui->txtDiscount->setText(text("0"));
            m_ui->txtWtax->setText(text("0"));
            LoadList();
            handBack();
        });
    }
    QWidget::closeEvent(event);
}
