#include "additionalreports/frmQO.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "additionalreports/dialogparts.h"
#include "additionalreports/reporttables.h"
#include "platform/db/currency.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace additionalreports;

namespace {

const char* const kBucketFields[] = {"AgeCurrent", "Age30Day", "Age60Day", "Age90Day", "Age120Day"};

db::Currency amountIn(const QLineEdit* box)
{
    return db::Currency::parse(box->text().trimmed()).value_or(db::Currency());
}

}  // namespace

frmQO::frmQO(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmQO"), {.escapeCloses = false, .letters = ui::LetterCase::Keep});
    setWindowTitle(QStringLiteral("Quality Objective Report"));
    QGroupBox* details = frame(this, QStringLiteral("fraDetails"), QStringLiteral("Details"), 10, 8, 380, 320);
    label(details, QStringLiteral("lblReportDate"), QStringLiteral("Report Date"), 12, 24, 100);
    dtpReportDate = datePicker(details, QStringLiteral("dtpPeriod_1"), 120, 24, 130);
    label(details, QStringLiteral("lblCompany"), QStringLiteral("Company"), 12, 54, 100);
    txtCompany = textBox(details, QStringLiteral("txtAccount_0"), 120, 54, 80);
    QPushButton* find = button(details, QStringLiteral("cmdFind"), QStringLiteral("..."), 204, 54, 30, 24);
    find->setProperty("CausesValidation", false);
    txtCompanyName = textBox(details, QStringLiteral("txtAccount_1"), 12, 84, 356);
    txtCompanyName->setReadOnly(true);
    new statement::AccountField(this, txtCompany, txtCompanyName, find, [] { return statement::AccountKind::Company; });
    label(details, QStringLiteral("lblTotal"), QStringLiteral("Total Amount"), 12, 114, 100);
    txtAmount = textBox(details, QStringLiteral("txtAmount"), 120, 114, 120);
    cmdGenerate = button(details, QStringLiteral("cmdGenerate"), QStringLiteral("Generate Balance"), 248, 112, 120);
    const char* names[] = {"txtCurrent", "txt31To60", "txt61To90", "txt91To120", "txtOver120"};
    const char* captions[] = {"Current", "31 - 60 Days", "61 - 90 Days", "91 - 120 Days", "Over 120 Days"};
    for (int i = 0; i < 5; ++i) {
        label(details, QStringLiteral("lbl%1").arg(QLatin1String(names[i])), QString::fromLatin1(captions[i]), 12,
              144 + i * 28, 100);
        buckets << textBox(details, QString::fromLatin1(names[i]), 120, 144 + i * 28, 120);
    }
    label(details, QStringLiteral("lblSendDate"), QStringLiteral("Send Date"), 12, 286, 100);
    dtpSendDate = datePicker(details, QStringLiteral("dtpPeriod_2"), 120, 286, 130);
    cmdPost = button(this, QStringLiteral("cmdPost"), QStringLiteral("&POST"), 295, 336);
    setFixedSize(400, 376);
    onClick(cmdGenerate, [this] { generate(); });
    onClick(cmdPost, [this] { post(); });
}

void frmQO::ClearAll()
{
    dtpReportDate->setDate(QDate::currentDate());
    dtpSendDate->setDate(QDate::currentDate());
    txtCompany->clear();
    txtCompanyName->clear();
    txtAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit* box : std::as_const(buckets))
        box->setText(QStringLiteral("0.00"));
}

void frmQO::generate()
{
    txtAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit* box : std::as_const(buckets))
        box->setText(QStringLiteral("0.00"));
    if (txtCompany->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select company account first."), ui::Critical, QStringLiteral("IMPORTANT"));
        return;
    }
    ui::HourGlass hourglass;
    db::Recordset rows = ModORVA::LoginConnection().Call(
        QStringLiteral("Billing..ORVA_GetCompanyBalanceSOA"),
        {dayText(dtpReportDate->date()) + QStringLiteral(" 23:59:59.99"), txtCompany->text()});
    if (rows.Eof())
        return;
    auto shown = [&](const char* field) {
        return db::Currency::parse(rows.Fields(QString::fromLatin1(field)).toString())
            .value_or(db::Currency())
            .toDisplay();
    };
    txtAmount->setText(shown("balance"));
    for (int i = 0; i < 5; ++i)
        buckets[i]->setText(shown(kBucketFields[i]));
}

void frmQO::post()
{
    // A summary belongs to a company: one posted without would stand for no account at all.
    const QString company = txtCompany->text().trimmed();
    if (company.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select company account first."), ui::Critical, QStringLiteral("IMPORTANT"));
        txtCompany->setFocus();
        return;
    }
    db::Currency sum;
    for (const QLineEdit* box : std::as_const(buckets))
        sum = sum + amountIn(box);
    if (amountIn(txtAmount).isZero())
        txtAmount->setText(sum.toString());
    if (amountIn(txtAmount) != sum) {
        ui::MsgBox(QStringLiteral("Please check the Total Amount Entered. Total Amount is not equal with the Total "
                                  "Amount entered in the breakdown."),
                   ui::Information, QStringLiteral("IMPORTANT"));
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    const QString reportDate = dayText(dtpReportDate->date());
    db::Recordset posted = connection.Call(QStringLiteral("Billing..ORVA_LoadPostedSummaryLog"), {reportDate, company});
    if (!posted.Eof()
        && ui::MsgBox(QStringLiteral("Do you want to delete existing record posted last ")
                          + posted.Fields(QStringLiteral("TransDate")).toString() + QStringLiteral(" by ")
                          + posted.Fields(QStringLiteral("UserName")).toString() + QStringLiteral("?"),
                      ui::YesNo, QStringLiteral("IMPORTANT"))
               != ui::Yes)
        return;
    db::Params values{reportDate, company, dayText(dtpSendDate->date()), amountIn(txtAmount).toString(),
                      ModORVA::CurrentEmployeeCode()};
    for (const QLineEdit* box : std::as_const(buckets))
        values << amountIn(box).toString();
    if (!save(connection, [&] { connection.Call(QStringLiteral("Billing..ORVA_SavePostedSummaryLog"), values); }))
        return;
    ui::MsgBox(QStringLiteral("Entry Successfully Posted."), ui::Information, QStringLiteral("MESSAGE"));
    ClearAll();
}
