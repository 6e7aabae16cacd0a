/*
 * Collects a cut-off period and a scope, and runs the unpaid bills report from them. One code box
 * serves companies and business classes alike, so the scope buttons decide how its content is
 * looked up and how print labels it. optOption_Click keeps the box in step with the scope, and
 * print adds the names and the collection head when a code is involved.
 */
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

#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/ui/controls.h"
#include "receivables/periodreports.h"
#include "common/programdate.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmUnpaidBills_byPeriod.h"

using namespace receivables;

frmUnpaidBills_byPeriod::frmUnpaidBills_byPeriod(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmUnpaidBills_byPeriod)
{
    setUpForm(this, *m_ui, QStringLiteral("frmUnpaidBills_byPeriod"));
    m_scope[0] = m_ui->optOption_0;
    m_scope[1] = m_ui->optOption_1;
    m_scope[2] = m_ui->optOption_2;
    m_account = m_ui->txtAccount_0;
    m_accountName = m_ui->txtAccount_1;
    m_find = m_ui->cmdFind;
    m_consolidate = m_ui->chkConsolidate;
    m_beginning = m_ui->dtpBeginningDate;
    m_ending = m_ui->dtpEndingDate;

    // The kind is worked out from the buttons whenever the field asks, so the same code is taken
    // as a company under button 1 and as a class under button 2, with no need to rebuild the
    // field.
    new statement::AccountField(this, m_account, m_accountName, m_find, [this] {
        return m_scope[2]->isChecked()   ? statement::AccountKind::BusinessClass
               : m_scope[1]->isChecked() ? statement::AccountKind::Company
                                         : statement::AccountKind::None;
    });
    // The signatory is looked up as in the other dialogs; the reports name the collection head.
    new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    for (int i = 0; i < 3; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    // Keyboard focus on the company button acts like a click; a mouse press is left to the click
    // handler, so the step is not done twice.
    ui::onFocusIn(m_scope[1], [this](Qt::FocusReason reason) {
        if (reason != Qt::MouseFocusReason)
            optOption_Click(1);
    });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmUnpaidBills_byPeriod::~frmUnpaidBills_byPeriod() = default;

void frmUnpaidBills_byPeriod::Form_Load()
{
    ui::startAtProgramDate({m_beginning, m_ending});
}

void frmUnpaidBills_byPeriod::optOption_Click(int index)
{
    // Scope 0 needs no code; 1 and 2 do.
    const bool code = index != 0;
    m_account->setEnabled(code);
    m_find->setEnabled(code);
    if (code) {
        // Between a company and a class the boxes keep what they hold.
        m_account->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Name and code are emptied together, so a return to a company or class starts with blank
    // boxes.
    m_account->clear();
    m_accountName->clear();
}

void frmUnpaidBills_byPeriod::print()
{
    UnpaidPeriodValues v;
    v.site = ModORVA::gClientName;
    v.beginning = m_beginning->date();
    v.ending = m_ending->date();
    // Specific is the fallback when neither of the other two buttons is ticked.
    v.scope = m_scope[0]->isChecked()   ? UnpaidScope::All
              : m_scope[2]->isChecked() ? UnpaidScope::BusinessClass
                                        : UnpaidScope::Specific;
    v.grouped = m_consolidate->isChecked();
    v.code = m_account->text();
    v.hospitalAddress = ModORVA::gAddress1;
    if (v.scope != UnpaidScope::All) {
        // Must come before gCollectionHead is read below. The summary over all payers skips this
        // whole block and leaves these names empty.
        ModORVA::LoadHeadInfo();
        // The name is looked up again from the trimmed code, not taken from the name box; v.code
        // itself keeps the text as typed.
        v.accountName = accountInCapitals(v.code.trimmed()).name;
        v.userName = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename().toUpper() : QString();
        v.collectionHead = ModORVA::gCollectionHead;
    }
    // The false keeps the dialog open, with its choices, for the next print.
    reportkit::runFromDialog(this, unpaidPeriodReport(v), false);
}
