/*
 * Collects a period and one of three scopes, and runs the transaction report from them. The
 * account and class widgets are bundled in m_pickers, which the constructor fills and the shared
 * frame functions work on, so the enabling rules for a scope lie there and not in this form. print
 * reads the same bundle and closes the dialog as the report is run.
 */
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

#include "common/reportkit.h"
#include "platform/db/dates.h"
#include "receivables/receivables.h"
#include "common/programdate.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmTransactionReport.h"

using namespace receivables;

frmTransactionReport::frmTransactionReport(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmTransactionReport)
{
    setUpForm(this, *m_ui, QStringLiteral("frmTransactionReport"));
    m_beginning = m_ui->dtpBeginningDate;
    m_ending = m_ui->dtpEndingDate;
    m_scope[0] = m_ui->optOption_0;
    m_scope[1] = m_ui->optOption_1;
    m_scope[2] = m_ui->optOption_2;
    // The order must follow the members of ScopePickers, and the bundle must be filled before
    // scopeFields and the click handlers use it.
    m_pickers = {m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
                 m_ui->txtClass_0,   m_ui->txtClass_1,   m_ui->cmdClass};
    frame::scopeFields(this, m_pickers, m_ui->optOption_2);
    m_classSummary = m_ui->chkClassSum;

    // Neither report prints the signatory: he is looked up as in the other dialogs, nothing more.
    new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    // The index is captured by value, so each button keeps its own scope number after the loop
    // ends.
    for (int i = 0; i < 3; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmTransactionReport::~frmTransactionReport() = default;

void frmTransactionReport::Form_Load()
{
    ui::startAtProgramDate({m_beginning, m_ending});
}

void frmTransactionReport::Form_FirstActivate()
{
    m_beginning->setFocus(Qt::OtherFocusReason);
}

void frmTransactionReport::optOption_Click(int index)
{
    frame::chooseScope(index, m_pickers);
}

void frmTransactionReport::print()
{
    TransactionValues v;
    v.beginning = m_beginning->date();
    v.ending = m_ending->date();
    // Self-pay is the one scope sent as a flag. Both codes and both names go along in any case, as
    // the boxes hold them.
    v.selfPay = m_scope[0]->isChecked();
    v.classSummary = m_classSummary->isChecked();
    v.account = m_pickers.account->text();
    v.classCode = m_pickers.businessClass->text();
    v.accountName = m_pickers.accountName->text();
    v.className = m_pickers.className->text();
    v.hospitalAddress = ModORVA::gAddress1;
    reportkit::runFromDialog(this, transactionReport(v), true);
}
