#include "additionalreports/frmReportMonth.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "additionalreports/dialogparts.h"
#include "common/reportkit.h"
#include "startup/globals.h"
#include "startup/modorva.h"

using namespace additionalreports;

namespace {

// The month handed back, kept beyond the window's life.
struct HandBack {
    QString start, end;
};
HandBack& handBack()
{
    static HandBack kept;
    return kept;
}

}  // namespace

frmReportMonth::frmReportMonth(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmReportMonth"));
    m_headings << heading(this, QString(), 320) << findChild<QLabel*>(QStringLiteral("label2_1"));
    label(this, QStringLiteral("Label1"), QStringLiteral("Report Month"), 16, 48, 110);
    dtpReportDate = datePicker(this, QStringLiteral("dtpReportDate"), 140, 48, 160, QStringLiteral("MM/yyyy"));
    chkCutOff = checkBox(this, QStringLiteral("chkCutOff"), QStringLiteral("with Cut-off"), 140, 80, 160, false);
    chkPF = checkBox(this, QStringLiteral("chkPF"), QStringLiteral("Exclude PF"), 140, 104, 160, false);
    cmdOK = button(this, QStringLiteral("cmdOptions_0"), QStringLiteral("&OK"), 104, 140);
    cmdCancel = cancelButton(this, QStringLiteral("cmdOptions_1"), 205, 140);
    setFixedSize(320, 184);
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] {
        handBack() = {};
        close();
    });
}

void frmReportMonth::Form_Load()
{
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
