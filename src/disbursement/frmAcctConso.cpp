/*
 * Gathers three dates and two choices from the window and hands them as ConsolidatedValues to the
 * consolidated report table, whose request is then run. Printing only reads the controls, so
 * nothing carries over from one print to the next.
 */
#include "disbursement/frmAcctConso.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/reportkit.h"
#include "disbursement/disbursement.h"
#include "startup/globals.h"
#include "ui_frmAcctConso.h"

frmAcctConso::frmAcctConso(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmAcctConso)
{
    setUpForm(this, *m_ui, QStringLiteral("frmAcctConso"));
    dtpReportDate[0] = m_ui->dtpReportDate_0;
    dtpReportDate[1] = m_ui->dtpReportDate_1;
    dtpReportDate[2] = m_ui->dtpReportDate_2;
    optDetailed = m_ui->optDetailed;
    optSummary = m_ui->optSummary;
    chkGroupbyTax = m_ui->chkGroupbyTax;
    cmdSave = m_ui->cmdSave;
    cmdCancel = m_ui->cmdCancel;
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

frmAcctConso::~frmAcctConso() = default;

void frmAcctConso::Form_Load()
{
    for (QDateEdit* date : dtpReportDate)
        date->setDate(QDate::currentDate());
    optSummary->setChecked(true);
    chkGroupbyTax->setChecked(false);
}

void frmAcctConso::cmdSave_Click()
{
    disbursement::ConsolidatedValues v;
    // The pickers do not follow the order of the fields: 0 is the period's start, 1 the remittance
    // date, 2 the period's end.
    v.remittance = dtpReportDate[1]->date();
    v.start = dtpReportDate[0]->date();
    v.end = dtpReportDate[2]->date();
    v.byTax = chkGroupbyTax->isChecked();
    v.detailed = optDetailed->isChecked();
    // Without a request from the table nothing is run.
    if (const auto request = disbursement::consolidatedTable().request(QString(), ModORVA::gClientName, v))
        reportkit::run(*request);
}
