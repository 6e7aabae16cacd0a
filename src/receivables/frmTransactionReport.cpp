#include "receivables/frmTransactionReport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/dates.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmTransactionReport::frmTransactionReport(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Transaction Report"));
    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QStringLiteral("Cut off Date"));
    dates->addWidget(label(this, QStringLiteral("Label3_0"), QStringLiteral("Beginning Date: ")), 0, 0);
    dates->addWidget(m_beginning = datePicker(this, QStringLiteral("dtpBeginningDate")), 0, 1);
    dates->addWidget(label(this, QStringLiteral("Label3_1"), QStringLiteral("Ending Date: ")), 0, 2);
    dates->addWidget(m_ending = datePicker(this, QStringLiteral("dtpEndingDate")), 0, 3);
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    const char* scopes[] = {"Self-Pay", "Company", "Class"};
    for (int i = 0; i < 3; ++i)
        options->addWidget(
            m_scope[i] = option(this, QStringLiteral("optOption_%1").arg(i), QString::fromLatin1(scopes[i]), i == 1), 0,
            i + 1);
    const Picker account = picker(this, options, 1, QStringLiteral("Company"), QStringLiteral("txtAccount"),
                                  QStringLiteral("cmdFind"));
    const Picker businessClass = picker(this, options, 2, QStringLiteral("Class"), QStringLiteral("txtClass"),
                                        QStringLiteral("cmdClass"));
    m_account = account.code;
    m_accountName = account.name;
    m_findAccount = account.find;
    m_class = businessClass.code;
    m_className = businessClass.name;
    m_findClass = businessClass.find;
    for (QWidget* w : {static_cast<QWidget*>(m_account), m_findAccount, static_cast<QWidget*>(m_class), m_findClass})
        w->setEnabled(false);
    options->addWidget(m_classSummary = check(this, QStringLiteral("chkClassSum"), QStringLiteral("Class Summary")), 3,
                       1, 1, 2);
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 4, 0);
    const Picker signatory = picker(this, options, 4, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));
    applySetup(this, QStringLiteral("frmTransactionReport"));

    new statement::AccountField(this, m_account, m_accountName, account.find,
                                [] { return statement::AccountKind::Company; });
    new statement::AccountField(this, m_class, m_className, businessClass.find, [this] {
        return m_scope[2]->isChecked() ? statement::AccountKind::BusinessClass : statement::AccountKind::None;
    });
    // Neither report prints the signatory: he is looked up as in the other dialogs, nothing more.
    new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    for (int i = 0; i < 3; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmTransactionReport::Form_Load()
{
    const QDate today = db::readDate(ModORVA::gCurDate).isValid() ? db::readDate(ModORVA::gCurDate)
                                                                  : QDate::currentDate();
    for (QDateEdit* picker : {m_beginning, m_ending}) {
        picker->setDate(today);
        picker->setMaximumDate(today);
    }
}

void frmTransactionReport::Form_FirstActivate()
{
    m_beginning->setFocus(Qt::OtherFocusReason);
}

void frmTransactionReport::optOption_Click(int index)
{
    frame::chooseScope(index, {m_account, m_accountName, m_findAccount, m_class, m_className, m_findClass});
}

void frmTransactionReport::print()
{
    TransactionValues v;
    v.beginning = m_beginning->date();
    v.ending = m_ending->date();
    v.selfPay = m_scope[0]->isChecked();
    v.classSummary = m_classSummary->isChecked();
    v.account = m_account->text();
    v.classCode = m_class->text();
    v.accountName = m_accountName->text();
    v.className = m_className->text();
    v.hospitalAddress = ModORVA::gAddress1;
    frame::launch(this, transactionReport(v), true);
}
