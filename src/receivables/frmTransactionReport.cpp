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
    const ScopeSection scope = scopeSection(
        this, layout, QStringLiteral("Frame2"),
        {QStringLiteral("Self-Pay"), QStringLiteral("Company"), QStringLiteral("Class")}, 1, QStringLiteral("Company"));
    QGridLayout* options = scope.grid;
    std::copy(std::begin(scope.options), std::end(scope.options), m_scope);
    m_pickers = scope.pickers;
    options->addWidget(m_classSummary = check(this, QStringLiteral("chkClassSum"), QStringLiteral("Class Summary")), 3,
                       1, 1, 2);
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 4, 0);
    const Picker signatory = picker(this, options, 4, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));
    applySetup(this, QStringLiteral("frmTransactionReport"));

    // Neither report prints the signatory: he is looked up as in the other dialogs, nothing more.
    new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    for (int i = 0; i < 3; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmTransactionReport::Form_Load()
{
    frame::startAtProgramDate({m_beginning, m_ending});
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
    v.selfPay = m_scope[0]->isChecked();
    v.classSummary = m_classSummary->isChecked();
    v.account = m_pickers.account->text();
    v.classCode = m_pickers.businessClass->text();
    v.accountName = m_pickers.accountName->text();
    v.className = m_pickers.className->text();
    v.hospitalAddress = ModORVA::gAddress1;
    frame::launch(this, transactionReport(v), true);
}
