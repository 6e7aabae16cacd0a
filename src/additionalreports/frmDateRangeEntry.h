#pragma once

#include <QWidget>

#include <memory>

#include "additionalreports/reporttables.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmDateRangeEntry;
}

namespace additionalreports {

// The date-range dialog the catalog opens as frmReportDateEntry: a From and a To date and the
// report its report type names exactly (rangeTable()); it stays open for another print. With
// no report type, or one the table does not know, OK hands the dates back to the statement
// window (its StartDate and EndDate) and closes. With radiologists, it is the radiologist's
// patient list (frmReportRadioDateEntry).
class DateRangeEntry : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(int FormType READ FormType WRITE setFormType)
    Q_PROPERTY(bool CloseForm READ CloseForm)

public:
    DateRangeEntry(QWidget* parent, bool withRadiologists);
    ~DateRangeEntry() override;
    void Form_Load() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }
    int FormType() const { return m_formType; }
    void setFormType(int type) { m_formType = type; }
    bool CloseForm() const { return m_closeForm; }

    RangeValues values() const;

    QDateEdit* dtStartDate = nullptr;
    QDateEdit* dtEndDate = nullptr;
    QCheckBox* chkCutOff = nullptr;
    QCheckBox* chkDepartment = nullptr;
    QRadioButton* optPaid = nullptr;
    QRadioButton* optPosted = nullptr;
    QRadioButton* optUnpaid = nullptr;
    QComboBox* cboRadiologists = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmDateRangeEntry> m_ui;
    void cmdOK_Click();

    bool m_radiologists;
    QString m_reportType;
    int m_formType = 0;
    bool m_closeForm = false;
};

}  // namespace additionalreports

class frmReportDateEntryWindow : public additionalreports::DateRangeEntry {
    Q_OBJECT

public:
    explicit frmReportDateEntryWindow(QWidget* parent = nullptr)
        : DateRangeEntry(parent, false)
    { }
};

class frmReportRadioDateEntry : public additionalreports::DateRangeEntry {
    Q_OBJECT

public:
    explicit frmReportRadioDateEntry(QWidget* parent = nullptr)
        : DateRangeEntry(parent, true)
    { }
};
