#include "disbursement/frmAcctConso.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "disbursement/disbursement.h"
#include "startup/globals.h"

namespace {

QDateEdit* picker(QWidget* parent, int index)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(QStringLiteral("dtpReportDate_%1").arg(index));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return date;
}

}  // namespace

frmAcctConso::frmAcctConso(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAcctConso"));
    setWindowTitle(QStringLiteral("Disbursement - Accounting Report (Consolidated)"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < 3; ++i)
        dtpReportDate[i] = picker(this, i);
    auto* remittance = new QHBoxLayout;
    remittance->addWidget(new QLabel(QStringLiteral("Remittance Date"), this));
    remittance->addWidget(dtpReportDate[1]);
    remittance->addStretch();
    layout->addLayout(remittance);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Report Date:"), this));
    period->addWidget(dtpReportDate[0]);
    period->addWidget(new QLabel(QStringLiteral("to"), this));
    period->addWidget(dtpReportDate[2]);
    layout->addLayout(period);
    auto* fraReportType = new QGroupBox(QStringLiteral("Report Type"), this);
    fraReportType->setObjectName(QStringLiteral("fraReportType"));
    auto* types = new QHBoxLayout(fraReportType);
    optDetailed = new QRadioButton(QStringLiteral("Detailed"), fraReportType);
    optDetailed->setObjectName(QStringLiteral("optDetailed"));
    optSummary = new QRadioButton(QStringLiteral("Summary"), fraReportType);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    types->addWidget(optDetailed);
    types->addWidget(optSummary);
    layout->addWidget(fraReportType);
    chkGroupbyTax = new QCheckBox(QStringLiteral("Group by WTax"), this);
    chkGroupbyTax->setObjectName(QStringLiteral("chkGroupbyTax"));
    layout->addWidget(chkGroupbyTax);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&OK    "), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setFlat(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFlat(true);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    applySetup(this, QStringLiteral("frmAcctConso"));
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
    v.remittance = dtpReportDate[1]->date();
    v.start = dtpReportDate[0]->date();
    v.end = dtpReportDate[2]->date();
    v.byTax = chkGroupbyTax->isChecked();
    v.detailed = optDetailed->isChecked();
    if (const auto request = disbursement::consolidatedTable().request(QString(), ModORVA::gClientName, v))
        reportkit::run(*request);
}
