/*
 * Fills, checks and posts a company's balance with its five aging buckets. generate() reads the
 * amounts from the server into the boxes, where they can still be edited; nothing is stored until
 * post(). post() works from the text in the boxes, requires the total to equal the sum of the
 * buckets, asks before replacing an earlier record, and saves. ClearAll() gives the empty state
 * both on loading and after a successful post.
 */
#include "additionalreports/frmQO.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "additionalreports/reporttables.h"
#include "platform/db/currency.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmQO.h"

using namespace additionalreports;

namespace {

// Entry i fills buckets[i], so this order must match the list built in the constructor: "Age30Day"
// goes to the 31 to 60 box and "Age120Day" to the one over 120.
const char* const kBucketFields[] = {"AgeCurrent", "Age30Day", "Age60Day", "Age90Day", "Age120Day"};

db::Currency amountIn(const QLineEdit* box)
{
    // Text that cannot be read as an amount, such as an empty box, counts as zero and does not
    // stop the posting.
    return db::Currency::parse(box->text().trimmed()).value_or(db::Currency());
}

}  // namespace

frmQO::frmQO(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmQO)
{
    // The window handles no keys of its own: no Escape, no capitals, no apostrophe refused.
    setUpForm(this, *m_ui, QStringLiteral("frmQO"),
              {.escapeCloses = false, .letters = ui::LetterCase::Keep, .apostrophe = ui::Apostrophe::Keep});
    dtpReportDate = m_ui->dtpPeriod_1;
    dtpSendDate = m_ui->dtpPeriod_2;
    for (QDateEdit* picker : {dtpReportDate, dtpSendDate})
        picker->setDate(QDate::currentDate());
    txtCompany = m_ui->txtAccount_0;
    txtCompanyName = m_ui->txtAccount_1;
    new statement::AccountField(this, txtCompany, txtCompanyName, m_ui->cmdFind,
                                [] { return statement::AccountKind::Company; });
    txtAmount = m_ui->txtAmount;
    cmdGenerate = m_ui->cmdGenerate;
    // The order is relied on twice: generate() pairs it with kBucketFields, and post() sends the
    // amounts in this sequence.
    buckets = {m_ui->txtCurrent, m_ui->txt31To60, m_ui->txt61To90, m_ui->txt91To120, m_ui->txtOver120};
    cmdPost = m_ui->cmdPost;
    onClick(cmdGenerate, [this] { generate(); });
    onClick(cmdPost, [this] { post(); });
}

frmQO::~frmQO() = default;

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
    // Zeroed before the company check and the query, so that leaving early, or finding no row,
    // does not leave another company's figures on display.
    txtAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit* box : std::as_const(buckets))
        box->setText(QStringLiteral("0.00"));
    if (txtCompany->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select company account first."), ui::Critical, QStringLiteral("IMPORTANT"));
        return;
    }
    ui::HourGlass hourglass;
    // The appended time moves the cut-off to the end of the report day; the bare date would stand
    // for its beginning.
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
    // A total left at zero is filled in from the buckets: with 100.00 and 50.00 entered it becomes
    // 150.00 and passes the next check. A total of 140.00 typed by hand is kept, and refused
    // there.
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
    // The question is asked only if a record exists for this date and company. Any answer but Yes
    // ends here, before anything is written, with the entries still in the boxes.
    if (!posted.Eof()
        && ui::MsgBox(QStringLiteral("Do you want to delete existing record posted last ")
                          + posted.Fields(QStringLiteral("TransDate")).toString() + QStringLiteral(" by ")
                          + posted.Fields(QStringLiteral("UserName")).toString() + QStringLiteral("?"),
                      ui::YesNo, QStringLiteral("IMPORTANT"))
               != ui::Yes)
        return;
    // Parameters go by position: report date, company, send date, total and employee code, then
    // the five buckets, ten values in all.
    db::Params values{reportDate, company, dayText(dtpSendDate->date()), amountIn(txtAmount).toString(),
                      ModORVA::CurrentEmployeeCode()};
    for (const QLineEdit* box : std::as_const(buckets))
        values << amountIn(box).toString();
    // A failed save returns before ClearAll(), so the typed amounts remain for another try.
    if (!save(connection, [&] { connection.Call(QStringLiteral("Billing..ORVA_SavePostedSummaryLog"), values); }))
        return;
    ui::MsgBox(QStringLiteral("Entry Successfully Posted."), ui::Information, QStringLiteral("MESSAGE"));
    ClearAll();
}
