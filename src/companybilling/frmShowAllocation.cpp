#include "companybilling/frmShowAllocation.h"
#include "companybilling/windows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/recordsetmodel.h"
#include "companybilling/frmAllocationPayment.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"

namespace {

using db::text;

const QString kNoteLine = QStringLiteral("\nNote: Be sure you have searched records");

// The payment list's columns, in the order the procedure gives its fields.
const QStringList kPaymentHeaders{QStringLiteral("OR #"),         QStringLiteral("Account #"),
                                  QStringLiteral("Company"),      QStringLiteral("Date"),
                                  QStringLiteral("Check #"),      QStringLiteral("Amount"),
                                  QStringLiteral("Collector ID"), QStringLiteral("Company ID")};
constexpr int kPaymentWidths[8] = {1500, 1500, 3000, 1500, 1500, 1500, 1500, 1000};
constexpr int kPatientWidths[9] = {100, 1000, 3000, 1000, 1000, 1000, 1000, 1000, 1000};

int pixels(int twips)
{
    return twips / 15;
}

}  // namespace

frmShowAllocation::frmShowAllocation(QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(text("List of Lumpsum Payments"), this);
    title->setObjectName(text("label2_0"));
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    title->setFont(font);
    outer->addWidget(title);

    auto* payments = new QGroupBox(text("List of Payments"), this);
    payments->setObjectName(text("Frame1"));
    auto* p = new QGridLayout(payments);
    m_txtORNum = new QLineEdit(payments);
    m_txtORNum->setObjectName(text("txtORNum"));
    m_cmdFindPayment = new QPushButton(payments);
    m_cmdFindPayment->setObjectName(text("cmdFind_1"));
    m_cmdFindPayment->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_lvwLookUp = new QTreeView(payments);
    m_lvwLookUp->setObjectName(text("lvwLookUp"));
    m_lvwLookUp->setRootIsDecorated(false);
    m_lvwLookUp->setUniformRowHeights(true);
    m_lvwLookUp->setSortingEnabled(false);
    m_lvwLookUp->header()->setSectionsClickable(true);
    m_payments = new RecordsetModel(this);
    m_payments->setHeaders(kPaymentHeaders);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_payments);
    m_lvwLookUp->setModel(m_sorted);
    p->addWidget(new QLabel(text("OR#:"), payments), 0, 0);
    p->addWidget(m_txtORNum, 0, 1);
    p->addWidget(m_cmdFindPayment, 0, 2);
    p->addWidget(m_lvwLookUp, 1, 0, 1, 4);
    p->setColumnStretch(3, 1);
    outer->addWidget(payments, 1);

    auto* patients = new QGroupBox(text("List of Patients"), this);
    patients->setObjectName(text("Frame2"));
    auto* q = new QGridLayout(patients);
    m_cboSearch = new QComboBox(patients);
    m_cboSearch->setObjectName(text("cboSearch"));
    m_cboSearch->setEditable(true);
    m_cboSearch->addItems({text("Last Name"), text("Hospital #"), text("Admission #"), text("Invoice #")});
    m_cboSearch->setCurrentText(text("Hospital #"));
    m_txtLastName = new QLineEdit(patients);
    m_txtLastName->setObjectName(text("txtLastName"));
    m_cmdFindPatient = new QPushButton(patients);
    m_cmdFindPatient->setObjectName(text("cmdFind_0"));
    m_cmdFindPatient->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_lvwPatients = new QTableView(patients);
    m_lvwPatients->setObjectName(text("lvwPatients"));
    m_lvwPatients->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvwPatients->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwPatients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwPatients->verticalHeader()->hide();
    m_patients = new RecordsetModel(this, true);
    m_lvwPatients->setModel(m_patients);
    q->addWidget(new QLabel(text("Search by"), patients), 0, 0);
    q->addWidget(m_cboSearch, 0, 1);
    q->addWidget(m_txtLastName, 0, 2);
    q->addWidget(m_cmdFindPatient, 0, 3);
    q->addWidget(m_lvwPatients, 1, 0, 1, 5);
    q->setColumnStretch(4, 1);
    outer->addWidget(patients, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cmdSelect = new QPushButton(text("&Select"), this);
    m_cmdSelect->setObjectName(text("cmdSelect"));
    m_cmdCancel = new QPushButton(text("&Cancel"), this);
    m_cmdCancel->setObjectName(text("cmdCancel"));
    buttons->addWidget(m_cmdSelect);
    buttons->addWidget(m_cmdCancel);
    outer->addLayout(buttons);

    applySetup(this, text("frmShowAllocation"));
    setWindowTitle(text(" "));
    resize(900, 600);
    ui::installEnterAsTab(m_txtLastName, ui::Enter::PressThenTab);

    onClick(m_cmdFindPayment, [this] { cmdFindPayment_Click(); });
    onValidate(m_txtORNum, [this] {
        cmdFindPayment_Click();
        return true;
    });
    on(m_lvwLookUp, &QTreeView::clicked, [this] { paymentClicked(); });
    on(m_lvwLookUp, &QTreeView::activated, [this] { paymentClicked(); });
    connect(m_lvwLookUp->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_txtORNum->setText(paymentCell(0)); });
    connect(m_lvwLookUp->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const Qt::SortOrder order = m_sorted->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
        m_sorted->sort(column, order);
    });
    on(m_txtLastName, &QLineEdit::returnPressed, [this] { LoadPatientList(); });
    onClick(m_cmdFindPatient, [this] {
        LoadPatientList();
        if (m_lvwPatients->isEnabled())
            m_lvwPatients->setFocus(Qt::OtherFocusReason);
    });
    on(m_lvwPatients, &QTableView::doubleClicked, [this] { cmdSelect_Click(); });
    on(m_lvwPatients, &QTableView::activated, [this] { cmdSelect_Click(); });
    onClick(m_cmdSelect, [this] { cmdSelect_Click(); });
    onClick(m_cmdCancel, [this] { close(); });
    m_lvwPatients->setEnabled(false);
}

