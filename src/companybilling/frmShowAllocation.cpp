/*
 * Finds an allocated payment, then a patient on its account, and opens the payment allocation
 * window with the details of both. LoadData() fills the payment list, TakeSelectedPayment() copies
 * the chosen row into members, and LoadPatientList() searches with the account and OR number found
 * there. A disabled list stands for a search without results, and the methods that take a
 * selection refuse to work on it. The end of the code registers the company billing windows under
 * the names used to open them.
 */
#include "companybilling/frmShowAllocation.h"
#include "companybilling/windows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeView>

#include "common/recordsetmodel.h"
#include "companybilling/frmAllocationPayment.h"
#include "companybilling/frmApplyPF.h"
#include "companybilling/frmBatchAllocation.h"
#include "companybilling/frmBatchInvoiceProf.h"
#include "companybilling/frmShowAllocationPF.h"
#include "companybilling/modallocation.h"
#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/ui/columns.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "ui_frmShowAllocation.h"

namespace {

using db::text;

const QString kNoteLine = QStringLiteral("\nNote: Be sure you have searched records");

// The payment list's columns, in the order the procedure gives its fields.
const QStringList kPaymentHeaders{QStringLiteral("OR #"),         QStringLiteral("Account #"),
                                  QStringLiteral("Company"),      QStringLiteral("Date"),
                                  QStringLiteral("Check #"),      QStringLiteral("Amount"),
                                  QStringLiteral("Collector ID"), QStringLiteral("Company ID")};
// Widths in twips, one per column; pixels() divides them by 15, so 1500 becomes 100 pixels. The
// column limits in the constructor's fitColumns() calls must follow the array sizes.
constexpr int kPaymentWidths[8] = {1500, 1500, 3000, 1500, 1500, 1500, 1500, 1000};
constexpr int kPatientWidths[9] = {100, 1000, 3000, 1000, 1000, 1000, 1000, 1000, 1000};

int pixels(int twips)
{
    return twips / 15;
}

}  // namespace

