#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

namespace Ui {
class frmReportViewer;
}

namespace report {
class ReportViewer;
}

// The load step both viewer windows share: the viewer control takes gReport, fits the page's
// width, shows (and lets the user use) the group tree or not, and prints or displays the report.
// Raises what filling the report raises (report::Error, db::Error); the control then shows nothing.
void loadReportViewer(report::ReportViewer& viewer, bool showGroupTree, bool directPrint);

// The child-window report viewer: a report inside the main window, beside whatever else is
// open there. Several can be open at once; each keeps the report it was given while it stays
// open, whatever gReport holds meanwhile. Closing it empties gReport.
class frmReportViewer : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmReportViewer(QWidget* parent = nullptr);
    ~frmReportViewer() override;

    // Read by the load step.
    void setShowGroupTree(bool show) { m_showGroupTree = show; }
    void setDirectPrint(bool print) { m_directPrint = print; }

    // The window's load step (see loadReportViewer); raises what it raises.
    void Form_Load();

    report::ReportViewer* viewer() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Resize();
    void Form_Unload();

    std::unique_ptr<Ui::frmReportViewer> ui;
    bool m_showGroupTree = false;
    bool m_directPrint = false;
};
