/*
 * Gathers a period and its options into one PeriodValues and lets the period table turn them into
 * a request. OK then takes one of three paths: a job run day by day, a report that leaves the
 * window open, or a report that closes it once loaded. The scope buttons decide which account
 * frame shows, and their choice is kept in m_scope because values() does not read the buttons
 * themselves.
 */
#include "additionalreports/frmReportPeriod.h"

#include <QCheckBox>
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
#include "ui_frmReportPeriod.h"

using namespace additionalreports;

namespace {

// The report types whose cut-off box the load step shows and ticks; compared as passed.
const QStringList kCutOffTypes{QStringLiteral("Receivable Discharges"), QStringLiteral("Overall Statement of Accounts"),
                               QStringLiteral("Receivable Discharges Summary"),
                               QStringLiteral("Personal Accounts ( 5,000.00 Up)"),
                               QStringLiteral("Medicare Balances Report")};

}  // namespace

frmReportPeriod::frmReportPeriod(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmReportPeriod)
{
    setUpForm(this, *m_ui, QStringLiteral("frmReportPeriod"));
    m_headings << m_ui->label2_0 << m_ui->label2_1;
    dtpStart = m_ui->dtpPeriod_0;
    dtpEnd = m_ui->dtpPeriod_1;
    dtpCutOff = m_ui->dtpPeriod_2;
    dtpFooter = m_ui->dtpFooter;
    for (QDateEdit* picker : {dtpStart, dtpEnd, dtpCutOff, dtpFooter})
        picker->setDate(QDate::currentDate());
    txtAmount = m_ui->txtAmount;
    chkCutOff = m_ui->chkCutOff;
    chkBC = m_ui->chkBC;
    optDetailed = m_ui->optDetailed;
    const std::pair<QRadioButton*, Scope> options[] = {{m_ui->optAll, Scope::All},
                                                       {m_ui->optPersonal, Scope::Personal},
                                                       {m_ui->optCompany, Scope::Company},
                                                       {m_ui->optBusinessClass, Scope::BusinessClass}};
    // The scope is copied into each handler by an init-capture, so it outlives the loop that names
    // it.
    for (const auto& [o, s] : options)
        onClick(o, [this, s = s] { scopeClicked(s); });
    chkWithProf = m_ui->chkWithProf;
    m_company = m_ui->fraCompany;
    m_class = m_ui->fraBC;
    new statement::AccountField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
                                [] { return statement::AccountKind::Company; });
    // Here the code box is number 3 and its companion is number 2, the reverse of the company
    // pair's 0 and 1. values() relies on this when it reads 0 and 3.
    new statement::AccountField(this, m_ui->txtAccount_3, m_ui->txtAccount_2, m_ui->cmdBC,
                                [] { return statement::AccountKind::BusinessClass; });
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

frmReportPeriod::~frmReportPeriod() = default;

void frmReportPeriod::Form_Load()
{
    for (QLabel* heading : m_headings)
        heading->setText(m_reportType);
    // The match is exact in case, unlike the look-up at OK, which uppercases the type: "RECEIVABLE
    // DISCHARGES" would find its report but not show the box.
    const bool cutOff = kCutOffTypes.contains(m_reportType);
    chkCutOff->setVisible(cutOff);
    // Unticked as well as hidden for the other types, so that values() does not report a cut-off
    // the clerk cannot see.
    chkCutOff->setChecked(cutOff);
}

void frmReportPeriod::scopeClicked(Scope scope)
{
    m_scope = scope;
    m_company->setVisible(scope == Scope::Company);
    m_class->setVisible(scope == Scope::BusinessClass);
    // Both pairs are emptied on each scope click, so a company code typed earlier cannot travel
    // with a business class request, or the reverse.
    for (int i = 0; i < 4; ++i)
        control<QLineEdit>(QStringLiteral("txtAccount"), i)->clear();
}

PeriodValues frmReportPeriod::values() const
{
    PeriodValues v;
    v.reportType = m_reportType;
    v.start = dtpStart->date();
    v.end = dtpEnd->date();
    v.cutoff = dtpCutOff->date();
    v.footer = dtpFooter->date();
    v.cutOff = chkCutOff->isChecked();
    v.withProf = chkWithProf->isChecked();
    v.byBusinessClass = chkBC->isChecked();
    v.detailed = optDetailed->isChecked();
    // Stays Scope::None until one of the four scope buttons is clicked.
    v.scope = m_scope;
    v.companyCode = control<QLineEdit>(QStringLiteral("txtAccount"), 0)->text();
    v.classCode = control<QLineEdit>(QStringLiteral("txtAccount"), 3)->text();
    v.amount = txtAmount->text();
    v.site = SiteValues::current();
    return v;
}

void frmReportPeriod::cmdOK_Click()
{
    // Read once, so the look-up and the daily runs work from the same values even if the boxes
    // change meanwhile.
    const PeriodValues v = values();
    const std::optional<PeriodChoice> choice = periodTable().request(m_reportType.toUpper(), ModORVA::gClientName, v);
    if (!choice)
        return;
    // Tested before the closing flag: a daily job goes its own way and the window stays open after
    // it.
    if (choice->job != PeriodJob::Report) {
        runPerDay(*choice, v);
        return;
    }
    if (!choice->closes) {
        reportkit::run(*choice);
        return;
    }
    // The window goes once the report has loaded, before the viewer opens.
    const PeriodChoice request = *choice;
    reportkit::run(request, [this] {
        close();
        return true;
    });
}

void frmReportPeriod::runPerDay(const PeriodChoice& job, const PeriodValues& v)
{
    // Asked once for the whole period, not for each day. The second button, No, is the default, so
    // a hasty Enter does not send every day to the printer.
    const bool direct = ui::MsgBox(QStringLiteral("Do you want to directly print the detailed receivable discharges?"),
                                   ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("Verification"))
                        == ui::Yes;
    for (const QDate& day : daysOf(v.start, v.end)) {
        // Each day gets a request of its own built from the unchanged job. Only a Yes overrides
        // its show mode; otherwise the mode dayRequest gave it stands.
        PeriodChoice request = dayRequest(job, v, day);
        if (direct)
            request.show = report::ShowMode::DefaultPrinter;
        reportkit::run(request);
    }
}
