#pragma once

#include <QWidget>

#include <memory>

#include "additionalreports/reporttables.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmReportPeriod;
}

// The period dialog: a start and an end date (and, for a few reports, a cut-off, an amount, a
// scope or a layout option) and the report its report type names, run from periodTable(). It
// stays open for another period, but for the two reports that close it once loaded.
class frmReportPeriod : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)

public:
    explicit frmReportPeriod(QWidget* parent = nullptr);
    ~frmReportPeriod() override;
    void Form_Load() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }

    // The dialog's values as OK reads them.
    additionalreports::PeriodValues values() const;

    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QDateEdit* dtpCutOff = nullptr;
    QDateEdit* dtpFooter = nullptr;
    QCheckBox* chkCutOff = nullptr;
    QCheckBox* chkBC = nullptr;
    QCheckBox* chkWithProf = nullptr;
    QRadioButton* optDetailed = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmReportPeriod> m_ui;
    void cmdOK_Click();
    void runPerDay(const additionalreports::PeriodChoice& job, const additionalreports::PeriodValues& v);
    void scopeClicked(additionalreports::Scope scope);

    QString m_reportType;
    additionalreports::Scope m_scope = additionalreports::Scope::None;
    QList<QLabel*> m_headings;
    QGroupBox* m_company = nullptr;
    QGroupBox* m_class = nullptr;
};
