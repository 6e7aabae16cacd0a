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

#include "platform/components/nirvel_user.h"
#include "platform/db/dates.h"
#include "receivables/byperiod.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmAccountsReceivable_byPeriod::frmAccountsReceivable_byPeriod(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Accounts Receivable"));
    accountHint(this, layout);
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    options->addWidget(m_byClass = check(this, QStringLiteral("chkBC"), QStringLiteral("By Business Class")), 0, 1, 1,
                       3);
    m_byClass->hide();
    m_payerClass = new QGroupBox(this);
    m_payerClass->setObjectName(QStringLiteral("fraOptions"));
    auto* classes = new QHBoxLayout(m_payerClass);
    classes->addWidget(m_all = option(m_payerClass, QStringLiteral("optAll"), QStringLiteral("All"), true));
    classes->addWidget(
        m_businessClass = option(m_payerClass, QStringLiteral("optBC"), QStringLiteral("Business Class")));
    classes->addWidget(m_personal = option(m_payerClass, QStringLiteral("optPersonal"), QStringLiteral("Personal")));
    classes->addWidget(m_company = option(m_payerClass, QStringLiteral("optCompany"), QStringLiteral("Company")));
    options->addWidget(m_payerClass, 1, 0, 1, 4);
    m_payerClass->hide();
    options->addWidget(m_scope[0] = option(this, QStringLiteral("optOption_0"), QStringLiteral("All"), true), 2, 1);
    options->addWidget(m_scope[1] = option(this, QStringLiteral("optOption_1"), QStringLiteral("Specific")), 2, 2);
    const Picker account = picker(this, options, 3, QString(), QStringLiteral("txtAccount"), QStringLiteral("cmdFind"));
    m_account = account.code;
    m_accountName = account.name;
    m_find = account.find;
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 4, 0);
    const Picker signatory = picker(this, options, 4, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    signatory.code->setMaxLength(30);
    signatory.name->setMaxLength(30);
    // The name prints as the clerk leaves it.
    signatory.name->setReadOnly(false);
    m_signatoryName = signatory.name;
    options->addWidget(m_withPF = check(this, QStringLiteral("chkPF"), QStringLiteral("With Professional Fee")), 5, 1,
                       1, 3);
    m_withPF->hide();
    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QStringLiteral("Cut Off Date"));
    dates->addWidget(label(this, QStringLiteral("Label3_0"), QStringLiteral("Beginning Date: ")), 0, 0);
    dates->addWidget(m_beginning = datePicker(this, QStringLiteral("dtpBeginningDate")), 0, 1);
    dates->addWidget(label(this, QStringLiteral("Label3_1"), QStringLiteral("Ending Date: ")), 0, 2);
    dates->addWidget(m_ending = datePicker(this, QStringLiteral("dtpEndingDate")), 0, 3);
    QGridLayout* sort = section(this, layout, QStringLiteral("fraSort"), QStringLiteral("SORT BY"));
    m_sort = qobject_cast<QGroupBox*>(sort->parentWidget());
    sort->addWidget(m_byAdmission = option(m_sort, QStringLiteral("optAdmission"), QStringLiteral("Admission"), true),
                    0, 0);
    sort->addWidget(option(m_sort, QStringLiteral("optTransDate"), QStringLiteral("Transaction Date")), 0, 1);
    m_sort->hide();
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));
    applySetup(this, QStringLiteral("frmAccountsReceivable_byPeriod"));

    new statement::AccountField(this, m_account, m_accountName, m_find, [this] {
        return m_byClass->isChecked() || m_businessClass->isChecked() ? statement::AccountKind::BusinessClass
                                                                      : statement::AccountKind::Company;
    });
    // The name shown belongs to the code it was found for: a code typed anew, which may be taken
    // as typed without a look-up, leaves no other account's name to print.
    on(m_account, &QLineEdit::textEdited, [this] { m_accountName->clear(); });
    new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    onClick(m_all, [this] { payerClass_Click(false); });
    onClick(m_personal, [this] { payerClass_Click(false); });
    onClick(m_businessClass, [this] { payerClass_Click(true); });
    onClick(m_company, [this] { payerClass_Click(true); });
    for (int i = 0; i < 2; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    // A click gives the focus on the press and the option its click on the release, which a
    // focus moved away in between would lose: the click's handler moves it instead.
    frame::onFocusIn(m_scope[1], [this](Qt::FocusReason reason) {
        if (reason != Qt::MouseFocusReason)
            specificAccount();
    });
    frame::onFocusIn(m_account, [this](Qt::FocusReason) {
        if (m_scope[1]->isEnabled() && !m_scope[1]->isChecked()) {
            m_scope[1]->setChecked(true);
            optOption_Click(1);
        }
    });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmAccountsReceivable_byPeriod::Form_Load()
{
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setText(m_reportType);
    frame::startAtProgramDate({m_beginning, m_ending});
    const QString type = m_reportType.toUpper();
    if (type == QLatin1String("HEALTH CARE REPORT"))
        m_scope[0]->setEnabled(false);
    if (type == QLatin1String("COMPANY PAYMENT - DETAILED") || type == QLatin1String("COMPANY PAYMENT - SUMMARIZED")
        || type == QLatin1String("SUMMARY REPORT - ACCOUNTS RECEIVABLE")) {
        m_withPF->show();
    } else if (type.startsWith(QLatin1String("HMO ACCOUNT RECEIVABLE REPORT"))) {
        m_scope[0]->hide();
        m_scope[0]->setEnabled(false);
    }
    if (type == QLatin1String("SUMMARY REPORT - ACCOUNTS RECEIVABLE") && m_all->isChecked())
        for (QWidget* w :
             {static_cast<QWidget*>(m_scope[1]), static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_find)})
            w->setEnabled(false);
}

void frmAccountsReceivable_byPeriod::Form_FirstActivate()
{
    m_beginning->setFocus(Qt::OtherFocusReason);
}

void frmAccountsReceivable_byPeriod::payerClass_Click(bool takesCode)
{
    for (QWidget* w :
         {static_cast<QWidget*>(m_scope[1]), static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_find)})
        w->setEnabled(takesCode);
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
    if (m_personal->isChecked())
        v.account = QStringLiteral("PERSONAL");
    else if (m_scope[1]->isChecked())
        v.account = m_account->text();
    v.kind = m_personal->isChecked()  ? PayerKind::Personal
             : m_company->isChecked() ? PayerKind::Company
                                      : PayerKind::Other;
    v.withPF = m_withPF->isChecked();
    v.byBusinessClass = m_byClass->isChecked();
    v.byAdmission = m_byAdmission->isChecked();
    v.code = m_account->text().trimmed();
    v.accountName = m_accountName->text();
    v.signatory = m_signatoryName->text();
    v.userName = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    v.userCode = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeecode() : QString();
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    v.healthCareLimit = ModORVA::gMIRTOLimit;
    if (const std::optional<report::Request> request = byPeriodReport(v))
        frame::launch(this, *request, true);
}
