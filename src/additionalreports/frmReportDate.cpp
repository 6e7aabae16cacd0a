/*
 * Asks for a single day and then either prints the report named by the report type or charges the
 * doctors' rentals for that day. Form_Load() shows the type as title and heading, so it must be
 * set before loading. OK compares the type in upper case: the rental type goes to assessRentals(),
 * which confirms before it writes, and the others are looked up in dayTable().
 */
#include "additionalreports/frmReportDate.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "additionalreports/rentalassessment.h"
#include "common/programdate.h"
#include "common/reportkit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmReportDate.h"

using namespace additionalreports;

frmReportDate::frmReportDate(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmReportDate)
{
    setUpForm(this, *m_ui, QStringLiteral("frmReportDate"));
    m_headings << m_ui->label2_0 << m_ui->label2_1;
    dtpReportDate = m_ui->dtpReportDate;
    dtpReportDate->setDate(QDate::currentDate());
    cmdOK = m_ui->cmdOptions_0;
    cmdCancel = m_ui->cmdOptions_1;
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

frmReportDate::~frmReportDate() = default;

void frmReportDate::Form_Load()
{
    setWindowTitle(m_reportType);
    for (QLabel* heading : m_headings)
        heading->setText(m_reportType);
    // The server's date of the start-up, not the workstation's.
    dtpReportDate->setDate(ui::programDate());
}

void frmReportDate::cmdOK_Click()
{
    // The upper-case copy is for comparing and looking up, so the names it is matched against must
    // be in capitals too. The report values below keep the original spelling.
    const QString type = m_reportType.toUpper();
    if (type == QLatin1String(kAssessRentals)) {
        assessRentals();
        return;
    }
    // Some types need the collectors loaded, and this has to happen before the report is requested
    // and run.
    if (dayNeedsCollectors(type))
        ModORVA::LoadCollectors();
    DayValues v;
    v.reportType = m_reportType;
    v.date = dtpReportDate->date();
    v.site = SiteValues::current();
    const std::optional<report::Request> request = dayTable().request(type, ModORVA::gClientName, v);
    // A type without a report for this client leaves the dialog open and prints nothing.
    if (!request)
        return;
    reportkit::run(*request, [this] {
        close();
        return true;
    });
}

void frmReportDate::assessRentals()
{
    db::Connection connection = ModORVA::LoginConnection();
    // Read once, so the check for an earlier assessment and the charging use the same day.
    const QDate day = dtpReportDate->date();
    std::optional<EarlierAssessment> earlier;
    {
        // The block ends the hourglass before the question appears; the charging below is enclosed
        // for the same reason.
        ui::HourGlass hourglass;
        earlier = earlierAssessment(connection, day);
    }
    // An earlier assessment does not block a new one. It changes the question into a warning that
    // names the user and both dates, and Yes continues in either case.
    const QString question = earlier ? QStringLiteral("An assessment has been posted by user: ") + earlier->userId
                                           + QStringLiteral(" last ") + earlier->assessDate
                                           + QStringLiteral(" with report date ") + earlier->reportDate
                                           + QStringLiteral(". Do you still want to continue? ")
                                     : QStringLiteral("Are you sure you want to batch assess Doctor Rentals?");
    if (ui::MsgBox(question, ui::YesNo, earlier ? QStringLiteral("WARNING") : QStringLiteral("IMPORTANT")) != ui::Yes)
        return;
    bool charged = false;
    {
        ui::HourGlass hourglass;
        charged = runRentalCharging(connection, day, ModORVA::CurrentEmployeeCode());
    }
    // On failure the dialog stays open with its date, so the run can be tried again; it closes
    // only after success.
    if (!charged) {
        ui::MsgBox(QStringLiteral("There was a problem while saving the data... "), ui::OKCancel | ui::Information);
        return;
    }
    ui::MsgBox(QStringLiteral("Assessment successfully executed... "), ui::OKCancel | ui::Information);
    close();
}
