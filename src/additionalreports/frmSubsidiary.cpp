/*
 * Prints a company's subsidiary ledger for a period. OK first refuses an invalid period, then
 * fetches the company's name and address by its code, picks the unpaid or fully paid layout and
 * runs the report with the period, company and letterhead values. Nothing is kept between runs;
 * each OK reads the controls afresh.
 */
#include "additionalreports/frmSubsidiary.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/reporttables.h"
#include "common/reportkit.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "statement/companystatementfields.h"
#include "ui_frmSubsidiary.h"

using namespace additionalreports;

frmSubsidiary::frmSubsidiary(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmSubsidiary)
{
    // Typed text keeps its letter case and its apostrophes in this window.
    setUpForm(this, *m_ui, QStringLiteral("frmSubsidiary"),
              {.letters = ui::LetterCase::Keep, .apostrophe = ui::Apostrophe::Keep});
    // The pickers open on the dates the form gives them, July 1 and July 31, 2010, until the clerk
    // changes them.
    dtStartDate = m_ui->dtStartDate;
    dtEndDate = m_ui->dtEndDate;
    optUnpaid = m_ui->optOption_0;
    optFullyPaid = m_ui->optOption_1;
    txtCompany = m_ui->txtAccount_0;
    new statement::AccountField(this, txtCompany, m_ui->txtAccount_1, m_ui->cmdFind,
                                [] { return statement::AccountKind::Company; });
    cmdOK = m_ui->optOptions_0;
    cmdCancel = m_ui->optOptions_1;
    onClick(cmdOK, [this] { cmdOK_Click(); });
    // Cancel closes whatever the period holds.
    onClick(cmdCancel, [this] { close(); });
}

frmSubsidiary::~frmSubsidiary() = default;

void frmSubsidiary::Form_Load() { }

void frmSubsidiary::cmdOK_Click()
{
    // Refused before the database is asked, and the window stays open so that the dates can be
    // corrected.
    if (incomePeriodRefused(dtStartDate->date(), dtEndDate->date())) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."));
        return;
    }
    const QString code = txtCompany->text().trimmed();
    db::Recordset account = ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_Orva_GetAccountName"), {code});
    // An unknown code gives an empty recordset. Eof is tested before each field is read, and the
    // ledger still runs, with a blank name and address.
    const QString name = account.Eof() ? QString() : account.Fields(QStringLiteral("Company")).toString();
    const QString address = account.Eof() ? QString() : account.Fields(QStringLiteral("Address")).toString();
    report::Request request;
    // Only the unpaid button is tested, so the fully paid layout is also what runs if neither
    // button is on.
    request.file = optUnpaid->isChecked() ? QStringLiteral("SubsidiaryledgerUnpaid.rpt")
                                          : QStringLiteral("SubsidiaryledgerFullPaid.rpt");
    request.caption = QStringLiteral("SUBSIDIARY LEDGER ");
    // The seven values carry no names, so their order has to agree with the parameters of both
    // layouts.
    request.params = {dayText(dtStartDate->date()),
                      dayText(dtEndDate->date()),
                      code,
                      ModORVA::gCompany,
                      ModORVA::gAddress1,
                      name,
                      address};
    reportkit::run(request);
}
