/*
 * Displays or prints the report held in ModORVA::gReport in a viewer control that fills the
 * window. The constructor loads nothing: gReport and the two display settings must be in place
 * before Form_Load(), which passes them to the control. Closing the window empties gReport and
 * deletes the window.
 */
#include "common/frmReportViewer.h"

#include <QCloseEvent>
#include <QResizeEvent>

#include "common/reportrunner.h"
#include "platform/reportengine/ReportViewer.h"
#include "ui_frmReportViewer.h"

void loadReportViewer(report::ReportViewer& viewer, bool showGroupTree, bool directPrint)
{
    viewer.setReportSource(ModORVA::gReport);
    viewer.Zoom(report::ReportViewer::kZoomPageWidth);
    viewer.setDisplayGroupTree(showGroupTree);
    viewer.setEnableGroupTree(showGroupTree);
    if (directPrint)
        viewer.PrintReport();
    else
        viewer.ViewReport();
}

// Qt::Window keeps it a window of its own even with a parent; without one, the plain flags let it
// be placed inside another widget.
frmReportViewer::frmReportViewer(QWidget* parent)
    : QWidget(parent, parent ? Qt::Window : Qt::WindowFlags())
    , ui(std::make_unique<Ui::frmReportViewer>())
{
    setUpForm(this, *ui, QStringLiteral("frmReportViewer"), ui::FormSetup::plain(std::nullopt));
    setAttribute(Qt::WA_DeleteOnClose);
}

frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::Form_Load()
{
    loadReportViewer(*ui->CRViewer1, m_showGroupTree, m_directPrint);
}

report::ReportViewer* frmReportViewer::viewer() const
{
    return ui->CRViewer1;
}

void frmReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmReportViewer::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmReportViewer::Form_Resize()
{
    ui->CRViewer1->setGeometry(0, 0, width(), height());
}

void frmReportViewer::Form_Unload()
{
    ModORVA::gReport.reset();
}
