#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class CodeLookupField;

namespace Ui {
class frmPromisoryNoteReport;
class frmReportCollectorArea;
class frmUploadCCReport;
class frmUpdateCCReportItem;
}  // namespace Ui

// The list of promissory notes: all or a period's, sorted by name or by discharge date.
class frmPromisoryNoteReport : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmPromisoryNoteReport(QWidget* parent = nullptr);
    ~frmPromisoryNoteReport() override;

    void Form_Load() override;
    void cmdOK_Click();

private:
    std::unique_ptr<Ui::frmPromisoryNoteReport> m_ui;
};

// The collectors' schedule of collection for a period, a barangay and a balance limit.
class frmReportCollectorArea : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER m_reportType)

public:
    explicit frmReportCollectorArea(QWidget* parent = nullptr);
    ~frmReportCollectorArea() override;

    void Form_Load() override;
    void Form_FirstActivate() override;
    void cmdOK_Click();

private:
    QString m_reportType;
    std::unique_ptr<Ui::frmReportCollectorArea> m_ui;
    CodeLookupField* m_barangay = nullptr;
};

// The saved lines of the credit-and-collection report kept for upload; its loading and posting
// are not offered yet.
class frmUploadCCReport : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmUploadCCReport(QWidget* parent = nullptr);
    ~frmUploadCCReport() override;

    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmUploadCCReport> m_ui;
};

// One line of the upload report; it shows and saves nothing yet.
class frmUpdateCCReportItem : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmUpdateCCReportItem(QWidget* parent = nullptr);
    ~frmUpdateCCReportItem() override;

private:
    std::unique_ptr<Ui::frmUpdateCCReportItem> m_ui;
};