frmShowAllocation::frmShowAllocation(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmShowAllocation)
{
    setUpForm(this, *m_ui, text("frmShowAllocation"));
    // A title of one blank, which a Designer form reads as none.
    setWindowTitle(text(" "));
    // The title is larger than the system's font by a step, which a Designer form cannot say.
    QFont font = m_ui->label2_0->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    m_ui->label2_0->setFont(font);
    for (QPushButton* find : {m_ui->cmdFind_1, m_ui->cmdFind_0})
        find->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui->lvwLookUp->header()->setSectionsClickable(true);
    m_payments = new RecordsetModel(this);
    m_payments->setHeaders(kPaymentHeaders);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_payments);
    m_ui->lvwLookUp->setModel(m_sorted);
    m_patients = new RecordsetModel(this, true);
    m_ui->lvwPatients->setModel(m_patients);
    ui::fitColumns(m_ui->lvwLookUp, [](int c) { return c < 8 ? pixels(kPaymentWidths[c]) : 0; });
    ui::fitColumns(m_ui->lvwPatients, [](int c) { return c < 9 ? pixels(kPatientWidths[c]) : 0; });

    ui::installEnterAsTab(m_ui->txtLastName, ui::Enter::PressThenTab);

    onClick(m_ui->cmdFind_1, [this] { cmdFindPayment_Click(); });
    // Returns true whatever the search finds, so an unknown OR number does not make the validation
    // fail.
    onValidate(m_ui->txtORNum, [this] {
        cmdFindPayment_Click();
        return true;
    });
    on(m_ui->lvwLookUp, &QTreeView::clicked, [this] { paymentClicked(); });
    on(m_ui->lvwLookUp, &QTreeView::activated, [this] { paymentClicked(); });
    // The selection model has to be fetched after setModel(), which gives the view a new one. From
    // here on the OR box follows the current row, including when LoadData() picks the first.
    connect(m_ui->lvwLookUp->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_ui->txtORNum->setText(paymentCell(0)); });
    connect(m_ui->lvwLookUp->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Each click flips the last order, whichever column is clicked. The proxy starts out
        // ascending, so the first click sorts descending.
        const Qt::SortOrder order = m_sorted->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
        try {
            // The proxy sorts just the rows its source model holds, so the rest of the cursor is
            // fetched first. If that fails, the old order stays.
            m_payments->fetchAll();
        } catch (const db::Error& error) {
            ui::MsgBox(error.Description(), ui::OKOnly);
            return;
        }
        m_sorted->sort(column, order);
    });
    on(m_ui->txtLastName, &QLineEdit::returnPressed, [this] { LoadPatientList(); });
    onClick(m_ui->cmdFind_0, [this] {
        LoadPatientList();
        if (m_ui->lvwPatients->isEnabled())
            m_ui->lvwPatients->setFocus(Qt::OtherFocusReason);
    });
    on(m_ui->lvwPatients, &QTableView::doubleClicked, [this] { cmdSelect_Click(); });
    on(m_ui->lvwPatients, &QTableView::activated, [this] { cmdSelect_Click(); });
    onClick(m_ui->cmdSelect, [this] { cmdSelect_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmShowAllocation::~frmShowAllocation() = default;

QTreeView* frmShowAllocation::paymentList() const
{
    return m_ui->lvwLookUp;
}

QTableView* frmShowAllocation::patientGrid() const
{
    return m_ui->lvwPatients;
}

void frmShowAllocation::activation()
{
    m_ui->lvwLookUp->setEnabled(false);
    LoadData();
}

// Enables the list for the search and disables it again when no row comes back; callers read that
// state as the result. On success the first row in sorted order becomes current.
void frmShowAllocation::LoadData()
{
    ui::HourGlass wait;
    m_ui->lvwLookUp->setEnabled(true);
    db::Connection connection = ModORVA::LoginConnection();
    try {
        m_payments->setCursor(companybilling::SearchAllocatedPayments(connection, m_ui->txtORNum->text(), m_formType));
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly);
        return;
    }
    if (m_payments->rowCount() == 0) {
        m_ui->lvwLookUp->setEnabled(false);
        return;
    }
    m_ui->lvwLookUp->setCurrentIndex(m_sorted->index(0, 0));
    m_ui->lvwLookUp->setFocus(Qt::OtherFocusReason);
}

// Reads from the source model, so the view's row is mapped back first: after sorting, the top row
// may be row 12 of the payments. Without a current row the result is an empty string.
QString frmShowAllocation::paymentCell(int column) const
{
    const QModelIndex current = m_ui->lvwLookUp->currentIndex();
    if (!current.isValid())
        return QString();
    const QModelIndex source = m_sorted->mapToSource(current);
    return m_payments->text(source.row(), column);
}

// Clears the account, amount, check number and OR number before testing, so a refused selection
// leaves no old values in them. The column numbers follow kPaymentHeaders: 1 is the account, 5 the
// amount, 7 the company ID.
bool frmShowAllocation::TakeSelectedPayment()
{
    m_searchAccount.clear();
    m_amount.clear();
    m_checkNum.clear();
    m_orNum.clear();
    if (!m_ui->lvwLookUp->isEnabled()) {
        ui::MsgBox(text("Please select Allocated Payment above!") + kNoteLine, ui::Information);
        return false;
    }
    if (!m_ui->lvwLookUp->currentIndex().isValid()) {
        ui::MsgBox(text("Please select patient's record from the grid!") + kNoteLine, ui::Information);
        return false;
    }
    m_searchAccount = m_paymentAccount = paymentCell(1);
    m_companyID = paymentCell(7);
    m_amount = paymentCell(5);
    m_checkNum = paymentCell(4);
    m_orNum = paymentCell(0);
    m_ui->txtORNum->setText(m_orNum);
    m_collectorID = paymentCell(6);
    m_paymentDate = paymentCell(3);
    return true;
}

// Replaces m_searchAccount with the patient's account, while m_paymentAccount keeps the payment's.
// An invalid current index has row -1, which the second test catches.
bool frmShowAllocation::TakeSelectedPatient()
{
    m_idNum.clear();
    m_hospNum.clear();
    m_searchAccount.clear();
    m_patientName.clear();
    m_admDate.clear();
    if (!m_ui->lvwPatients->isEnabled()) {
        ui::MsgBox(text("Please select Allocated Payment above!") + kNoteLine, ui::Information);
        return false;
    }
    const int row = m_ui->lvwPatients->currentIndex().row();
    if (row < 0) {
        ui::MsgBox(text("Please select patient's record from the grid!") + kNoteLine, ui::Information);
        return false;
    }
    m_idNum = m_patients->text(row, 6);
    m_hospNum = m_patients->text(row, 1);
    m_searchAccount = m_patients->text(row, 5);
    m_patientName = m_patients->text(row, 2);
    m_admDate = m_patients->text(row, 7);
    return true;
}

// A new payment makes the listed patients out of date, so they are emptied before the clerk
// searches again.
void frmShowAllocation::paymentClicked()
{
    if (TakeSelectedPayment() && m_ui->txtLastName->isVisible()) {
        if (m_ui->lvwPatients->isEnabled())
            m_patients->setRows(db::Recordset());
        m_ui->txtLastName->setFocus(Qt::OtherFocusReason);
    }
}

void frmShowAllocation::cmdFindPayment_Click()
{
    m_patients->setRows(db::Recordset());
    m_ui->lvwLookUp->setEnabled(false);
    LoadData();
    if (m_ui->lvwLookUp->isEnabled()) {
        paymentClicked();
        m_ui->txtLastName->setFocus(Qt::OtherFocusReason);
    }
}

void frmShowAllocation::LoadPatientList()
{
    const QString by = m_ui->cboSearch->currentText();
    const QString search = m_ui->txtLastName->text();
    // Gives the search text to the one criterion whose caption is chosen and an empty string to
    // the others. With "Hospital #" and 12345, the hospital number is 12345 while last name,
    // admission and invoice stay empty. The captions must match the entries of cboSearch exactly.
    auto when = [&](const char* caption) { return by == text(caption) ? search : QString(); };
    ui::HourGlass wait;
    m_ui->lvwPatients->setEnabled(true);
    db::Connection connection = ModORVA::LoginConnection();
    try {
        m_patients->setRows(companybilling::ListPatientsForAllocatedAccount(
            connection, {m_searchAccount, when("Last Name"), when("Hospital #"), when("Admission #"), m_formType,
                         m_orNum, when("Invoice #")}));
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly);
        return;
    }
    if (m_patients->rowCount() == 0) {
        m_ui->lvwPatients->setEnabled(false);
        return;
    }
    m_ui->lvwPatients->setCurrentIndex(m_patients->index(0, 1));
    m_ui->lvwPatients->setFocus(Qt::OtherFocusReason);
}

