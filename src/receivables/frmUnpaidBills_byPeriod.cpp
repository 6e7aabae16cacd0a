#include "receivables/frmUnpaidBills_byPeriod.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/components/nirvel_user.h"
#include "receivables/periodreports.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmUnpaidBills_byPeriod::frmUnpaidBills_byPeriod(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Statement of Accounts"));
    accountHint(this, layout);
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    const char* scopes[] = {"All", "Specific", "Business Class"};
    for (int i = 0; i < 3; ++i)
        options->addWidget(m_scope[i] = option(this, ui::indexedName(QStringLiteral("optOption"), i),
                                               QString::fromLatin1(scopes[i]), i == 1),
                           0, i + 1);
    const Picker account = picker(this, options, 1, QString(), QStringLiteral("txtAccount"), QStringLiteral("cmdFind"));
    m_account = account.code;
    m_accountName = account.name;
    m_find = account.find;
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 2, 0);
    const Picker signatory = picker(this, options, 2, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    signatory.code->setMaxLength(30);
    signatory.name->setMaxLength(30);
    options->addWidget(m_consolidate = check(this, QStringLiteral("chkConsolidate"),
                                             QStringLiteral("Group In Patient and Out Patient together")),
                       3, 1, 1, 3);
    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QStringLiteral("Cut Off Date"));
    dates->addWidget(label(this, QStringLiteral("Label3_0"), QStringLiteral("Beginning Date: ")), 0, 0);
    dates->addWidget(m_beginning = datePicker(this, QStringLiteral("dtpBeginningDate")), 0, 1);
    dates->addWidget(label(this, QStringLiteral("Label3_1"), QStringLiteral("Ending Date: ")), 0, 2);
    dates->addWidget(m_ending = datePicker(this, QStringLiteral("dtpEndingDate")), 0, 3);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));
    applySetup(this, QStringLiteral("frmUnpaidBills_byPeriod"));

    new statement::AccountField(this, m_account, m_accountName, m_find, [this] {
        return m_scope[2]->isChecked()   ? statement::AccountKind::BusinessClass
               : m_scope[1]->isChecked() ? statement::AccountKind::Company
                                         : statement::AccountKind::None;
    });
    // The signatory is looked up as in the other dialogs; the reports name the collection head.
    new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    for (int i = 0; i < 3; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    frame::onFocusIn(m_scope[1], [this](Qt::FocusReason reason) {
        if (reason != Qt::MouseFocusReason)
            optOption_Click(1);
    });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmUnpaidBills_byPeriod::Form_Load()
{
    frame::startAtProgramDate({m_beginning, m_ending});
}

void frmUnpaidBills_byPeriod::optOption_Click(int index)
{
    const bool code = index != 0;
    m_account->setEnabled(code);
    m_find->setEnabled(code);
    if (code) {
        // Between a company and a class the boxes keep what they hold.
        m_account->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_account->clear();
    m_accountName->clear();
}

void frmUnpaidBills_byPeriod::print()
{
    UnpaidPeriodValues v;
    v.site = ModORVA::gClientName;
    v.beginning = m_beginning->date();
    v.ending = m_ending->date();
    v.scope = m_scope[0]->isChecked()   ? UnpaidScope::All
              : m_scope[2]->isChecked() ? UnpaidScope::BusinessClass
                                        : UnpaidScope::Specific;
    v.grouped = m_consolidate->isChecked();
    v.code = m_account->text();
    v.hospitalAddress = ModORVA::gAddress1;
    if (v.scope != UnpaidScope::All) {
        ModORVA::LoadHeadInfo();
        v.accountName = accountInCapitals(v.code.trimmed()).name;
        v.userName = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename().toUpper() : QString();
        v.collectionHead = ModORVA::gCollectionHead;
    }
    frame::launch(this, unpaidPeriodReport(v), false);
}
