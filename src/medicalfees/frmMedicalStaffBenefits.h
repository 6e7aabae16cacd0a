#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmMedicalStaffBenefits;
}

// The list of medical staff benefits (ReportType "Medical Staff Benefits") and the doctors'
// commission-paid report (ReportType "Doctors Commission"; CommissionType "NEW" generates a run
// under the series' next number, "REPRINT" prints a stored run again). One report an opening.
class frmMedicalStaffBenefits : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString CommissionType READ CommissionType WRITE setCommissionType)

public:
    explicit frmMedicalStaffBenefits(QWidget* parent = nullptr);
    ~frmMedicalStaffBenefits() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }
    QString CommissionType() const { return m_commissionType; }
    void setCommissionType(const QString& type) { m_commissionType = type; }

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmMedicalStaffBenefits> m_ui;
    bool isCommission() const;
    bool controlNoLookUp();
    bool revenueLookUp();
    bool itemLookUp();
    void cmdOK_Click();

    QString m_reportType, m_commissionType;
    QString m_runDate, m_runTime;
    QLabel *lblControlNo = nullptr, *lblItem = nullptr;
    QLineEdit *txtControlNo = nullptr, *txtRevenueID = nullptr, *txtRevenueName = nullptr, *txtItemID = nullptr,
              *txtItemName = nullptr;
    QDateEdit *dtpPeriod_0 = nullptr, *dtpPeriod_1 = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdSearchItem = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;
};