frmShowAllocation::~frmShowAllocation() = default;

void frmShowAllocation::activation()
{
    m_lvwLookUp->setEnabled(false);
    LoadData();
}

void frmShowAllocation::LoadData()
{
    ui::HourGlass wait;
    m_lvwLookUp->setEnabled(true);
    db::Connection connection = ModORVA::LoginConnection();
    try {
        m_payments->setRows(
            connection.Call(text("Billing..sp_ORVA_SearchAllocatedPayments"), {m_txtORNum->text(), m_formType}));
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly);
        return;
    }
    for (int c = 0; c < 8; ++c)
        m_lvwLookUp->setColumnWidth(c, pixels(kPaymentWidths[c]));
    if (m_payments->rowCount() == 0) {
        m_lvwLookUp->setEnabled(false);
        return;
    }
    m_lvwLookUp->setCurrentIndex(m_sorted->index(0, 0));
    m_lvwLookUp->setFocus(Qt::OtherFocusReason);
}

QString frmShowAllocation::paymentCell(int column) const
{
    const QModelIndex current = m_lvwLookUp->currentIndex();
    if (!current.isValid())
        return QString();
    const QModelIndex source = m_sorted->mapToSource(current);
    return m_payments->text(source.row(), column);
}

bool frmShowAllocation::TakeSelectedPayment()
{
    m_searchAccount.clear();
    m_amount.clear();
    m_checkNum.clear();
    m_orNum.clear();
    if (!m_lvwLookUp->isEnabled()) {
        ui::MsgBox(text("Please select Allocated Payment above!") + kNoteLine, ui::Information);
        return false;
    }
    if (!m_lvwLookUp->currentIndex().isValid()) {
        ui::MsgBox(text("Please select patient's record from the grid!") + kNoteLine, ui::Information);
        return false;
    }
    m_searchAccount = m_paymentAccount = paymentCell(1);
    m_companyID = paymentCell(7);
    m_amount = paymentCell(5);
    m_checkNum = paymentCell(4);
    m_orNum = paymentCell(0);
    m_txtORNum->setText(m_orNum);
    m_collectorID = paymentCell(6);
    m_paymentDate = paymentCell(3);
    return true;
}

bool frmShowAllocation::TakeSelectedPatient()
{
    m_idNum.clear();
    m_hospNum.clear();
    m_searchAccount.clear();
    m_patientName.clear();
    m_admDate.clear();
    if (!m_lvwPatients->isEnabled()) {
        ui::MsgBox(text("Please select Allocated Payment above!") + kNoteLine, ui::Information);
        return false;
    }
    const int row = m_lvwPatients->currentIndex().row();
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

void frmShowAllocation::paymentClicked()
{
    if (TakeSelectedPayment() && m_txtLastName->isVisible()) {
        if (m_lvwPatients->isEnabled())
            m_patients->setRows(db::Recordset());
        m_txtLastName->setFocus(Qt::OtherFocusReason);
    }
}

void frmShowAllocation::cmdFindPayment_Click()
{
    m_patients->setRows(db::Recordset());
    m_lvwLookUp->setEnabled(false);
    LoadData();
    if (m_lvwLookUp->isEnabled()) {
        paymentClicked();
        m_txtLastName->setFocus(Qt::OtherFocusReason);
    }
}

void frmShowAllocation::LoadPatientList()
{
    const QString by = m_cboSearch->currentText();
    const QString search = m_txtLastName->text();
    auto when = [&](const char* caption) { return by == text(caption) ? search : QString(); };
    ui::HourGlass wait;
    m_lvwPatients->setEnabled(true);
    db::Connection connection = ModORVA::LoginConnection();
    try {
        m_patients->setRows(connection.Call(text("Billing..sp_ORVA_ListOfPatientsForAllocatedAccount"),
                                            {m_searchAccount, when("Last Name"), when("Hospital #"),
                                             when("Admission #"), m_formType, m_orNum, when("Invoice #")}));
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly);
        return;
    }
    for (int c = 0; c < 9 && c < m_patients->columnCount(); ++c)
        m_lvwPatients->setColumnWidth(c, pixels(kPatientWidths[c]));
    if (m_patients->rowCount() == 0) {
        m_lvwPatients->setEnabled(false);
        return;
    }
    m_lvwPatients->setCurrentIndex(m_patients->index(0, 1));
    m_lvwPatients->setFocus(Qt::OtherFocusReason);
}

orva::Inputs frmShowAllocation::allocationInputs() const
{
    return {{text("AdmissionNumber"), m_idNum},
            {text("HospNum"), m_hospNum},
            {text("AccountNum"), m_paymentAccount},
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

void registerWindows()
{
    orva::registerWindow<frmShowAllocation>(QStringLiteral("frmShowAllocation"));
    orva::registerWindow<frmAllocationPayment>(QStringLiteral("frmAllocationPayment"));
}

}  // namespace companybilling
