/*
 * Turns a picked date into the report of its whole month. OK stores the month's first and last day
 * in a static record, then looks the request up by the uppercased report type and runs it. Cancel
 * empties that record. StartDate and EndDate read it without needing a window.
 */
#include "additionalreports/frmReportMonth.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "common/reportkit.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmReportMonth.h"

using namespace additionalreports;

namespace {

// The month handed back, kept beyond the window's life.
struct HandBack {
    QString start, end;
};
HandBack& handBack()
{
    // A single record serves every instance, so a later window's OK or Cancel replaces what an
    // earlier one left.
    static HandBack kept;
    return kept;
}

}  // namespace

frmReportMonth::frmReportMonth(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmReportMonth)
{
    setUpForm(this, *m_ui, QStringLiteral("frmReportMonth"));
    m_headings << m_ui->label2_0 << m_ui->label2_1;
    dtpReportDate = m_ui->dtpReportDate;
    dtpReportDate->setDate(QDate::currentDate());
    chkCutOff = m_ui->chkCutOff;
    chkPF = m_ui->chkPF;
    cmdOK = m_ui->cmdOptions_0;
    cmdCancel = m_ui->cmdOptions_1;
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] {
        handBack() = {};
        close();
    });
}

frmReportMonth::~frmReportMonth() = default;

void frmReportMonth::Form_Load()
{
    // ReportType has to be set before this runs, or the title and headings come out empty.
    setWindowTitle(m_reportType);
    for (QLabel* heading : m_headings)
        heading->setText(m_reportType);
    dtpReportDate->setDate(QDate::currentDate());
}

QString frmReportMonth::StartDate()
{
    return handBack().start;
}

QString frmReportMonth::EndDate()
{
    return handBack().end;
}

MonthValues frmReportMonth::values() const
{
    MonthValues v;
    v.reportType = m_reportType;
    v.picked = dtpReportDate->date();
    v.cutOff = chkCutOff->isChecked();
    v.excludePF = chkPF->isChecked();
    v.site = SiteValues::current();
    return v;
}

void frmReportMonth::cmdOK_Click()
{
    const auto [first, last] = monthOf(dtpReportDate->date());
    // Stored before the look-up, so the month is handed back even when no request matches and the
    // window stays open. A pick of 15 February 2024 keeps 1 and 29 February.
    handBack() = {dayText(first), dayText(last)};
    const QString type = m_reportType.toUpper();
    if (monthNeedsCollectors(type))
        ModORVA::LoadCollectors();
    const std::optional<report::Request> request = monthTable().request(type, ModORVA::gClientName, values());
    if (!request)
        return;
    reportkit::run(*request, [this] {
        close();
        return true;
    });
}
