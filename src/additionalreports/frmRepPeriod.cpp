/*
 * Asks for a period, and where needed a company or business class, and prints the income report
 * chosen beforehand. The choice comes through the global gRepPeriodReportType, which the hub sets
 * before it opens the window. OK collects the input with values(), refuses an invalid period, and
 * lets incomeTable() pick the report for that selector and client.
 */
#include "additionalreports/frmRepPeriod.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/reportkit.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "statement/companystatementfields.h"
#include "ui_frmRepPeriod.h"

using namespace additionalreports;

frmRepPeriod::frmRepPeriod(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmRepPeriod)
{
    setUpForm(this, *m_ui, QStringLiteral("frmRepPeriod"));
    dtpStart = m_ui->dtpPeriod_0;
    dtpEnd = m_ui->dtpPeriod_1;
    for (QDateEdit* picker : {dtpStart, dtpEnd})
        picker->setDate(QDate::currentDate());
    optAll = m_ui->optAll_0;
    optCompany = m_ui->optOption_1;
    optBusinessClass = m_ui->optOption_2;
    m_codeFrame = m_ui->fraBC;
    txtCode = m_ui->txtAccount_3;
    // The account kind is passed as a function, so a lookup follows the option checked at that
    // moment. Under "ALL" it is None.
    new statement::AccountField(this, txtCode, m_ui->txtAccount_2, m_ui->cmdBC, [this] {
        return optCompany->isChecked()         ? statement::AccountKind::Company
               : optBusinessClass->isChecked() ? statement::AccountKind::BusinessClass
                                               : statement::AccountKind::None;
    });
    // The three scope choices are one group although "ALL" sits in a frame of its own.
    for (QRadioButton* o : {optAll, optCompany, optBusinessClass}) {
        onClick(o, [this, o] {
            for (QRadioButton* other : {optAll, optCompany, optBusinessClass})
                other->setChecked(other == o);
            // Hiding the frame does not clear the code in it, so values() has to drop the code
            // itself under "ALL".
            m_codeFrame->setVisible(o != optAll);
        });
    }
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

frmRepPeriod::~frmRepPeriod() = default;

// Resets the dates alone; the scope option and the code are left as they stand.
void frmRepPeriod::Form_Load()
{
    dtpStart->setDate(QDate::currentDate());
    dtpEnd->setDate(QDate::currentDate());
}

IncomeValues frmRepPeriod::values() const
{
    IncomeValues v;
    v.selector = ModORVA::gRepPeriodReportType;
    v.start = dtpStart->date();
    v.end = dtpEnd->date();
    // "ALL" is every company: a code typed under an earlier choice is not sent.
    v.code = optAll->isChecked() ? QString() : txtCode->text();
    v.site = SiteValues::current();
    return v;
}

void frmRepPeriod::cmdOK_Click()
{
    const IncomeValues v = values();
    // Checked before the table is asked, so no report is built for a refused period and the dialog
    // stays open for a correction.
    if (incomePeriodRefused(v.start, v.end)) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."));
        return;
    }
    // With no report for this selector and client, OK does nothing and the dialog stays open.
    const std::optional<report::Request> request = incomeTable().request(v.selector, ModORVA::gClientName, v);
    if (!request)
        return;
    // Closing is handed to run() as a callback, so it is not done here when run() returns.
    reportkit::run(*request, [this] {
        close();
        return true;
    });
}
