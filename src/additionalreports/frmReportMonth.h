#pragma once

#include <QWidget>

#include <memory>

#include "additionalreports/reporttables.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace Ui {
class frmReportMonth;
}

// The month dialog: the whole month of the date picked, the report its report type names
// (monthTable()). OK and Cancel close it; the month it was last given back stays readable in
// StartDate and EndDate after it has gone (empty after a Cancel).
class frmReportMonth : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)

public:
    explicit frmReportMonth(QWidget* parent = nullptr);
    ~frmReportMonth() override;
    void Form_Load() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }
    static QString StartDate();
    static QString EndDate();

    additionalreports::MonthValues values() const;

    QDateEdit* dtpReportDate = nullptr;
    QCheckBox* chkCutOff = nullptr;
    QCheckBox* chkPF = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmReportMonth> m_ui;
    void cmdOK_Click();

    QString m_reportType;
    QList<QLabel*> m_headings;
};
