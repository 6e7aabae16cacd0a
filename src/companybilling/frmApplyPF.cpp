/*
 * Lets the clerk spread a patient's deposit over the doctors of one admission and posts the
 * result. Form_Load shows the caller's figures and fills the grid from LoadDepositDoctors;
 * validateEntry then guards each typed payment. On issue, application() turns the grid's text back
 * into amounts, checkDepositApplication looks at the whole, and ApplyDeposit posts it. A refusal
 * at either stage is shown and leaves the window open for correction.
 */
#include "companybilling/frmApplyPF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ctlGrid.h"
#include "companybilling/openfigures.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmApplyPF.h"

using companybilling::DoctorPayment;

namespace {

using db::text;

// Column 0, which stays untitled and of width 0, plus code, doctor, balance and payment.
constexpr int kGridColumns = 5;
constexpr int kBalanceColumn = 3;
constexpr int kPaymentColumn = 4;

// Passes an amount held as text through Currency, so the labels show it in the same form as the
// grid's balances.
QString listed(const QString& amount)
{
    return ModORVA::ToCurrency(amount).toDisplay();
}

}  // namespace

frmApplyPF::frmApplyPF(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmApplyPF)
{
    ui::FormSetup setup;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, text("frmApplyPF"), setup);
    setWindowTitle(text("Refund Voucher"));
    // A document number must be typed before Enter moves on.
    ui::installEnterAsTab(m_ui->txtRvNum, ui::Enter::Press);
    // Enter on an empty or blank number does nothing, so the focus stays in the box.
    on(m_ui->txtRvNum, &QLineEdit::returnPressed, [this] {
        if (!m_ui->txtRvNum->text().trimmed().isEmpty())
            ui::sendTab();
    });
    // validateEntry answers whether to accept, the grid asks whether to cancel. An exception skips
    // the assignment, and cancel keeps the value it came with.
    connect(m_ui->grdDoctor, &ctlGrid::ValidateEntry, this,
            [this](bool& cancel) { ui::runGuarded([&] { cancel = !validateEntry(); }); });
    onClick(m_ui->cmdIssue, [this] { cmdIssue_Click(); });
    onClick(m_ui->cmdExit, [this] { close(); });
}

// Placed here because deleting the Ui object needs its complete type, which the header only
// declares.
frmApplyPF::~frmApplyPF() = default;

void frmApplyPF::Form_Load()
{
    m_ui->lblHospBill->setText(listed(m_hospitalBill));
    m_ui->lblDeposit->setText(listed(m_deposit));
    m_ui->lblProfFee->setText(listed(m_profFee));
    m_ui->txtPxName->setText(m_pxName);
    m_ui->txtIDNum->setText(m_admission.number);
    // Must come before the rows are filled, since it sets the grid back to two rows.
    setupGrid();
    db::Connection connection = ModORVA::LoginConnection();
    const QList<DoctorPayment> doctors = companybilling::LoadDepositDoctors(connection, m_admission.number);
    ctlGrid* grid = m_ui->grdDoctor;
    // One title row and one row per doctor, so five doctors need six. With no doctors the single
    // blank row remains, and application() skips it.
    if (grid->Rows() < doctors.size() + 1)
        grid->setRows(doctors.size() + 1);
    for (int i = 0; i < doctors.size(); ++i) {
        grid->SetText(i + 1, 1, doctors[i].code);
        grid->SetText(i + 1, 2, doctors[i].name);
        grid->SetText(i + 1, kBalanceColumn, doctors[i].balance.toDisplay());
        grid->SetText(i + 1, kPaymentColumn, doctors[i].payment.toDisplay());
    }
}

