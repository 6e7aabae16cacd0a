/*
 * Collects the period, payer class, account and signatory for a receivables report and runs it.
 * The constructor ties the controls together; Form_Load then adapts them to m_reportType, which
 * must be set before it runs. The payer class and scope handlers share the account box and its
 * find button, enabling or clearing them so that a code does not outlast the choice it was typed
 * under. print reads the controls afresh into a ByPeriodValues and lets byPeriodReport choose the
 * report.
 */
#include "receivables/frmAccountsReceivable_byPeriod.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "receivables/byperiod.h"
#include "common/programdate.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmAccountsReceivable_byPeriod.h"

using namespace receivables;

frmAccountsReceivable_byPeriod::frmAccountsReceivable_byPeriod(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmAccountsReceivable_byPeriod)
{
    setUpForm(this, *m_ui, QStringLiteral("frmAccountsReceivable_byPeriod"));
    m_byClass = m_ui->chkBC;
    m_payerClass = m_ui->fraOptions;
    m_all = m_ui->optAll;
    m_businessClass = m_ui->optBC;
    m_personal = m_ui->optPersonal;
    m_company = m_ui->optCompany;
    m_scope[0] = m_ui->optOption_0;
    m_scope[1] = m_ui->optOption_1;
    m_account = m_ui->txtAccount_0;
    m_accountName = m_ui->txtAccount_1;
    m_find = m_ui->cmdFind;
    // The name prints as the clerk leaves it.
    m_signatoryName = m_ui->txtCollector_1;
    m_withPF = m_ui->chkPF;
    m_beginning = m_ui->dtpBeginningDate;
    m_ending = m_ui->dtpEndingDate;
    m_sort = m_ui->fraSort;
    m_byAdmission = m_ui->optAdmission;

    // The kind is given as a function, not a value, because the tick box and the payer class can
    // change after construction.
    new statement::AccountField(this, m_account, m_accountName, m_find, [this] {
        return m_byClass->isChecked() || m_businessClass->isChecked() ? statement::AccountKind::BusinessClass
                                                                      : statement::AccountKind::Company;
    });
    // The name shown belongs to the code it was found for: a code typed anew, which may be taken
    // as typed without a look-up, leaves no other account's name to print.
    on(m_account, &QLineEdit::textEdited, [this] { m_accountName->clear(); });
    new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    onClick(m_all, [this] { payerClass_Click(false); });
    onClick(m_personal, [this] { payerClass_Click(false); });
    onClick(m_businessClass, [this] { payerClass_Click(true); });
    onClick(m_company, [this] { payerClass_Click(true); });
    for (int i = 0; i < 2; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    // A click gives the focus on the press and the option its click on the release, which a
    // focus moved away in between would lose: the click's handler moves it instead.
    ui::onFocusIn(m_scope[1], [this](Qt::FocusReason reason) {
        if (reason != Qt::MouseFocusReason)
            specificAccount();
    });
    // Entering the account box implies the specific-account option. setChecked does not emit
    // clicked, so the option's handler is called by hand; the isChecked test keeps it from running
    // again at later focus changes.
    ui::onFocusIn(m_account, [this](Qt::FocusReason) {
        if (m_scope[1]->isEnabled() && !m_scope[1]->isChecked()) {
            m_scope[1]->setChecked(true);
            optOption_Click(1);
        }
    });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmAccountsReceivable_byPeriod::~frmAccountsReceivable_byPeriod() = default;

void frmAccountsReceivable_byPeriod::Form_Load()
{
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setText(m_reportType);
    ui::startAtProgramDate({m_beginning, m_ending});
    // The type is compared in capitals, while the titles above show it as sent.
    const QString type = m_reportType.toUpper();
    if (type == QLatin1String("HEALTH CARE REPORT"))
        m_scope[0]->setEnabled(false);
    if (type == QLatin1String("COMPANY PAYMENT - DETAILED") || type == QLatin1String("COMPANY PAYMENT - SUMMARIZED")
        || type == QLatin1String("SUMMARY REPORT - ACCOUNTS RECEIVABLE")) {
        // These three types are the ones whose builders read withPF; a further report that depends
        // on it must be added here as well.
        m_withPF->show();
    } else if (type.startsWith(QLatin1String("HMO ACCOUNT RECEIVABLE REPORT"))) {
        // The prefix covers both the detailed HMO report and its summary. Disabling the hidden
        // option also keeps it from being chosen by keyboard.
        m_scope[0]->hide();
        m_scope[0]->setEnabled(false);
    }
    // An option checked from the start sends no click, so the disabling that
    // payerClass_Click(false) would do is done here.
    if (type == QLatin1String("SUMMARY REPORT - ACCOUNTS RECEIVABLE") && m_all->isChecked())
        for (QWidget* w :
             {static_cast<QWidget*>(m_scope[1]), static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_find)})
            w->setEnabled(false);
}

void frmAccountsReceivable_byPeriod::Form_FirstActivate()
{
    m_beginning->setFocus(Qt::OtherFocusReason);
}

// The scope option keeps its check mark. If the account box is enabled while option 0 is still
// checked, entering the box switches to option 1 through the focus handler.
void frmAccountsReceivable_byPeriod::payerClass_Click(bool takesCode)
{
    for (QWidget* w :
         {static_cast<QWidget*>(m_scope[1]), static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_find)})
        w->setEnabled(takesCode);
    // clear() does not emit textEdited, so the handler that empties the name on typing stays
    // silent and the name is cleared separately.
    m_account->clear();
    m_accountName->clear();
}

void frmAccountsReceivable_byPeriod::optOption_Click(int index)
{
    if (index == 1) {
        specificAccount();
        return;
    }
    m_account->setEnabled(false);
    m_find->setEnabled(false);
    m_account->clear();
    m_accountName->clear();
}

void frmAccountsReceivable_byPeriod::specificAccount()
{
    // The box must be enabled before it is given the focus, since a disabled widget does not take
    // it.
    m_account->setEnabled(true);
    m_find->setEnabled(true);
    m_account->setFocus(Qt::OtherFocusReason);
}

void frmAccountsReceivable_byPeriod::print()
{
    ByPeriodValues v;
    v.reportType = m_reportType;
    v.site = ModORVA::gClientName;
    v.beginning = m_beginning->date();
    v.ending = m_ending->date();
    // Personal wins over the scope option, which may still be checked from an earlier choice. With
    // All chosen and option 1 left checked, the account is empty because payerClass_Click cleared
    // the box.
    if (m_personal->isChecked())
        v.account = QStringLiteral("PERSONAL");
    else if (m_scope[1]->isChecked())
        v.account = m_account->text();
    // All and business class both count as Other.
    v.kind = m_personal->isChecked()  ? PayerKind::Personal
             : m_company->isChecked() ? PayerKind::Company
                                      : PayerKind::Other;
    v.withPF = m_withPF->isChecked();
    v.byBusinessClass = m_byClass->isChecked();
    v.byAdmission = m_byAdmission->isChecked();
    // Only the code is trimmed: a typed " C01 " gives the code "C01" but, under option 1, the
    // account " C01 ".
    v.code = m_account->text().trimmed();
    v.accountName = m_accountName->text();
    v.signatory = m_signatoryName->text();
    // With no current user the name and code go out empty, and the report is still requested.
    v.userName = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    v.userCode = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeecode() : QString();
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    v.healthCareLimit = ModORVA::gMIRTOLimit;
    // A type that yields no request ends here, with nothing run.
    if (const std::optional<report::Request> request = byPeriodReport(v))
        reportkit::runFromDialog(this, *request, true);
}
