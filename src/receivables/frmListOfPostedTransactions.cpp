#include "receivables/frmListOfPostedTransactions.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/keys.h"
#include "receivables/periodreports.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"

using namespace receivables;

namespace {

const char* const kRefundTypes[] = {
    "A - Excess of Hospital Payment",
    "B - Excess of Medicare Payment",
    "C - Excess of Professional Fee Payment",
    "E - Payment to Kerv Lithotripter, Inc.",
    "F - Payment for Doctors' Materials & Supplies",
    "G - Payment for Doctors' Medicines",
    "H - Payment for Special Procedures",
};

QComboBox* editableList(QWidget* parent, const QString& name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

}  // namespace

frmListOfPostedTransactions::frmListOfPostedTransactions(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("List of Posted Transactions"));
    QGridLayout* user = section(this, layout, QStringLiteral("Frame1"), QStringLiteral("User"));
    user->addWidget(m_user[0] = option(this, QStringLiteral("optOption_0"), QStringLiteral("All"), true), 0, 0);
    user->addWidget(m_user[1] = option(this, QStringLiteral("optOption_1"), QStringLiteral("Specific")), 0, 1);
    user->addWidget(m_userId = box(this, QStringLiteral("txtUserID")), 0, 2);
    m_userId->setEnabled(false);
    QGridLayout* patients = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Patient Type"));
    const char* types[] = {"In Patient", "Out Patient", "All Patients"};
    for (int i = 0; i < 3; ++i)
        patients->addWidget(m_patientType[i] = option(this, ui::indexedName(QStringLiteral("OptPatientType"), i),
                                                      QString::fromLatin1(types[i]), i == 0),
                            0, i);
    QGridLayout* filters = section(this, layout, QStringLiteral("Frame3"), QString());
    filters->addWidget(m_departmentLabel = label(this, QStringLiteral("Label3"), QStringLiteral("Department")), 0, 0);
    filters->addWidget(m_department = box(this, QStringLiteral("txtRevenueID")), 0, 1);
    filters->addWidget(m_sectionLabel = label(this, QStringLiteral("Label4"), QStringLiteral("Section")), 0, 2);
    filters->addWidget(m_section = editableList(this, QStringLiteral("cboSection")), 0, 3);
    filters->addWidget(m_refundType = editableList(this, QStringLiteral("cmbRefundType")), 1, 0, 1, 4);
    for (const char* type : kRefundTypes)
        m_refundType->addItem(QString::fromLatin1(type));
    m_refundType->hide();
    filters->addWidget(label(this, QStringLiteral("Label1"), QStringLiteral("Report Period")), 2, 0);
    filters->addWidget(m_date[0] = datePicker(this, QStringLiteral("dtpReportDate_0")), 2, 1);
    filters->addWidget(label(this, QStringLiteral("Label2"), QStringLiteral("to")), 2, 2);
    filters->addWidget(m_date[1] = datePicker(this, QStringLiteral("dtpReportDate_1")), 2, 3);
    filters->setColumnStretch(3, 1);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("cmdOptions"));
    applySetup(this, QStringLiteral("frmListOfPostedTransactions"));

    for (int i = 0; i < 2; ++i)
        onClick(m_user[i], [this, i] { optOption_Click(i); });
    onValidate(m_department, [this] { return txtRevenueID_Validate(); });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmListOfPostedTransactions::Form_Load()
{
    frame::startAtProgramDate({m_date[0], m_date[1]});
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(m_reportType);
    if (isRefundVoucherSummary(m_reportType)) {
        // The refund type takes the place of the department and its sections.
        for (QWidget* w :
             {m_departmentLabel, static_cast<QWidget*>(m_department), m_sectionLabel, static_cast<QWidget*>(m_section)})
            w->hide();
        m_refundType->show();
        m_refundType->setCurrentIndex(0);
    }
}

void frmListOfPostedTransactions::optOption_Click(int index)
{
    if (index == 0) {
        m_userId->clear();
        m_userId->setEnabled(false);
        return;
    }
    m_userId->setEnabled(true);
    m_userId->setFocus(Qt::OtherFocusReason);
}

bool frmListOfPostedTransactions::txtRevenueID_Validate()
{
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
    prjTamsel::RevenueCodes& codes = ModORVA::gBilling->clsRevenueCode();
    if (codes.ValidateRevenue(m_department->text()))
        m_department->setText(codes.RevenueID().trimmed());
    // A code the component does not know keeps its place, with only the blank section.
    m_section->clear();
    m_section->addItem(QString());
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset sections = connection.Call(QStringLiteral("Billing..sp_ORVA_LoadSections"), {m_department->text()});
    for (; !sections.Eof(); sections.MoveNext())
        m_section->addItem(sections.Fields(QStringLiteral("SectionName")).toString());
    return true;
}

void frmListOfPostedTransactions::print()
{
    PostedValues v;
    v.reportType = m_reportType;
    v.from = m_date[0]->date();
    v.to = m_date[1]->date();
    v.patientType = m_patientType[0]->isChecked()   ? QStringLiteral("I")
                    : m_patientType[1]->isChecked() ? QStringLiteral("O")
                                                    : QStringLiteral("A");
    v.userId = m_userId->text().trimmed();
    v.department = m_department->text().trimmed();
    v.section = m_section->currentText();
    v.refundType = m_refundType->currentText();
    v.hospitalAddress = ModORVA::gAddress1;
    if (const std::optional<report::Request> request = postedReport(v))
        frame::launch(this, *request, !isRefundVoucherSummary(m_reportType));
}
