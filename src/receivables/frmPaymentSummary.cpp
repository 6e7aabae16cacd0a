/*
 * Gathers the choices for a collection report and hands them on to be run. The opener has to set
 * ReportType before Form_Load, which takes the titles from it and, for an overall report, fixes
 * the scope to all accounts and presets a period. After that the radio buttons and check boxes
 * change the widgets, while PresetReportPeriod keeps the kind of period in m_periodCode. print
 * reads the widgets afresh, checks an overall period against that code, and looks up the company
 * for the other reports.
 */
#include "receivables/frmPaymentSummary.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "receivables/periodreports.h"
#include "common/programdate.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmPaymentSummary.h"

using namespace receivables;

frmPaymentSummary::frmPaymentSummary(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmPaymentSummary)
{
    setUpForm(this, *m_ui, QStringLiteral("frmPaymentSummary"));
    m_current = m_ui->chkCurrent;
    m_previous = m_ui->chkPrevious;
    m_withPF = m_ui->chkPF;
    m_scope[0] = m_ui->optOption_0;
    m_scope[1] = m_ui->optOption_1;
    m_account = m_ui->txtAccount_0;
    m_find = m_ui->cmdFind;
    m_periodKinds = m_ui->Frame3;
    const QList<QRadioButton*> periodKind = controls<QRadioButton>(QStringLiteral("optDate"));
    m_beginning = m_ui->dtpBeginningDate;
    m_ending = m_ui->dtpEndingDate;

    new statement::AccountField(this, m_account, m_ui->txtAccount_1, m_find,
                                [] { return statement::AccountKind::Company; });
    new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    // The two confined switches exclude each other; clearing one leaves the other.
    on(m_current, &QCheckBox::toggled, [this](bool ticked) {
        // Clearing the other box fires its own toggled with false, which this test ignores, so the
        // two handlers cannot keep calling each other. Both boxes may be clear at once.
        if (ticked)
            m_previous->setChecked(false);
    });
    on(m_previous, &QCheckBox::toggled, [this](bool ticked) {
        if (ticked)
            m_current->setChecked(false);
    });
    for (int i = 0; i < 2; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    // Buttons count from 0 and period codes from 1: the first button in the list presets "1", the
    // third "3".
    for (int i = 0; i < periodKind.size(); ++i)
        onClick(periodKind[i], [this, i] { PresetReportPeriod(QString::number(i + 1)); });
    ui::onFocusIn(m_scope[1], [this](Qt::FocusReason reason) {
        // Focus that arrives by keyboard opens the code box at once; a mouse press is left to the
        // click handler above.
        if (reason != Qt::MouseFocusReason)
            specificAccount();
    });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmPaymentSummary::~frmPaymentSummary() = default;

void frmPaymentSummary::Form_Load()
{
    ui::startAtProgramDate({m_beginning, m_ending});
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setText(m_reportType);
    const QString type = m_reportType.toUpper();
    if (!isOverallCollection(type))
        return;
    m_withPF->show();
    m_scope[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to empty and lock the
    // code box.
    optOption_Click(0);
    m_scope[1]->setEnabled(false);
    if (type == QLatin1String("OVER ALL COLLECTION BY YEAR")) {
        PresetReportPeriod(QStringLiteral("5"));
    } else if (type == QLatin1String("OVER ALL COLLECTION BY MONTH")) {
        PresetReportPeriod(QStringLiteral("1"));
    } else {
        // The remaining overall reports let the user pick the kind of period, starting from code
        // "2".
        m_periodKinds->show();
        PresetReportPeriod(QStringLiteral("2"));
    }
}

void frmPaymentSummary::optOption_Click(int index)
{
    if (index == 1) {
        specificAccount();
        return;
    }
    // The name box keeps its text; the code "All" sends is empty.
    m_account->clear();
    m_account->setEnabled(false);
    m_find->setEnabled(false);
}

void frmPaymentSummary::specificAccount()
{
    m_account->setEnabled(true);
    m_find->setEnabled(true);
    m_account->setFocus(Qt::OtherFocusReason);
}

void frmPaymentSummary::PresetReportPeriod(const QString& code)
{
    // A code without a preset period leaves both dates as they are, but is still remembered below,
    // because print needs it for the check and for the report.
    if (const auto period = presetPeriod(code, QDate::currentDate(), ui::programDate())) {
        m_beginning->setDate(period->first);
        m_ending->setDate(period->second);
    }
    m_periodCode = code;
}

bool frmPaymentSummary::ValidateReportPeriod(const QString& code)
{
    // The dates can be edited after a preset, so they are judged again here against the remembered
    // code; an empty text means no fault.
    const QString fault = periodFault(code, m_beginning->date(), m_ending->date(), QDate::currentDate());
    if (fault.isEmpty())
        return true;
    ui::MsgBox(fault, ui::OKOnly | ui::Critical, QStringLiteral("Warning!!!"));
    return false;
}

void frmPaymentSummary::print()
{
    CollectionValues v;
    v.reportType = m_reportType;
    v.site = ModORVA::gClientName;
    v.beginning = m_beginning->date();
    v.ending = m_ending->date();
    v.currentlyConfined = m_current->isChecked();
    v.previouslyConfined = m_previous->isChecked();
    v.withPF = m_withPF->isChecked();
    v.allAccounts = m_scope[0]->isChecked();
    v.account = v.allAccounts ? QString() : m_account->text().trimmed();
    v.periodCode = m_periodCode;
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    const bool overall = isOverallCollection(m_reportType);
    // A fault ends the print before any report is built, and the user can correct the dates. The
    // other reports skip this check.
    if (overall && !ValidateReportPeriod(m_periodCode))
        return;
    if (!overall) {
        v.company = accountInCapitals(v.account);
    }
    // Without a request nothing is run. The last argument closes the dialog for an overall report
    // and keeps it open for the others.
    if (const std::optional<report::Request> request = collectionReport(v))
        reportkit::runFromDialog(this, *request, overall);
}
