#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmReportPeriodDocReferral;
}

// A period's doctors' report by its report type: the referral-discount summary and the posting
// of the period as one numbered referral document, the doctors' receivable, or an aging report.
class frmReportPeriodDocReferral : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)

public:
    explicit frmReportPeriodDocReferral(QWidget* parent = nullptr);
    ~frmReportPeriodDocReferral() override;
    void Form_Load() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }

protected:
    void Form_FirstActivate() override;

private:
    void option();
    void print(bool detailed);
    void post();

    std::unique_ptr<Ui::frmReportPeriodDocReferral> m_ui;
    QString m_reportType;
};
