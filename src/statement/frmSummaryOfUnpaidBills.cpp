#include "statement/frmSummaryOfUnpaidBills.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "statement/modstatement.h"
#include "statement/reporttables.h"
#include "ui_frmSummaryOfUnpaidBills.h"

frmSummaryOfUnpaidBills::frmSummaryOfUnpaidBills(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmSummaryOfUnpaidBills>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmSummaryOfUnpaidBills"));
    m_account = new statement::AccountField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind, [this] {
        if (m_ui->optOption_1->isChecked())
            return statement::AccountKind::Company;
        if (m_ui->optOption_2->isChecked())
            return statement::AccountKind::BusinessClass;
        return statement::AccountKind::None;
    });
    // The button beside the certifier's code looks him up as the find button does the account.
    m_certifier = new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    onClick(m_ui->optOption_0, [this] { optOption_Click(0); });
    onClick(m_ui->optOption_1, [this] { optOption_Click(1); });
    onClick(m_ui->optOption_2, [this] { optOption_Click(2); });
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmSummaryOfUnpaidBills::~frmSummaryOfUnpaidBills() = default;

void frmSummaryOfUnpaidBills::Form_Load()
{
    if (ModORVA::gClientName == QLatin1String("NUVRA"))
        m_ui->optOption_1->setText(QStringLiteral("Company"));
}

void frmSummaryOfUnpaidBills::Form_FirstActivate()
{
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

void frmSummaryOfUnpaidBills::optOption_Click(int index)
{
    switch (index) {
    case 0:
        m_ui->txtAccount_0->setEnabled(false);
        m_ui->cmdFind->setEnabled(false);
        break;
    case 1:
        m_ui->txtAccount_0->setEnabled(true);
        m_ui->cmdFind->setEnabled(true);
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
        break;
    default:
        // A business class is chosen in the box as it stands, enabled or not.
        break;
    }
}

void frmSummaryOfUnpaidBills::optOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    PrintReport();
}

void frmSummaryOfUnpaidBills::PrintReport()
{
    // Nothing the window holds stops the print: a rate that is no number reads as the number it
    // begins with (or 0), no code sends an empty one, and a summary without bills still shows.
    db::Connection connection = ModORVA::LoginConnection();
    statement::UnpaidBillsValues values;
    values.reportType = m_reportType;
    values.patientType = m_patientType;
    // Every account is every account, whatever code was left in the disabled box.
    values.accountCode = m_ui->optOption_0->isChecked() ? QString() : m_ui->txtAccount_0->text().trimmed();
    values.byDischargeDate = m_ui->optSorting_0->isChecked();
    values.rateText = m_ui->txtRate->text().trimmed();
    values.certifierName = m_ui->txtCollector_1->text();
    values.certifierTitle = m_certifier->title();
    values.hospitalAddress = ModORVA::gAddress1;
    values.userName = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();

    {
        ui::HourGlass hourglass;
        std::tie(values.companyName, values.companyAddress) = statement::AccountNameAndAddress(connection,
                                                                                               values.accountCode);
    }
    reportkit::run(*statement::unpaidBillsTable().request(values.reportType, ModORVA::gClientName, values));
}
