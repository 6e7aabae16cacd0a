/*
 * Collects a period, a payer account or business class, a patient type and a signatory, and runs
 * the charges report that the report type names. The class check box decides which pair of boxes
 * is open, and toggling it clears the pair that closes, so print() can read both codes without
 * asking which is in use. The field objects made in the constructor tie each code box to its name
 * box and look-up button.
 */
#include "receivables/frmOPDCharges.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/ui/keys.h"
#include "receivables/periodreports.h"
#include "common/programdate.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmOPDCharges.h"

using namespace receivables;

frmOPDCharges::frmOPDCharges(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmOPDCharges)
{
    setUpForm(this, *m_ui, QStringLiteral("frmOPDCharges"));
    m_beginning = m_ui->dtpBeginningDate;
    m_end = m_ui->dtpEndDate;
    m_account = m_ui->txtAccount_0;
    m_accountName = m_ui->txtAccount_1;
    m_find = m_ui->cmdFind;
    // The class keeps its code in the fourth box and its name in the third.
    m_class = m_ui->txtAccount_3;
    m_className = m_ui->txtAccount_2;
    m_findClass = m_ui->cmdBC;
    // The name prints as the clerk leaves it.
    m_signatoryName = m_ui->txtCollector_1;
    m_byClass = m_ui->chkBC;
    m_newFormat = m_ui->chkNewFormat;
    m_inPatient = m_ui->optInPatient;
    m_outPatient = m_ui->optOutPatient;

    // No pointer to the two account fields is kept, because print() reads their boxes directly.
    // The certifier is kept, since only it supplies the signatory's title.
    new statement::AccountField(this, m_account, m_accountName, m_find, [] { return statement::AccountKind::Company; });
    new statement::AccountField(this, m_class, m_className, m_findClass,
                                [] { return statement::AccountKind::BusinessClass; });
    m_signatory = new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    // Ticked by the opener as well as by a click.
    on(m_byClass, &QCheckBox::toggled, [this](bool ticked) { chkBC_Click(ticked); });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmOPDCharges::~frmOPDCharges() = default;

void frmOPDCharges::Form_Load()
{
    // The beginning follows the program date and the end the computer's clock, so the two can
    // start on different days.
    ui::startAtProgramDate({m_beginning});
    m_end->setDate(QDate::currentDate());
}

void frmOPDCharges::chkBC_Click(bool byClass)
{
    m_account->setEnabled(!byClass);
    m_find->setEnabled(!byClass);
    m_class->setEnabled(byClass);
    m_findClass->setEnabled(byClass);
    if (byClass) {
        m_account->clear();
        m_accountName->clear();
        // Each switch to the class mode ticks the new format again, so an earlier untick does not
        // survive leaving the mode and coming back.
        m_newFormat->show();
        m_newFormat->setChecked(true);
    } else {
        m_class->clear();
        m_className->clear();
    }
}

void frmOPDCharges::print()
{
    ChargesValues v;
    v.reportType = m_reportType;
    v.site = ModORVA::gClientName;
    v.beginning = m_beginning->date();
    v.ending = m_end->date();
    v.byClass = m_byClass->isChecked();
    v.newFormat = m_newFormat->isChecked();
    v.account = m_account->text().trimmed();
    v.classCode = m_class->text().trimmed();
    // The name is taken from the box as it stands, untrimmed, while the title comes from the
    // certifier field.
    v.signatoryName = m_signatoryName->text();
    v.signatoryTitle = m_signatory->title();
    // Neither button checked means A, so the form needs no third test.
    v.patientType = m_inPatient->isChecked()    ? QStringLiteral("I")
                    : m_outPatient->isChecked() ? QStringLiteral("O")
                                                : QStringLiteral("A");
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    // The company is looked up for this report type only, compared without regard to case; for the
    // others it is left unset.
    if (m_reportType.toUpper() == QLatin1String("CHARGES")) {
        v.company = accountInCapitals(v.account);
    }
    // A report type no opener sends prints nothing.
    if (const std::optional<report::Request> request = chargesReport(v))
        reportkit::runFromDialog(this, *request, false);
}
