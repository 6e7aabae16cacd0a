/*
 * Gathers the filters for the lists of posted transactions and of refund vouchers and prints the
 * one the report type names. Form_Load sets both dates and, for the refund voucher summary, puts
 * the refund type in place of the department and section. Validating the department reloads the
 * sections from the database, so the section choice depends on the department. print() copies the
 * filters into a PostedValues whether or not they are on screen, and postedReport settles whether
 * there is anything to print.
 */
#include "receivables/frmListOfPostedTransactions.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/keys.h"
#include "receivables/periodreports.h"
#include "common/programdate.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmListOfPostedTransactions.h"

using namespace receivables;

namespace {

// The combo shows these texts and print() passes on the chosen one whole, letter and description,
// so rewording an entry also changes what postedReport receives. The first entry is the default,
// because Form_Load selects index 0.
const char* const kRefundTypes[] = {
    "A - Excess of Hospital Payment",
    "B - Excess of Medicare Payment",
    "C - Excess of Professional Fee Payment",
    "E - Payment to Kerv Lithotripter, Inc.",
    "F - Payment for Doctors' Materials & Supplies",
    "G - Payment for Doctors' Medicines",
    "H - Payment for Special Procedures",
};

}  // namespace

frmListOfPostedTransactions::frmListOfPostedTransactions(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmListOfPostedTransactions)
{
    setUpForm(this, *m_ui, QStringLiteral("frmListOfPostedTransactions"));
    m_user[0] = m_ui->optOption_0;
    m_user[1] = m_ui->optOption_1;
    m_userId = m_ui->txtUserID;
    m_patientType[0] = m_ui->OptPatientType_0;
    m_patientType[1] = m_ui->OptPatientType_1;
    m_patientType[2] = m_ui->OptPatientType_2;
    m_departmentLabel = m_ui->Label3;
    m_department = m_ui->txtRevenueID;
    m_sectionLabel = m_ui->Label4;
    m_section = m_ui->cboSection;
    m_refundType = m_ui->cmbRefundType;
    // Filled for each report, because the report type is a property and not yet known while the
    // form is constructed.
    for (const char* type : kRefundTypes)
        m_refundType->addItem(QString::fromLatin1(type));
    m_date[0] = m_ui->dtpReportDate_0;
    m_date[1] = m_ui->dtpReportDate_1;

    for (int i = 0; i < 2; ++i)
        onClick(m_user[i], [this, i] { optOption_Click(i); });
    onValidate(m_department, [this] { return txtRevenueID_Validate(); });
    onClick(m_ui->cmdOptions_0, [this] { print(); });
    onClick(m_ui->cmdOptions_1, [this] { close(); });
}

frmListOfPostedTransactions::~frmListOfPostedTransactions() = default;

void frmListOfPostedTransactions::Form_Load()
{
    ui::startAtProgramDate({m_date[0], m_date[1]});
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
    // The user box must be emptied here, since print() reads it without looking at the radio
    // buttons; an empty text then stands for every user.
    if (index == 0) {
        m_userId->clear();
        m_userId->setEnabled(false);
        return;
    }
    m_userId->setEnabled(true);
    m_userId->setFocus(Qt::OtherFocusReason);
}

// Puts the component's own spelling of a known code into the box, then rebuilds the section list
// for whatever the box holds. It returns true even for an unknown code, so the user is not held in
// the box.
bool frmListOfPostedTransactions::txtRevenueID_Validate()
{
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
    prjTamsel::RevenueCodes& codes = ModORVA::gBilling->clsRevenueCode();
    if (codes.ValidateRevenue(m_department->text()))
        m_department->setText(codes.RevenueID().trimmed());
    // A code the component does not know keeps its place, with only the blank section.
    m_section->clear();
    // The first item added to an emptied combo becomes the current one, so the section stays blank
    // until the user picks one. A section picked earlier is lost each time the department is
    // validated.
    m_section->addItem(QString());
    db::Connection connection = ModORVA::LoginConnection();
    // The query takes the text after it was normalized above, so this must come after
    // ValidateRevenue.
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
    // The third button is not read: when neither of the first two is checked, the type is A.
    v.patientType = m_patientType[0]->isChecked()   ? QStringLiteral("I")
                    : m_patientType[1]->isChecked() ? QStringLiteral("O")
                                                    : QStringLiteral("A");
    v.userId = m_userId->text().trimmed();
    v.department = m_department->text().trimmed();
    v.section = m_section->currentText();
    v.refundType = m_refundType->currentText();
    v.hospitalAddress = ModORVA::gAddress1;
    if (const std::optional<report::Request> request = postedReport(v))
        reportkit::runFromDialog(this, *request, !isRefundVoucherSummary(m_reportType));
}
