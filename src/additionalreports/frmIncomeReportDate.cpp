/*
 * Collects the choices for the daily income charges report and prints it. Form_Load() resets the
 * dates and options, revenueChosen() opens or locks the revenue controls, and lookUpRevenue()
 * checks a typed code through the shared billing object. OK first stores the patient type as a
 * one-letter code and then builds the report with request(), which reads that stored code and not
 * the combo box.
 */
#include "additionalreports/frmIncomeReportDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "additionalreports/reporttables.h"
#include "common/reportkit.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "ui_frmIncomeReportDate.h"

using namespace additionalreports;

frmIncomeReportDate::frmIncomeReportDate(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmIncomeReportDate)
{
    setUpForm(this, *m_ui, QStringLiteral("frmIncomeReportDate"));
    dtpReportDate = m_ui->dtpReportDate;
    dtpEndDate = m_ui->dtpEndDate;
    for (QDateEdit* picker : {dtpReportDate, dtpEndDate})
        picker->setDate(QDate::currentDate());
    optAll = m_ui->optButton_0;
    optSpecific = m_ui->optButton_1;
    txtRevenue = m_ui->txtRevenue_0;
    txtRevenueName = m_ui->txtRevenue_1;
    m_find = m_ui->cmdHelp_0;
    CmbPatientType = m_ui->CmbPatientType;
    optDetailed = m_ui->optButton_3;
    optSummary = m_ui->optButton_2;
    cmdOK = m_ui->cmdOptions_0;
    cmdCancel = m_ui->cmdOptions_1;
    for (QRadioButton* o : {optAll, optSpecific})
        onClick(o, [this] { revenueChosen(); });
    onClick(m_find, [this] { lookUpRevenue(); });
    on(txtRevenue, &QLineEdit::returnPressed, [this] { lookUpRevenue(); });
    onClick(cmdOK, [this] {
        // Must come before request(): m_patientType is not updated when the combo changes, so
        // without this call the report would carry the code of an earlier click, or an empty one.
        GetPatientType(CmbPatientType->currentText());
        reportkit::run(request());
    });
    onClick(cmdCancel, [this] {
        // Cancel stores the choice too, so PatientType reflects the combo's text after the window
        // closes.
        GetPatientType(CmbPatientType->currentText());
        close();
    });
}

frmIncomeReportDate::~frmIncomeReportDate() = default;

void frmIncomeReportDate::Form_Load()
{
    dtpReportDate->setDate(QDate::currentDate());
    dtpEndDate->setDate(QDate::currentDate());
    optAll->setChecked(true);
    optDetailed->setChecked(true);
    // Called directly because setChecked() does not emit clicked(), so the option handlers do not
    // run here.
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
    // The boxes are locked but keep their text, which is why request() has to test optAll before
    // using the code.
    for (QWidget* w : std::initializer_list<QWidget*>{txtRevenue, txtRevenueName, m_find})
        w->setEnabled(specific);
}

void frmIncomeReportDate::lookUpRevenue()
{
    // The billing object is created elsewhere and may be absent, so it is tested before it is
    // dereferenced.
    if (!ModORVA::gBilling)
        db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
    prjTamsel::RevenueCodes& codes = ModORVA::gBilling->clsRevenueCode();
    // A successful check leaves the found code and name in the shared revenue object, so both are
    // read straight afterwards, before another lookup can replace them.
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
    // A blank code under "Specific" also means every code: "   " is sent as "ALL", while " 401 "
    // is sent as "401".
    const QString revenue = optAll->isChecked() || code.isEmpty() ? QStringLiteral("ALL") : code;
    report::Request r;
    const bool detailed = optDetailed->isChecked();
    r.file = detailed ? QStringLiteral("DailyRevenueChargesGross.rpt")
                      : QStringLiteral("DailyRevenueChargesSummaryGross.rpt");
    r.caption = detailed ? QStringLiteral("Daily Income Charges Report - Detailed")
                         : QStringLiteral("Daily Income Charges Report - Summary");
    // The order matters and is not the obvious one: the end date is fourth, after the revenue code
    // and patient type, not next to the start date. Both layouts take the same list.
    r.params = {dayText(dtpReportDate->date()), revenue, m_patientType, dayText(dtpEndDate->date()),
                QStringLiteral("N")};
    return r;
}
