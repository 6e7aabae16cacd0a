#include "additionalreports/frmReportPeriod.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/dialogparts.h"
#include "common/reportkit.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "statement/companystatementfields.h"

using namespace additionalreports;

namespace {

constexpr int kNormalWidth = 300;
constexpr int kWideWidth = 621;  // the scope part in view (9315 twips)
constexpr int kHeight = 300;

// The report types whose cut-off box the load step shows and ticks; compared as passed.
const QStringList kCutOffTypes{QStringLiteral("Receivable Discharges"), QStringLiteral("Overall Statement of Accounts"),
                               QStringLiteral("Receivable Discharges Summary"),
                               QStringLiteral("Personal Accounts ( 5,000.00 Up)"),
                               QStringLiteral("Medicare Balances Report")};

}  // namespace

frmReportPeriod::frmReportPeriod(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmReportPeriod"));
    m_headings << heading(this, QStringLiteral("OR Data Correction Entry"), kNormalWidth);
    m_headings << findChild<QLabel*>(QStringLiteral("label2_1"));
    label(this, QStringLiteral("Label1_0"), QStringLiteral(" Start Date"), 16, 44, 100);
    dtpStart = datePicker(this, QStringLiteral("dtpPeriod_0"), 130, 44, 150);
    label(this, QStringLiteral("Label1_1"), QStringLiteral(" End Date"), 16, 74, 100);
    dtpEnd = datePicker(this, QStringLiteral("dtpPeriod_1"), 130, 74, 150);
    label(this, QStringLiteral("Label1_2"), QStringLiteral(" Cutt off"), 16, 104, 100)->hide();
    dtpCutOff = datePicker(this, QStringLiteral("dtpPeriod_2"), 130, 104, 150);
    dtpCutOff->hide();
    label(this, QStringLiteral("lblAmount"), QStringLiteral(" Amount"), 16, 134, 100)->hide();
    txtAmount = textBox(this, QStringLiteral("txtAmount"), 130, 134, 150);
    txtAmount->setText(QStringLiteral("5000.00"));
    txtAmount->hide();
    chkCutOff = checkBox(this, QStringLiteral("chkCutOff"), QStringLiteral("W/ Cut-off Date"), 16, 164, 200, false);
    chkBC = checkBox(this, QStringLiteral("chkBC"), QStringLiteral("by Business Class"), 16, 188, 200, false);

    QGroupBox* rentals = frame(this, QStringLiteral("fraRentals"), QStringLiteral("Report Type"), 16, 164, 130, 74,
                               false);
    optDetailed = option(rentals, QStringLiteral("optDetailed"), QStringLiteral("Detailed"), 10, 20, 110);
    optDetailed->setChecked(true);
    option(rentals, QStringLiteral("optSummary"), QStringLiteral("Summary"), 10, 44, 110);
    QGroupBox* footer = frame(this, QStringLiteral("fraFooter"), QStringLiteral("Footer"), 150, 164, 134, 74, false);
    dtpFooter = datePicker(footer, QStringLiteral("dtpFooter"), 8, 28, 118);

    // The scope part, to the right of the normal width.
    QGroupBox* scope = frame(this, QStringLiteral("Frame1"), QString(), 310, 40, 296, 64);
    const std::pair<const char*, Scope> options[] = {{"optAll", Scope::All},
                                                     {"optPersonal", Scope::Personal},
                                                     {"optCompany", Scope::Company},
                                                     {"optBusinessClass", Scope::BusinessClass}};
    const char* captions[] = {"ALL", "PERSONAL", "COMPANY", "BUSINESS CLASS"};
    for (int i = 0; i < 4; ++i) {
        QRadioButton* o = option(scope, QString::fromLatin1(options[i].first), QString::fromLatin1(captions[i]),
                                 8 + (i % 2) * 140, 10 + (i / 2) * 24, 136);
        const Scope s = options[i].second;
        onClick(o, [this, s] { scopeClicked(s); });
    }
    chkWithProf = checkBox(this, QStringLiteral("chkWithProf"), QStringLiteral("With Prof. Fee"), 318, 108, 200);
    m_company = frame(this, QStringLiteral("fraCompany"), QStringLiteral("Select Company"), 310, 134, 296, 60, false);
    QLineEdit* company = textBox(m_company, QStringLiteral("txtAccount_0"), 8, 26, 80);
    QLineEdit* companyName = textBox(m_company, QStringLiteral("txtAccount_1"), 92, 26, 160);
    companyName->setEnabled(false);
    QPushButton* find = button(m_company, QStringLiteral("cmdFind"), QStringLiteral("..."), 258, 26, 30, 24);
    find->setProperty("CausesValidation", false);
    m_class = frame(this, QStringLiteral("fraBC"), QStringLiteral("Select Business Class"), 310, 134, 296, 60, false);
    QLineEdit* bc = textBox(m_class, QStringLiteral("txtAccount_3"), 8, 26, 80);
    QLineEdit* bcName = textBox(m_class, QStringLiteral("txtAccount_2"), 92, 26, 160);
    bcName->setEnabled(false);
    QPushButton* findBC = button(m_class, QStringLiteral("cmdBC"), QStringLiteral("..."), 258, 26, 30, 24);
    findBC->setProperty("CausesValidation", false);
    new statement::AccountField(this, company, companyName, find, [] { return statement::AccountKind::Company; });
    new statement::AccountField(this, bc, bcName, findBC, [] { return statement::AccountKind::BusinessClass; });

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 88, 252);
    cmdCancel = cancelButton(this, QStringLiteral("cmdCancel"), 189, 252);
    // The scope part lies beyond the normal width: the one opener that uses it widens the window.
    setMinimumSize(kNormalWidth, kHeight);
    setMaximumSize(kWideWidth, kHeight);
    resize(kNormalWidth, kHeight);
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

void frmReportPeriod::Form_Load()
{
    for (QLabel* heading : m_headings)
        heading->setText(m_reportType);
    const bool cutOff = kCutOffTypes.contains(m_reportType);
    chkCutOff->setVisible(cutOff);
    chkCutOff->setChecked(cutOff);
}

void frmReportPeriod::scopeClicked(Scope scope)
{
    m_scope = scope;
    m_company->setVisible(scope == Scope::Company);
    m_class->setVisible(scope == Scope::BusinessClass);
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
    v.scope = m_scope;
    v.companyCode = control<QLineEdit>(QStringLiteral("txtAccount"), 0)->text();
    v.classCode = control<QLineEdit>(QStringLiteral("txtAccount"), 3)->text();
    v.amount = txtAmount->text();
    v.site = SiteValues::current();
    return v;
}

void frmReportPeriod::cmdOK_Click()
{
    const PeriodValues v = values();
    const std::optional<PeriodChoice> choice = periodTable().request(m_reportType.toUpper(), ModORVA::gClientName, v);
    if (!choice)
        return;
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
    const bool direct = ui::MsgBox(QStringLiteral("Do you want to directly print the detailed receivable discharges?"),
                                   ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("Verification"))
                        == ui::Yes;
    for (const QDate& day : daysOf(v.start, v.end)) {
        PeriodChoice request = dayRequest(job, v, day);
        if (direct)
            request.show = report::ShowMode::DefaultPrinter;
        reportkit::run(request);
    }
}
