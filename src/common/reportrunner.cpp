#include "common/reportrunner.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/frmReportViewer.h"
#include "common/frmReportViewervbModal.h"
#include "platform/components/nirvel_user.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/parameters.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modar.h"

namespace ModORVA {

std::shared_ptr<report::Report> gReport;

namespace {

// Re-points a report's tables at Billing and logs each on, then fills its parameter fields: the
// steps LoadReport and LoadSubreport share.
void prepare(report::Report& report, const QVariantList& params)
{
    QString server;
    QString userId;
    QString password;
    if (gCurrentUser) {
        server = gCurrentUser->ServerName();
        userId = gCurrentUser->UserId();
        password = gCurrentUser->serverpassword();
    }
    for (report::DatabaseTable& table : report.Database().Tables()) {
        table.setLocation(report::relocated(table.Location(), QStringLiteral("Billing")));
        table.SetLogOnInfo(server, QStringLiteral("Billing"), userId, password);
    }
    report::fillParameterFields(report.ParameterFields(), params);
}

std::shared_ptr<report::Report> currentReport()
{
    if (!gReport)
        throw report::Error(QStringLiteral("No report is open: LoadReport must open one first"));
    return gReport;
}

// The main window's MDI area, where the child-window viewer opens; none when the program has no
// main window with one (then the viewer is a window of its own).
QMdiArea* mdiArea()
{
    QWidget* parent = ui::defaultParent();
    if (auto* area = qobject_cast<QMdiArea*>(parent))
        return area;
    if (auto* main = qobject_cast<QMainWindow*>(parent))
        return qobject_cast<QMdiArea*>(main->centralWidget());
    return nullptr;
}

QWidget* topWindow()
{
    QWidget* parent = ui::defaultParent();
    return parent ? parent->window() : nullptr;
}

// A new viewer of the current report (the group tree as asked, under caption), loaded; one whose
// load fails is deleted before the error goes on.
template <class Viewer> Viewer* loadedViewer(QWidget* parent, bool showGroupTree, const QString& caption)
{
    auto* viewer = new Viewer(parent);
    viewer->setShowGroupTree(showGroupTree);
    viewer->setWindowTitle(caption);
    viewer->setDirectPrint(false);
    try {
        viewer->Form_Load();
    } catch (...) {
        delete viewer;
        throw;
    }
    return viewer;
}

}  // namespace

void InitReportEngine()
{
    if (gCurrentUser && gCurrentUser->Connected())
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(gCurrentUser->SQLCONNECTION()));
}

void LoadReport(const QString& ReportFile, const QVariantList& Params)
{
    gReport.reset();
    InitReportEngine();
    // Built aside and kept only when whole, so that a refused value leaves no half-filled report
    // for a following export or ShowReport to print.
    std::shared_ptr<report::Report> opened = report::Report::OpenReport(ReportFile);
    opened->setTitleText(gCompany.toUpper());
    opened->setSubTitleText(ModAR::ProperCase(gAddress1));
    prepare(*opened, Params);
    gReport = std::move(opened);
}

void LoadSubreport(const QString& SubreportName, const QVariantList& Params)
{
    InitReportEngine();
    prepare(currentReport()->OpenSubreport(SubreportName), Params);
}

void ExportReport(const QString& DiskFileName, int FormatType)
{
    const std::shared_ptr<report::Report> report = currentReport();
    report->ExportOptions().setDestinationType(report::kDestinationDiskFile);
    report->ExportOptions().setFormatType(FormatType);
    report->ExportOptions().setDiskFileName(DiskFileName);
    report->Export(false);
}

void ShowReport(bool ShowGroupTree, const QString& Caption, bool DirectPrint, bool Modal)
{
    if (DirectPrint) {
        const std::shared_ptr<report::Report> report = currentReport();
        // Nobody is there to answer for a parameter field without a value.
        report->setEnableParameterPrompting(false);
        report->PrintOut(false);
        gReport.reset();
        return;
    }

    if (Modal) {
        auto* viewer = loadedViewer<frmReportViewervbModal>(topWindow(), ShowGroupTree, Caption);
        viewer->setWindowState(viewer->windowState() | Qt::WindowMaximized);
        ui::ShowModal(viewer);
        return;
    }

    QMdiArea* area = mdiArea();
    auto* viewer = loadedViewer<frmReportViewer>(area ? nullptr : topWindow(), ShowGroupTree, Caption);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(viewer);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        area->setActiveSubWindow(sub);
    } else {
        viewer->setWindowState(viewer->windowState() | Qt::WindowMaximized);
        ui::ShowModeless(viewer);
    }
}

}  // namespace ModORVA
