#include "additionalreports/frmSubsidiary.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/dialogparts.h"
#include "additionalreports/reporttables.h"
#include "common/reportkit.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "statement/companystatementfields.h"

using namespace additionalreports;

frmSubsidiary::frmSubsidiary(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmSubsidiary"),
               {.letters = ui::LetterCase::Keep, .apostrophe = ui::Apostrophe::Keep});
    setWindowTitle(QStringLiteral("Subsidiary Ledger"));
    label(this, QStringLiteral("lblSTitle"), QStringLiteral("Subsidiary Ledger"), 16, 8, 300)
        ->setAlignment(Qt::AlignCenter);
    label(this, QStringLiteral("lblFrom"), QStringLiteral("From"), 16, 40, 60);
    dtStartDate = datePicker(this, QStringLiteral("dtStartDate"), 80, 40, 130);
    label(this, QStringLiteral("lblTo"), QStringLiteral("To"), 16, 70, 60);
    dtEndDate = datePicker(this, QStringLiteral("dtEndDate"), 80, 70, 130);
    optUnpaid = option(this, QStringLiteral("optOption_0"), QStringLiteral("Unpaid"), 220, 40, 100);
    optFullyPaid = option(this, QStringLiteral("optOption_1"), QStringLiteral("Fully Paid"), 220, 70, 100);
    optUnpaid->setChecked(true);
    label(this, QStringLiteral("lblCompany"), QStringLiteral("Enter Company"), 16, 104, 100);
    txtCompany = textBox(this, QStringLiteral("txtAccount_0"), 16, 128, 80);
    QLineEdit* name = textBox(this, QStringLiteral("txtAccount_1"), 100, 128, 180);
    name->setReadOnly(true);
    QPushButton* find = button(this, QStringLiteral("cmdFind"), QStringLiteral("..."), 286, 128, 30, 24);
    find->setProperty("CausesValidation", false);
    new statement::AccountField(this, txtCompany, name, find, [] { return statement::AccountKind::Company; });
    label(this, QStringLiteral("Label3"),
          QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), 16, 160, 440);
    cmdOK = button(this, QStringLiteral("optOptions_0"), QStringLiteral("&OK       "), 120, 192);
    cmdCancel = cancelButton(this, QStringLiteral("optOptions_1"), 221, 192);
    setFixedSize(472, 236);
    onClick(cmdOK, [this] { cmdOK_Click(); });
    // Cancel closes whatever the period holds.
    onClick(cmdCancel, [this] { close(); });
}

void frmSubsidiary::Form_Load()
{
    dtStartDate->setDate(QDate::currentDate().addDays(1 - QDate::currentDate().day()));
    dtEndDate->setDate(QDate::currentDate());
}

void frmSubsidiary::cmdOK_Click()
{
    if (incomePeriodRefused(dtStartDate->date(), dtEndDate->date())) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."));
        return;
    }
    const QString code = txtCompany->text().trimmed();
    db::Recordset account = ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_Orva_GetAccountName"), {code});
    const QString name = account.Eof() ? QString() : account.Fields(QStringLiteral("Company")).toString();
    const QString address = account.Eof() ? QString() : account.Fields(QStringLiteral("Address")).toString();
    report::Request request;
    request.file = optUnpaid->isChecked() ? QStringLiteral("SubsidiaryledgerUnpaid.rpt")
                                          : QStringLiteral("SubsidiaryledgerFullPaid.rpt");
    request.caption = QStringLiteral("SUBSIDIARY LEDGER ");
    request.params = {dayText(dtStartDate->date()),
                      dayText(dtEndDate->date()),
                      code,
                      ModORVA::gCompany,
                      ModORVA::gAddress1,
                      name,
                      address};
    reportkit::run(request);
}
