/*
 * Declares a window whose work depends on two text properties, ReportType and ReportForm. The
 * setters only store the text and refresh nothing, so an opener has to set both before the code
 * that reads them runs. The look-ups and the OK handler take no arguments, so what they work on
 * comes from the members: these two strings and the widget pointers.
 */
#pragma once

#include <QWidget>

#include <memory>

#include "platform/reportengine/request.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmMedicalFeeCollection;
}
class CodeLookupField;
namespace statement {
class CertifierField;
}

// The medical fee collection register (ReportType "Medical Fee Collection": ReportForm "NEW" a
// new entry, empty a reprint by control number) and the doctors' fee reports of the other report
// types. One report an opening: the window closes once its report is loaded.
class frmMedicalFeeCollection : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString ReportForm READ ReportForm WRITE setReportForm)

public:
    explicit frmMedicalFeeCollection(QWidget* parent = nullptr);
    // Defined out of line because the unique_ptr below can delete the Ui class only where that
    // class is complete, and here it is just forward declared.
    ~frmMedicalFeeCollection() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }
    QString ReportForm() const { return m_reportForm; }
    void setReportForm(const QString& form) { m_reportForm = form; }

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmMedicalFeeCollection> m_ui;
    bool isRegister() const;
    // The two look-ups that return bool can report a refusal to their caller; categoryLookUp
    // returns nothing and so cannot.
    bool userLookUp();
    bool controlNoLookUp();
    void categoryLookUp();
    void cmdOK_Click();
    void printRegister();
    report::Request registerRequest(const QString& controlNo);

    QString m_reportType, m_reportForm;
    // Raw pointers that start null, so a method using one relies on its having been set first.
    QLabel *lblTitle = nullptr, *lblSTitle = nullptr, *lblControlNo = nullptr, *lblUser = nullptr, *lblDoctor = nullptr;
    QGroupBox *fraCategory = nullptr, *Frame1 = nullptr;
    QLineEdit *txtDocCategoryID = nullptr, *txtDocCategory = nullptr, *txtControlNo = nullptr;
    QLineEdit *txtUser_0 = nullptr, *txtUser_1 = nullptr, *txtAccount_0 = nullptr, *txtAccount_1 = nullptr;
    QLineEdit *txtDoctor_0 = nullptr, *txtDoctor_1 = nullptr, *txtCollector_0 = nullptr, *txtCollector_1 = nullptr;
    QPushButton *cmdCategory = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;
    QCheckBox* chkWBalances = nullptr;
    QDateEdit *dtpPeriod_0 = nullptr, *dtpPeriod_1 = nullptr;
    CodeLookupField* m_doctor = nullptr;
    statement::CertifierField* m_certifier = nullptr;
};