void frmApplyPF::setupGrid()
{
    ctlGrid* grid = m_ui->grdDoctor;
    grid->setCols(kGridColumns);
    grid->setRows(2);
    const int widths[kGridColumns] = {0, 915, 3525, 1815, 1815};
    const char* titles[kGridColumns] = {"", "Code", "Doctor", "Balance", "Payment"};
    for (int c = 0; c < kGridColumns; ++c) {
        grid->SetColWidth(c, widths[c]);
        grid->SetText(0, c, text(titles[c]));
    }
    // Only the payment can be typed. The balance must stay as loaded because validateEntry
    // measures the payment against it.
    for (int c : {1, 2, kBalanceColumn})
        grid->SetColumnLock(c, true);
    grid->SetColumnFilter(kPaymentColumn, ctlgrid::SignedNumber);
    // A row per doctor of the admission: Enter on the last one adds no doctor-less row.
    grid->setAppendsRows(false);
}

// Judges one row at a time; the sum of the payments is not compared with the deposit here.
bool frmApplyPF::validateEntry()
{
    ctlGrid* grid = m_ui->grdDoctor;
    if (grid->Col() != kPaymentColumn)
        return true;
    const db::Currency payment = ModORVA::ToCurrency(grid->TextEntry());
    // The limit itself is allowed: with a balance of 500, a payment of 500 passes and 500.01 is
    // refused. Zero passes both tests.
    if (payment > ModORVA::ToCurrency(grid->GetText(grid->Row(), kBalanceColumn))) {
        ui::MsgBox(text("The payment may not be greater than the doctor's balance."), ui::Exclamation);
        return false;
    }
    // A negative payment would give back to the deposit what the doctor never received.
    if (payment < db::Currency()) {
        ui::MsgBox(text("A payment may not be negative."), ui::Exclamation);
        return false;
    }
    return true;
}

companybilling::DepositApplication frmApplyPF::application() const
{
    companybilling::DepositApplication a;
    a.admission = m_admission.number;
    a.hospNum = m_admission.hospNum;
    a.account = m_admission.account;
    // Trimmed so that a number of blanks counts as empty, which cmdIssue_Click tests to place the
    // focus.
    a.docNum = m_ui->txtRvNum->text().trimmed();
    a.user = ModORVA::CurrentEmployeeCode();
    // Read from the property the caller set, not from the label, which holds only its display
    // form.
    a.deposit = ModORVA::ToCurrency(m_deposit);
    const ctlGrid* grid = m_ui->grdDoctor;
    for (int r = 1; r < grid->Rows(); ++r) {
        DoctorPayment doctor;
        doctor.code = grid->GetText(r, 1).trimmed();
        // Rows without a code are dropped, so an index in a.doctors need not match a grid row. A
        // doctor with a payment of zero is still included.
        if (doctor.code.isEmpty())
            continue;
        doctor.name = grid->GetText(r, 2);
        doctor.balance = ModORVA::ToCurrency(grid->GetText(r, kBalanceColumn));
        doctor.payment = ModORVA::ToCurrency(grid->GetText(r, kPaymentColumn));
        a.doctors << doctor;
    }
    return a;
}

void frmApplyPF::cmdIssue_Click()
{
    const companybilling::DepositApplication a = application();
    if (const auto refusal = companybilling::checkDepositApplication(a)) {
        ui::MsgBox(refusal->text, ui::Exclamation);
        // The focus depends on the number being empty, not on which refusal came back; with a
        // number typed, it is left where it is.
        if (a.docNum.isEmpty())
            m_ui->txtRvNum->setFocus(Qt::OtherFocusReason);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    bool saved = false;
    std::optional<companybilling::PostingRefused> refused;
    {
        ui::HourGlass wait;
        // The application is its own transaction: it reads what is open again and may refuse.
        saved = runStep(
            [&] {
                try {
                    companybilling::ApplyDeposit(connection, a);
                } catch (const companybilling::PostingRefused& refusal) {
                    // Copied out of the handler so the message can wait until the block has ended
                    // and the hourglass with it.
                    refused = refusal;
                }
            },
            {});
    }
    // Tested before saved, because a refusal caught inside the step does not reach runStep as an
    // exception.
    if (refused) {
        ui::MsgBox(refused->Description(), ui::Exclamation);
        return;
    }
    // The window closes only after a completed posting; otherwise the typed payments stay for
    // another try.
    if (!saved)
        return;
    ui::MsgBox(text("Data was successfully saved."), ui::Information, text("Information"));
    close();
}
