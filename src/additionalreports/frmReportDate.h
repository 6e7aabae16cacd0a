#pragma once

#include <QWidget>

#include <memory>

#include "additionalreports/reporttables.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QDateEdit;
class QLabel;
class QPushButton;

namespace Ui {
class frmReportDate;
}

// The single-date dialog: the daily and quality-objective reports of one date (dayTable()),
// and the monthly batch assessment of the doctors' clinic rentals ("Assess Rentals").
class frmReportDate : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)

public:
    explicit frmReportDate(QWidget* parent = nullptr);
    ~frmReportDate() override;
    void Form_Load() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }

    QDateEdit* dtpReportDate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmReportDate> m_ui;
    void cmdOK_Click();
    void assessRentals();

    QString m_reportType;
    QList<QLabel*> m_headings;
};