// Builds the named values for the next window from the members the two Take methods filled, so
// both must have succeeded. The admission carries the payment's account, not the patient's, and
// Remittance is the payment's amount as listed.
orva::Inputs frmShowAllocation::allocationInputs() const
{
    return {orva::admissionInput(components::AdmissionRef::of(m_idNum, m_hospNum, m_paymentAccount)),
            {text("CompanyID"), m_companyID},
            {text("PxName"), m_patientName},
            {text("AdmDate"), m_admDate},
            {text("Remittance"), m_amount},
            {text("CheckNum"), m_checkNum},
            {text("DocNum"), m_orNum},
            {text("FormType"), m_formType},
            {text("CollectorID"), m_collectorID},
            {text("PaymentDate"), m_paymentDate}};
}

// Takes the payment again as well as the patient, so the request reflects the rows selected now.
// The payment comes first: if it is refused, the patient is not tested and one message appears. A
// patient row with a blank admission number is refused too.
void frmShowAllocation::cmdSelect_Click()
{
    if (!TakeSelectedPayment() || !TakeSelectedPatient())
        return;
    if (m_idNum.isEmpty()) {
        ui::MsgBox(text("No patient was selected."), ui::Information, text("MESSAGE"));
        return;
    }
    orva::OpenRequest request;
    request.window = text("frmAllocationPayment");
    request.inputs = allocationInputs();
    request.opener = this;
    orva::openWindow(request);
}

namespace companybilling {

// openWindow() is given a window by name, as in cmdSelect_Click(), so a name changed here must
// change in the requests as well.
void registerWindows()
{
    orva::registerWindow<frmShowAllocation>(QStringLiteral("frmShowAllocation"));
    orva::registerWindow<frmAllocationPayment>(QStringLiteral("frmAllocationPayment"));
    orva::registerWindow<frmShowAllocationPF>(QStringLiteral("frmShowAllocationPF"));
    orva::registerWindow<frmApplyPF>(QStringLiteral("frmApplyPF"));
    orva::registerWindow<frmBatchAllocation>(QStringLiteral("frmBatchAllocation"));
    orva::registerWindow<frmBatchInvoiceProf>(QStringLiteral("frmBatchInvoiceProf"));
}

}  // namespace companybilling
