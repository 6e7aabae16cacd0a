#include "companybilling/frmAllocationPayment.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ctlGrid.h"
#include "platform/components/pelvarn.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"

using companybilling::FeeRow;

namespace {

using db::text;

constexpr int kGridColumns = 9;
constexpr int kGridRows = 16;
const QString kInvalidAmount = QStringLiteral("Please enter a valid amount!");

QLineEdit* box(QWidget* parent, const char* name, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}

}  // namespace

frmAllocationPayment::frmAllocationPayment(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    m_title = new QLabel(text("Allocation of Payment"), this);
    m_title->setObjectName(text("lblTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    outer->addWidget(m_title);

    auto* admission = new QGroupBox(text(" Admission Information "), this);
    auto* a = new QGridLayout(admission);
    m_txtPaymentCode = box(admission, "txtPaymentCode", true);
    m_txtHospNum = box(admission, "txtHospNum", true);
    m_txtIDNum = box(admission, "txtIDNum", true);
    m_txtAccount = box(admission, "txtAccount_0", true);
    m_txtPatientName = box(admission, "txtPatientName", true);
    m_txtAdmDate = box(admission, "txtAdmDate", true);
    m_txtRemittance = box(admission, "txtRemittance", true);
    m_txtHospBill = box(admission, "txtHospBill", true);
    m_txtProfFee = box(admission, "txtProfFee", true);
    const QList<std::pair<const char*, QLineEdit*>> admissionBoxes{
        {"Payment Code", m_txtPaymentCode},   {"Hosp. #", m_txtHospNum},
        {"Admission #", m_txtIDNum},          {"Account #", m_txtAccount},
        {"Patient's Name", m_txtPatientName}, {"Adm. Date", m_txtAdmDate},
        {"Remittance", m_txtRemittance},      {"Hosp. Bill", m_txtHospBill},
        {"Prof. Fee", m_txtProfFee}};
    for (int i = 0; i < admissionBoxes.size(); ++i) {
        a->addWidget(new QLabel(text(admissionBoxes[i].first), admission), i / 3, (i % 3) * 2);
        a->addWidget(admissionBoxes[i].second, i / 3, (i % 3) * 2 + 1);
    }
    outer->addWidget(admission);

    auto* receipt = new QGroupBox(text(" Official Receipt Information "), this);
    auto* r = new QGridLayout(receipt);
    m_txtDocNum = box(receipt, "txtDocNum", true);
    m_txtCheckNum = box(receipt, "txtCheckNum", true);
    m_txtRemarks = box(receipt, "txtRemarks_0", false);
    m_cmdRemark = new QPushButton(text("..."), receipt);
    m_cmdRemark->setObjectName(text("cmdRemark"));
    auto* remarks1 = box(receipt, "txtRemarks_1", true);
    m_txtModeOfPayment = box(receipt, "txtModeOfPayment", true);
    m_modeLabel = new QLabel(text("Mode of Payment"), receipt);
    m_orDateLabel = new QLabel(text("OR Date"), receipt);
    m_dtpORDate = new QDateEdit(receipt);
    m_dtpORDate->setObjectName(text("dtpORDate"));
    m_dtpORDate->setDisplayFormat(QLatin1String(db::kDateForm));
    m_txtPaymentFor = box(receipt, "txtPaymentFor", false);
    m_chkVAT = new QCheckBox(text("With 12% VAT"), receipt);
    m_chkVAT->setObjectName(text("chkVAT"));
    r->addWidget(new QLabel(text("Document #"), receipt), 0, 0);
    r->addWidget(m_txtDocNum, 0, 1);
    r->addWidget(new QLabel(text("Check #"), receipt), 0, 2);
    r->addWidget(m_txtCheckNum, 0, 3);
    r->addWidget(new QLabel(text("Remarks"), receipt), 1, 0);
    r->addWidget(m_txtRemarks, 1, 1);
    r->addWidget(m_cmdRemark, 1, 2);
    r->addWidget(remarks1, 1, 3);
    r->addWidget(m_modeLabel, 2, 0);
    r->addWidget(m_txtModeOfPayment, 2, 1);
    r->addWidget(m_orDateLabel, 2, 2);
    r->addWidget(m_dtpORDate, 2, 3);
    r->addWidget(new QLabel(text("Withholding Tax Percent"), receipt), 3, 0);
    r->addWidget(m_txtPaymentFor, 3, 1);
    r->addWidget(m_chkVAT, 3, 2);
    outer->addWidget(receipt);

    auto* middle = new QHBoxLayout;
    auto* hospital = new QGroupBox(text("Hospital Bill"), this);
    hospital->setObjectName(text("fmeHospital"));
    auto* h = new QGridLayout(hospital);
    const char* amountCaptions[4] = {"Net Amount", "Discount", "Withholding Tax", "Amount"};
    for (int i = 3; i >= 0; --i) {
        m_txtAmount[i] = box(hospital, QStringLiteral("txtAmount_%1").arg(i).toLatin1().constData(), false);
        m_txtAmount[i]->setAlignment(Qt::AlignRight);
        h->addWidget(new QLabel(text(amountCaptions[i]), hospital), 3 - i, 0);
        h->addWidget(m_txtAmount[i], 3 - i, 1);
    }
    middle->addWidget(hospital);

    auto* fees = new QGroupBox(text(" Professional Fee "), this);
    fees->setObjectName(text("fmeProfFee"));
    auto* f = new QGridLayout(fees);
    m_optAR = new QRadioButton(text("AR Professional Fee"), fees);
    m_optAR->setObjectName(text("optAR"));
    m_optOB = new QRadioButton(text("OB Package"), fees);
    m_optOB->setObjectName(text("optOB"));
    m_optAR->setChecked(true);
    m_postingLabel = new QLabel(text("Posting Date:"), fees);
    m_dtpPostingDate = new QDateEdit(fees);
    m_dtpPostingDate->setObjectName(text("dtpPostingDate"));
    m_dtpPostingDate->setDisplayFormat(QLatin1String(db::kDateForm));
    m_cmdExclude = new QPushButton(text("&Exclude Row"), fees);
    m_cmdExclude->setObjectName(text("cmdExclude"));
    m_grid = new ctlGrid(fees);
    m_grid->setObjectName(text("grdRevenueEntry"));
    f->addWidget(new QLabel(text("Disbursement Type:"), fees), 0, 0);
    f->addWidget(m_optAR, 0, 1);
    f->addWidget(m_optOB, 0, 2);
    f->addWidget(m_postingLabel, 0, 3);
    f->addWidget(m_dtpPostingDate, 0, 4);
    f->addWidget(m_cmdExclude, 0, 5);
    f->addWidget(m_grid, 1, 0, 1, 6);
    middle->addWidget(fees, 1);
    outer->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    auto* foot = new QLabel(text("Press <H> for Hospital Bill or <P> Professional Fee"), this);
    foot->setObjectName(text("Label3_2"));
    buttons->addWidget(foot, 1);
    m_cmdSave = new QPushButton(text("&Save   "), this);
    m_cmdSave->setObjectName(text("cmdOptions_0"));
    m_cmdCancel = new QPushButton(text("&Cancel  "), this);
    m_cmdCancel->setObjectName(text("cmdOptions_1"));
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(m_cmdCancel);
    outer->addLayout(buttons);

    setTabOrder(m_txtRemarks, m_txtPaymentFor);
    setTabOrder(m_txtPaymentFor, m_txtAmount[3]);
    setTabOrder(m_txtAmount[3], m_txtAmount[1]);
    setTabOrder(m_txtAmount[1], m_txtAmount[2]);
    setTabOrder(m_txtAmount[2], m_txtAmount[0]);
    setTabOrder(m_txtAmount[0], m_cmdRemark);
    setTabOrder(m_cmdRemark, m_cmdSave);
    setTabOrder(m_cmdSave, m_cmdCancel);

    ui::FormSetup setup;
    setup.escapeCloses = false;
    applySetup(this, text("frmAllocationPayment"), setup);
    setWindowTitle(text(" "));
    resize(1000, 640);
    // The boxes whose Enter computes: the computation runs first, then the focus moves on.
    for (QWidget* computing : std::initializer_list<QWidget*>{m_txtAmount[3], m_txtAmount[0], m_txtPaymentFor})
        ui::installEnterAsTab(computing, ui::Enter::PressThenTab);

    on(m_txtAmount[3], &QLineEdit::returnPressed, [this] { txtAmount3_Enter(); });
    on(m_txtAmount[0], &QLineEdit::returnPressed, [this] { txtNetAmount_Enter(); });
    on(m_txtPaymentFor, &QLineEdit::returnPressed, [this] { txtPaymentFor_Enter(); });
    onClick(m_chkVAT, [this] { chkVAT_Click(); });
    onClick(m_cmdExclude, [this] { cmdExclude_Click(); });
    onClick(m_cmdSave, [this] { cmdSave_Click(); });
    onClick(m_cmdCancel, [this] { close(); });
    onClick(m_cmdRemark, [this] {
        m_txtRemarks->setFocus(Qt::OtherFocusReason);
        m_txtPaymentFor->setFocus(Qt::TabFocusReason);
    });
    for (QLineEdit* amount : m_txtAmount) {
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
    connect(m_grid, &ctlGrid::ValidateEntry, this,
            [this](bool& cancel) { ui::runGuarded([&] { cancel = !validateEntry(); }); });
}

frmAllocationPayment::~frmAllocationPayment() = default;

void frmAllocationPayment::Form_Load()
{
    const bool ziq = ModORVA::gClientName == text("ZIQ");
    m_modeLabel->setVisible(!ziq);
    m_txtModeOfPayment->setVisible(!ziq);
    for (QWidget* w : std::initializer_list<QWidget*>{m_orDateLabel, m_dtpORDate, m_postingLabel, m_dtpPostingDate})
        w->setVisible(ziq);
    m_txtHospNum->setText(m_hospNum);
    m_txtIDNum->setText(m_admission);
    m_txtAccount->setText(m_account);
    m_txtPatientName->setText(m_pxName);
    m_txtPaymentCode->setText(text("RECEIVABLE"));
    m_txtRemittance->setText(m_remittance);
    m_txtCheckNum->setText(m_checkNum);
    m_txtDocNum->setText(m_docNum);
    m_txtAdmDate->setText(m_admDate);

    db::Connection connection = ModORVA::LoginConnection();
    const companybilling::AccountBills bills = companybilling::LoadAccountBills(connection, m_admission,
                                                                                m_txtAccount->text());
    m_txtHospBill->setText(db::numberText(bills.hospitalBill));
    m_txtProfFee->setText(db::numberText(bills.professionalFee));
    m_accountBalance = bills.professionalFee + bills.hospitalBill;
    if (m_formType == text("A"))
        m_title->setText(text("Adjustment/Correction"));
    else if (m_formType == text("P"))
        m_title->setText(text("Allocation of Payment"));

    setupGrid();
    showFeeRows(companybilling::LoadProfFees(connection, m_admission));
    m_dtpORDate->setDate(db::readDate(companybilling::LoadORDate(connection, m_txtDocNum->text())));
    m_dtpPostingDate->setDate(db::readDate(companybilling::LoadPostingDate(connection, m_txtDocNum->text())));
}

void frmAllocationPayment::setupGrid()
{
    m_grid->setCols(kGridColumns);
    m_grid->setRows(kGridRows);
    const int widths[kGridColumns] = {0, 1000, 4000, 1000, 1000, 1000, 0, 0, 0};
    const char* titles[kGridColumns] = {"", "Code", "Description", "W/ Tax", "Discount", "Amount", "", "", ""};
    for (int c = 0; c < kGridColumns; ++c) {
        m_grid->SetColWidth(c, widths[c]);
        m_grid->SetText(0, c, text(titles[c]));
    }
    for (int c : {2, 6, 7, 8})
        m_grid->SetColumnLock(c, true);
    m_grid->SetColumnFilter(1, ctlgrid::Capitals);
}

void frmAllocationPayment::showFeeRows(const QList<FeeRow>& rows)
{
    if (m_grid->Rows() < rows.size() + 2)
        m_grid->setRows(rows.size() + 2);
    for (int i = 0; i < rows.size(); ++i) {
        const FeeRow& row = rows[i];
        const QString cells[8] = {row.code,   row.description, row.tax,   row.discount,
                                  row.amount, row.loadedFee,   row.spare, row.divisor};
        for (int c = 0; c < 8; ++c)
            m_grid->SetText(i + 1, c + 1, cells[c]);
    }
    m_grid->setRow(qMin(rows.size() + 1, m_grid->Rows() - 1));
    m_grid->setCol(1);
}

QList<FeeRow> frmAllocationPayment::feeRows() const
{
    QList<FeeRow> rows;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        FeeRow row;
        QString* cells[8] = {&row.code,   &row.description, &row.tax,   &row.discount,
                             &row.amount, &row.loadedFee,   &row.spare, &row.divisor};
        for (int c = 0; c < 8; ++c)
            *cells[c] = m_grid->GetText(r, c + 1);
        rows << row;
    }
    return rows;
}

bool frmAllocationPayment::lookUpDoctor(const QString& code)
{
    ModORVA::gCodeSearch->setSearchMode(true);
    if (!ModORVA::gCodeSearch->SearchListing(code, Pelvarn::clsCodeSearch::kDoctor))
        return false;
    const auto& doctor = ModORVA::gCodeSearch->DoctorRecord();
    m_grid->setTextEntry(doctor.ResultCode());
    m_grid->SetText(m_grid->Row(), 2, text("DR. ") + doctor.LastName() + text(", ") + doctor.FirstName());
    return true;
}

// The editor's commit: a doctor looked up in the Code column, an amount rewritten with two
// decimals in the amount columns.
bool frmAllocationPayment::validateEntry()
{
    const int col = m_grid->Col();
    const QString entry = m_grid->TextEntry();
    if (col == 1) {
        if (lookUpDoctor(entry))
            return true;
        ui::MsgBox(text("Invalid Code"), ui::OKOnly);
        return false;
    }
    if (col >= 3 && col <= 5) {
        if (entry.trimmed().isEmpty())
            return true;
        const std::optional<db::Currency> value = db::Currency::parse(entry.trimmed());
        if (!value) {
            ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
            return false;
        }
        m_grid->setTextEntry(companybilling::fixed2(*value));
    }
    return true;
}

void frmAllocationPayment::computeHospitalBill()
{
    const companybilling::TaxedAmount t = companybilling::hospitalBillTax(
        m_txtAmount[3]->text(), m_txtPaymentFor->text(), m_chkVAT->isChecked());
    m_txtAmount[2]->setText(t.tax);
    m_txtAmount[0]->setText(t.net);
}

void frmAllocationPayment::txtAmount3_Enter()
{
    std::optional<db::Currency> amount;
    if (!companybilling::readTypedAmount(m_txtAmount[3]->text(), amount)) {
        ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
        return;
    }
    if (ui::MsgBox(text("With WithHolding Tax?"), ui::YesNo, text("MESSAGE")) == ui::Yes) {
        if (!companybilling::readPercent(m_txtPaymentFor->text())) {
            ui::MsgBox(text("Please enter a withholding tax percent from 0 to 100!"), ui::Information, text("Warning"));
            return;
        }
        computeHospitalBill();
    } else {
        m_txtAmount[0]->setText(m_txtAmount[3]->text());
        m_txtAmount[2]->clear();
    }
}

void frmAllocationPayment::txtNetAmount_Enter()
{
    std::optional<db::Currency> amount;
    if (!companybilling::readTypedAmount(m_txtAmount[0]->text(), amount)
        || !companybilling::readPercent(m_txtPaymentFor->text())) {
        ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
        return;
    }
    m_txtAmount[2]->setText(companybilling::netAmountTax(m_txtAmount[0]->text(), m_txtPaymentFor->text()));
}

bool frmAllocationPayment::txtPaymentFor_Enter()
{
    if (!companybilling::readPercent(m_txtPaymentFor->text())) {
        ui::MsgBox(text("Please enter a withholding tax percent from 0 to 100!"), ui::Information, text("Warning"));
        return false;
    }
    std::optional<db::Currency> amount;
    if (!companybilling::readTypedAmount(m_txtAmount[3]->text(), amount)) {
        ui::MsgBox(kInvalidAmount, ui::Information, text("Warning"));
        return false;
    }
    QList<FeeRow> rows = feeRows();
    companybilling::recomputeFeeRows(rows, m_txtPaymentFor->text(), m_chkVAT->isChecked());
    showFeeRows(rows);
    const QString percent = m_txtPaymentFor->text().trimmed().isEmpty() ? QString() : m_txtPaymentFor->text();
    const companybilling::TaxedAmount t = companybilling::hospitalBillTax(m_txtAmount[3]->text(), percent,
                                                                          m_chkVAT->isChecked());
    m_txtAmount[2]->setText(t.tax);
    m_txtAmount[0]->setText(t.net);
    return true;
}

void frmAllocationPayment::chkVAT_Click()
{
    txtPaymentFor_Enter();
}

void frmAllocationPayment::cmdExclude_Click()
{
    const int row = m_grid->Row();
    if (row < 1 || feeRows().value(row - 1).blank())
        return;
    if (ui::MsgBox(text("Are you sure you want to exclude this entry?"), ui::YesNo | ui::Question) != ui::Yes)
        return;
    for (int r = row; r < m_grid->Rows() - 1; ++r)
        for (int c = 1; c < kGridColumns; ++c)
            m_grid->SetText(r, c, m_grid->GetText(r + 1, c));
    for (int c = 1; c < kGridColumns; ++c)
        m_grid->SetText(m_grid->Rows() - 1, c, QString());
    m_grid->setFocus(Qt::OtherFocusReason);
}

companybilling::AllocationEntry frmAllocationPayment::entry() const
{
    companybilling::AllocationEntry e;
    e.formType = m_formType;
    e.site = ModORVA::gClientName;
    e.user = ModORVA::CurrentEmployeeCode();
    e.admission = m_admission;
    e.hospNum = m_hospNum;
    e.companyID = m_companyID;
    e.account = m_txtAccount->text();
    e.docNum = m_txtDocNum->text();
    e.remarks = m_txtRemarks->text();
    e.remittance = m_txtRemittance->text();
    e.percent = m_txtPaymentFor->text();
    e.withVat = m_chkVAT->isChecked();
    e.disbursementAR = m_optAR->isChecked();
    e.postingDate = m_dtpPostingDate->date().toString(QLatin1String(db::kDateForm));
    e.netAmount = m_txtAmount[0]->text();
    e.discount = m_txtAmount[1]->text();
    e.withholdingTax = m_txtAmount[2]->text();
    e.accountBalance = m_accountBalance;
    e.fees = feeRows();
    return e;
}

void frmAllocationPayment::cmdSave_Click()
{
    if (ui::MsgBox(text("Are you sure you want to save the allocated entries?"), ui::YesNo, text("CONFIRMATION"))
        != ui::Yes)
        return;
    const companybilling::AllocationEntry e = entry();
    if (const auto refusal = companybilling::checkAllocation(e)) {
        ui::MsgBox(refusal->text, refusal->title.isEmpty() ? ui::OKOnly : ui::Information, refusal->title);
        if (refusal->feeRow >= 0) {
            m_grid->setRow(refusal->feeRow + 1);
            m_grid->setCol(1);
            m_grid->ShowEntry();
        } else if (refusal->netAmount && m_txtAmount[0]->isEnabled()) {
            m_txtAmount[0]->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    bool saved = false;
    {
        ui::HourGlass wait;
        saved = save(connection, [&] { companybilling::PostAllocation(connection, e); });
    }
    if (!saved)
        return;
    ui::MsgBox(text("Data has been successfully saved!"), ui::Information, text("Notification"));
    close();
}
