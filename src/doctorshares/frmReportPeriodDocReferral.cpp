/*
 * Runs a period's report for whichever report type the window was given. The Summary and Detailed
 * choices decide which of two buttons is visible: Ok prints the summary, and the other prints the
 * detailed form or, for the referral type, posts the period first. Posting goes through
 * PostReferral inside save(), and its result selects between printing the new document, a plain
 * message, and an offer to reprint or view.
 */
#include "doctorshares/frmReportPeriodDocReferral.h"

#include "common/reportkit.h"
#include "doctorshares/doctorshares.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "ui_frmReportPeriodDocReferral.h"

using namespace doctorshares;

frmReportPeriodDocReferral::frmReportPeriodDocReferral(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmReportPeriodDocReferral>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmReportPeriodDocReferral"));
    for (QRadioButton* choice : {m_ui->optSummary, m_ui->optDetailed})
        onClick(choice, [this] { option(); });
    onClick(m_ui->cmdOkTrans, [this] { print(false); });
    onClick(m_ui->cmdPostTrans, [this] {
        // reportKey turns an unknown or empty type into the referral key, so such a type posts
        // here too instead of printing.
        if (reportKey(m_reportType) == QLatin1String(kReferral))
            post();
        else
            print(true);
    });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmReportPeriodDocReferral::~frmReportPeriodDocReferral() = default;

void frmReportPeriodDocReferral::Form_Load()
{
    setWindowTitle(m_reportType);
    m_ui->label2_0->setText(m_reportType);
    m_ui->label2_1->setText(m_reportType);
    m_ui->optSummary->setChecked(true);
    // setChecked raises no click, so the buttons are matched to the choice by hand.
    option();
    m_ui->dtpPeriod_0->setDate(QDate::currentDate());
    m_ui->dtpPeriod_1->setDate(QDate::currentDate());
}

void frmReportPeriodDocReferral::Form_FirstActivate()
{
    m_ui->dtpPeriod_0->setFocus(Qt::OtherFocusReason);
}

void frmReportPeriodDocReferral::option()
{
    const bool detailed = m_ui->optDetailed->isChecked();
    m_ui->cmdOkTrans->setVisible(!detailed);
    m_ui->cmdPostTrans->setVisible(detailed);
}

void frmReportPeriodDocReferral::print(bool detailed)
{
    PeriodValues v;
    v.detailed = detailed;
    v.start = m_ui->dtpPeriod_0->date();
    v.end = m_ui->dtpPeriod_1->date();
    v.address = ModORVA::gAddress1;
    reportkit::run(*periodTable().request(reportKey(m_reportType), ModORVA::gClientName, v));
}

// Nothing is asked before a new document is posted; a range already posted is only shown again.
void frmReportPeriodDocReferral::post()
{
    PeriodValues v;
    v.detailed = true;
    v.start = m_ui->dtpPeriod_0->date();
    v.end = m_ui->dtpPeriod_1->date();
    v.address = ModORVA::gAddress1;
    db::Connection connection = ModORVA::LoginConnection();
    ReferralPosting posting;
    if (!save(connection, [&] { posting = PostReferral(connection, v.start, v.end, ModORVA::CurrentEmployeeCode()); },
              {.hourglass = true}))
        return;
    // Captures v by reference, so the request carries whatever number and form v holds at the
    // call. Both must be set before it is called.
    const auto request = [&] {
        return *periodTable().request(QString::fromLatin1(kReferral), ModORVA::gClientName, v);
    };
    if (posting.posted) {
        v.documentNumber = posting.number;
        v.form = QString();
        // The document is already written at this point, hence runAfterCommit; the reprint and
        // view path below writes no document and uses run.
        reportkit::runAfterCommit(request(), [] {});
        return;
    }
    // Reached only when nothing was posted: the range already had a document but the counter had
    // no row until this call. The message therefore names no number and no report follows.
    if (posting.counterWasMissing) {
        ui::MsgBox(QStringLiteral("This Date Range has been Posted"), ui::OKOnly | ui::Information);
        return;
    }
    const ui::MsgBoxResult answer = ui::MsgBox(QStringLiteral("This Date Range has been Posted by Document Number: ")
                                                   + posting.number
                                                   + QStringLiteral("\nClick YES to REPRINT and NO to VIEW."),
                                               ui::YesNo | ui::Information);
    v.form = answer == ui::Yes ? QStringLiteral("0") : QStringLiteral("1");
    reportkit::run(request());
}
