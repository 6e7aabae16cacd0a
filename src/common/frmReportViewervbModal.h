#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmReportViewervbModal;
}

namespace report {
class ReportViewer;
}

// The modal report viewer: the report over the whole screen below "&Print" (print, then close)
// and "&More", whose panel prints without closing or exports the report to a spreadsheet or a
// rich-text file the user names. Closing it empties gReport.
class frmReportViewervbModal : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmReportViewervbModal(QWidget* parent = nullptr);
    ~frmReportViewervbModal() override;

    // Read by the load step.
    void setShowGroupTree(bool show) { m_showGroupTree = show; }
    void setDirectPrint(bool print) { m_directPrint = print; }

    // The window's load step (see loadReportViewer); raises what it raises.
    void Form_Load();

    report::ReportViewer* viewer() const;

    // The save dialog's filters of the two exports.
    static QString spreadsheetFilter();
    static QString richTextFilter();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdPrint_Click();
    void cmdMore_Click();
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();
    void Form_Resize();
    void Form_Unload();

    // Asks for the file with `filter` and writes the report there in `format`; a cancelled
    // dialog writes nothing, a failure is shown and the window stays open.
    void exportReport(const QString& filter, int format);

    std::unique_ptr<Ui::frmReportViewervbModal> ui;
    bool m_showGroupTree = false;
    bool m_directPrint = false;
};
