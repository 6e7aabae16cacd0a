#pragma once

#include <QWidget>

#include <memory>

#include "platform/reportengine/request.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmIncomeReportDate;
}

// The daily income charges of a date range, gross, detailed or summary, for every revenue code
// or one, for in-patients, out-patients or both. It stays open for another report.
class frmIncomeReportDate : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString PatientType READ PatientType)

public:
    explicit frmIncomeReportDate(QWidget* parent = nullptr);
    ~frmIncomeReportDate() override;
    void Form_Load() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }
    QString PatientType() const { return m_patientType; }
    // "In Patient" is "I", "Out Patient" "O", "All" "A"; any other text leaves the code as it was.
    void GetPatientType(const QString& text);

    // The report of the window's choices as OK prints it.
    report::Request request() const;

    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optSpecific = nullptr;
    QRadioButton* optDetailed = nullptr;
    QRadioButton* optSummary = nullptr;
    QLineEdit* txtRevenue = nullptr;
    QLineEdit* txtRevenueName = nullptr;
    QComboBox* CmbPatientType = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmIncomeReportDate> m_ui;
    void revenueChosen();
    void lookUpRevenue();

    QString m_reportType;
    QString m_patientType;
    QPushButton* m_find = nullptr;
};
