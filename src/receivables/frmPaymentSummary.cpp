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

#include "platform/ui/dialogs.h"
#include "receivables/periodreports.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmPaymentSummary::frmPaymentSummary(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Payment Summary Report"));
    accountHint(this, layout);
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    options->addWidget(m_current = check(this, QStringLiteral("chkCurrent"), QStringLiteral("Currently Confined")), 0,
                       1);
    options->addWidget(m_previous = check(this, QStringLiteral("chkPrevious"), QStringLiteral("Previously Confined")),
                       0, 2, 1, 2);
    options->addWidget(m_withPF = check(this, QStringLiteral("chkPF"), QStringLiteral("With Professional Fee")), 1, 1,
                       1, 3);
    m_withPF->hide();
    options->addWidget(m_scope[0] = option(this, QStringLiteral("optOption_0"), QStringLiteral("All")), 2, 1);
    options->addWidget(m_scope[1] = option(this, QStringLiteral("optOption_1"), QStringLiteral("Specific"), true), 2,
                       2);
    const Picker account = picker(this, options, 3, QString(), QStringLiteral("txtAccount"), QStringLiteral("cmdFind"));
    m_account = account.code;
    m_find = account.find;
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 4, 0);
    const Picker signatory = picker(this, options, 4, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    signatory.code->setMaxLength(30);
    signatory.name->setMaxLength(30);
    QGridLayout* kinds = section(this, layout, QStringLiteral("Frame3"), QStringLiteral("Report Date"));
    m_periodKinds = qobject_cast<QGroupBox*>(kinds->parentWidget());
    const char* names[] = {"Yearly", "Monthly", "Weekly", "Daily"};
    QRadioButton* periodKind[4];
    for (int i = 0; i < 4; ++i)
        kinds->addWidget(periodKind[i] = option(m_periodKinds, ui::indexedName(QStringLiteral("optDate"), i),
                                                QString::fromLatin1(names[i]), i == 1),
                         0, i);
    m_periodKinds->hide();
    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QStringLiteral("Cut Off Date"));
    dates->addWidget(label(this, QStringLiteral("Label3_0"), QStringLiteral("Beginning Date: ")), 0, 0);
    dates->addWidget(m_beginning = datePicker(this, QStringLiteral("dtpBeginningDate")), 0, 1);
    dates->addWidget(label(this, QStringLiteral("Label3_1"), QStringLiteral("Ending Date: ")), 0, 2);
    dates->addWidget(m_ending = datePicker(this, QStringLiteral("dtpEndingDate")), 0, 3);
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));
    applySetup(this, QStringLiteral("frmPaymentSummary"));

    new statement::AccountField(this, m_account, account.name, m_find, [] { return statement::AccountKind::Company; });
    new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    // The two confined switches exclude each other; clearing one leaves the other.
    on(m_current, &QCheckBox::toggled, [this](bool ticked) {
        if (ticked)
            m_previous->setChecked(false);
    });
    on(m_previous, &QCheckBox::toggled, [this](bool ticked) {
        if (ticked)
            m_current->setChecked(false);
    });
    for (int i = 0; i < 2; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    for (int i = 0; i < 4; ++i)
        onClick(periodKind[i], [this, i] { PresetReportPeriod(QString::number(i + 1)); });
    frame::onFocusIn(m_scope[1], [this](Qt::FocusReason reason) {
        if (reason != Qt::MouseFocusReason)
            specificAccount();
    });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmPaymentSummary::Form_Load()
{
    frame::startAtProgramDate({m_beginning, m_ending});
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setText(m_reportType);
    const QString type = m_reportType.toUpper();
    if (!isOverallCollection(type))
        return;
    m_withPF->show();
    m_scope[0]->setChecked(true);
    optOption_Click(0);
    m_scope[1]->setEnabled(false);
    if (type == QLatin1String("OVER ALL COLLECTION BY YEAR")) {
        PresetReportPeriod(QStringLiteral("5"));
    } else if (type == QLatin1String("OVER ALL COLLECTION BY MONTH")) {
        PresetReportPeriod(QStringLiteral("1"));
    } else {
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
    if (const auto period = presetPeriod(code, QDate::currentDate(), frame::programDate())) {
        m_beginning->setDate(period->first);
        m_ending->setDate(period->second);
    }
    m_periodCode = code;
}

bool frmPaymentSummary::ValidateReportPeriod(const QString& code)
{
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
    if (overall && !ValidateReportPeriod(m_periodCode))
        return;
    if (!overall) {
        v.company = accountInCapitals(v.account);
    }
    if (const std::optional<report::Request> request = collectionReport(v))
        frame::launch(this, *request, overall);
}
