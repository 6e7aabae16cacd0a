#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmReportDateEntry;
}

// The date-range dialog of the reports: two dates, OK and Cancel. FormType, written before it is
// shown, presets the dates when it loads (1: both on the workstation's date). Without a
// ReportType, OK writes the two dates as "MM/dd/yyyy" into the StartDate and EndDate properties
// of the window that opened it and closes; Cancel closes without writing. The report windows
// that give it a ReportType run their own report from it.
class frmReportDateEntry : public QWidget, public ui::FormBase {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(int FormType READ FormType WRITE setFormType)

public:
    // caller receives the dates; it stays the dialog's parent window.
    explicit frmReportDateEntry(QWidget* caller = nullptr);
    ~frmReportDateEntry() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& reportType) { m_reportType = reportType; }
    int FormType() const { return m_formType; }
    void setFormType(int formType);

    // Shows a dialog with FormType 1 and no report type modally over caller; returns once it has
    // closed. Whether the caller's dates changed is the caller's to see.
    static void askPeriod(QWidget* caller);

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmReportDateEntry> ui;
    QPointer<QWidget> m_caller;
    QString m_reportType;
    int m_formType = 0;
};
