#include "additionalreports/frmIncomeReportDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/dialogparts.h"
#include "additionalreports/reporttables.h"
#include "common/reportkit.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"

using namespace additionalreports;

frmIncomeReportDate::frmIncomeReportDate(QWidget* parent)
    : QWidget(parent)
{
    using namespace parts;
    applySetup(this, QStringLiteral("frmIncomeReportDate"));
    setWindowTitle(QStringLiteral("Report Date"));
    heading(this, QStringLiteral("Income Report Date"), 360);
    label(this, QStringLiteral("lblReportDate"), QStringLiteral("Report Date"), 16, 44, 100);
    dtpReportDate = datePicker(this, QStringLiteral("dtpReportDate"), 130, 44, 150);
    label(this, QStringLiteral("lblEndDate"), QStringLiteral("Ending Date:"), 16, 74, 100);
    dtpEndDate = datePicker(this, QStringLiteral("dtpEndDate"), 130, 74, 150);
    QGroupBox* revenue = frame(this, QStringLiteral("fraRevenue"), QStringLiteral(" Revenue Code "), 16, 104, 328, 80);
    optAll = option(revenue, QStringLiteral("optButton_0"), QStringLiteral("All"), 10, 22, 80);
    optSpecific = option(revenue, QStringLiteral("optButton_1"), QStringLiteral("Specific"), 100, 22, 90);
    txtRevenue = textBox(revenue, QStringLiteral("txtRevenue_0"), 10, 48, 60);
    txtRevenueName = textBox(revenue, QStringLiteral("txtRevenue_1"), 74, 48, 208);
    txtRevenueName->setReadOnly(true);
    m_find = button(revenue, QStringLiteral("cmdHelp_0"), QStringLiteral("..."), 288, 48, 30, 24);
    m_find->setProperty("CausesValidation", false);
    label(this, QStringLiteral("lblPatientType"), QStringLiteral("Patient Type"), 16, 194, 100);
    CmbPatientType = new QComboBox(this);
    CmbPatientType->setObjectName(QStringLiteral("CmbPatientType"));
    CmbPatientType->setEditable(true);
    CmbPatientType->addItems({QStringLiteral("In Patient"), QStringLiteral("Out Patient"), QStringLiteral("All")});
    CmbPatientType->setGeometry(130, 194, 150, 24);
    QGroupBox* kind = frame(this, QStringLiteral("fraReportType"), QStringLiteral(" Report Type "), 16, 226, 328, 50);
    optDetailed = option(kind, QStringLiteral("optButton_3"), QStringLiteral("Detailed"), 10, 20, 100);
    optSummary = option(kind, QStringLiteral("optButton_2"), QStringLiteral("Summary"), 120, 20, 100);
    cmdOK = button(this, QStringLiteral("cmdOptions_0"), QStringLiteral("&OK"), 148, 288);
    cmdCancel = cancelButton(this, QStringLiteral("cmdOptions_1"), 249, 288);
    setFixedSize(360, 332);
    for (QRadioButton* o : {optAll, optSpecific})
        onClick(o, [this] { revenueChosen(); });
    onClick(m_find, [this] { lookUpRevenue(); });
    on(txtRevenue, &QLineEdit::returnPressed, [this] { lookUpRevenue(); });
    onClick(cmdOK, [this] {
        GetPatientType(CmbPatientType->currentText());
        reportkit::run(request());
    });
    onClick(cmdCancel, [this] {
        GetPatientType(CmbPatientType->currentText());
        close();
    });
}

void frmIncomeReportDate::Form_Load()
{
    dtpReportDate->setDate(QDate::currentDate());
    dtpEndDate->setDate(QDate::currentDate());
    optAll->setChecked(true);
    optDetailed->setChecked(true);
    revenueChosen();
}

void frmIncomeReportDate::GetPatientType(const QString& text)
{
    if (text == QLatin1String("In Patient"))
        m_patientType = QStringLiteral("I");
    else if (text == QLatin1String("Out Patient"))
        m_patientType = QStringLiteral("O");
    else if (text == QLatin1String("All"))
        m_patientType = QStringLiteral("A");
}

void frmIncomeReportDate::revenueChosen()
{
    const bool specific = optSpecific->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtRevenue, txtRevenueName, m_find})
        w->setEnabled(specific);
}

void frmIncomeReportDate::lookUpRevenue()
{
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
    prjTamsel::RevenueCodes& codes = ModORVA::gBilling->clsRevenueCode();
    if (codes.ValidateBillingRevenue(txtRevenue->text())) {
        txtRevenue->setText(codes.RevenueID().trimmed());
        txtRevenueName->setText(codes.Revenue());
        return;
    }
    ui::MsgBox(QStringLiteral("Revenue Code entered is invalid!"), ui::Critical, QStringLiteral("Warning!"));
    txtRevenue->clear();
    txtRevenue->setFocus();
}

report::Request frmIncomeReportDate::request() const
{
    // "All" is every revenue code: a code looked up under "Specific" before is not sent.
    const QString code = txtRevenue->text().trimmed();
    const QString revenue = optAll->isChecked() || code.isEmpty() ? QStringLiteral("ALL") : code;
    report::Request r;
    const bool detailed = optDetailed->isChecked();
    r.file = detailed ? QStringLiteral("DailyRevenueChargesGross.rpt")
                      : QStringLiteral("DailyRevenueChargesSummaryGross.rpt");
    r.caption = detailed ? QStringLiteral("Daily Income Charges Report - Detailed")
                         : QStringLiteral("Daily Income Charges Report - Summary");
    r.params = {dayText(dtpReportDate->date()), revenue, m_patientType, dayText(dtpEndDate->date()),
                QStringLiteral("N")};
    return r;
}
