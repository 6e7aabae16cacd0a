#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "platform/reportengine/report.h"
#include "platform/ui/form.h"

namespace Ui {
class ReportViewer;
}

class QTreeWidgetItem;

namespace report {

// The report viewer control: a report's pages one at a time, with zoom, page navigation, the
// group tree beside the pages, and print and export buttons. It holds on to the report it was
// given for as long as it shows it. A pane of the window that holds it: the keys stay that
// window's, and every button runs through the one error guard (a failure is shown titled
// "Error!", never thrown into the event loop).
class ReportViewer : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    // Zoom levels besides a percentage.
    static constexpr int kZoomPageWidth = 1;
    static constexpr int kZoomWholePage = 2;

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> ReportSource() const { return m_report; }

    // 1 fits the page's width, 2 the whole page; 25 to 400 is a percentage.
    void Zoom(int level);
    int ZoomLevel() const { return m_zoom; }

    void setDisplayGroupTree(bool display);
    bool DisplayGroupTree() const { return m_displayTree; }
    void setEnableGroupTree(bool enable);
    bool EnableGroupTree() const { return m_enableTree; }

    // Fills the report and shows its first page. Raises what filling raises (report::Error,
    // db::Error); the viewer then shows nothing.
    void ViewReport();
    // The print dialog, then the print. A failure is told through the dialogs. True when the
    // report printed (false: cancelled, failed, or no report).
    bool PrintReport();
    // The save dialog, then the export in the format of the chosen file type. A failure is told
    // through the dialogs; a cancelled dialog writes nothing.
    void ExportReport();

    int PageCount() const;
    int CurrentPageNumber() const { return m_page + 1; }  // 1-based
    void ShowPage(int pageNumber);
    void ShowFirstPage() { ShowPage(1); }
    void ShowLastPage() { ShowPage(PageCount()); }
    void ShowNextPage() { ShowPage(CurrentPageNumber() + 1); }
    void ShowPreviousPage() { ShowPage(CurrentPageNumber() - 1); }

    // What the page area shows now, for tests and for a person to look at.
    QImage currentPageImage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdGroupTree_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void txtPage_Change(int value);
    void cboZoom_Click(int index);
    void tvwGroups_NodeClick(QTreeWidgetItem* item);

    void loadGroupTree();
    void updateControls();
    void renderPage();
    double currentDpi() const;

    std::unique_ptr<Ui::ReportViewer> ui;
    std::shared_ptr<Report> m_report;
    std::optional<Document> m_document;  // a copy: the report may be filled again while it shows
    int m_page = 0;
    int m_zoom = kZoomPageWidth;
    bool m_displayTree = true;
    bool m_enableTree = true;
    QImage m_image;
};

// The file types the viewer exports, as the save dialog's filter.
QString exportFilter();
// The export format for a chosen file: by its extension (.xls and .xlsx spreadsheet, .rtf, .txt,
// .pdf), else by the file type chosen in the dialog.
int exportFormatFor(const QString& file, const QString& selectedFilter);

}  // namespace report
