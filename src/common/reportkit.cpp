/*
 * Carries a report request through its stages: an optional stored procedure, loading into the
 * shared gReport, title and subreports, an offer to export, then the viewer or printer. The
 * caller's callback sits between loading and exporting and can stop the run there. Dialogs use
 * that point to close themselves once the report has loaded.
 */
#include "common/reportkit.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <optional>

#include "common/reportdialog.h"
#include "common/reportrunner.h"
#include "platform/components/scripting.h"
#include "platform/db/error.h"
#include "platform/reportengine/document.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/exportfile.h"
#include "startup/globals.h"

namespace reportkit {

QList<RegisteredTable>& registeredTables()
{
    // Created on the first call, so tables built during static initialisation in other source
    // files can register in whatever order they are constructed.
    static QList<RegisteredTable> tables;
    return tables;
}

QString reportFile(const QString& fileName)
{
    return ModORVA::gFileSystem ? ModORVA::gFileSystem->BuildPath(ModORVA::gReportPath, fileName)
                                : Scripting::FileSystemObject().BuildPath(ModORVA::gReportPath, fileName);
}

// The reset runs whether the report succeeds or throws; an exception still reaches the caller
// afterwards.
void runAfterCommit(const Request& request, const std::function<void()>& reset)
{
    try {
        run(request);
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

bool loadedReportHasRows()
{
    if (!ModORVA::gReport)
        return false;
    // Only top-level Details bands count, so a report with nothing but headings, or with details
    // only at a deeper level, gives false.
    for (const report::BandInstance& band : ModORVA::gReport->documentToDraw().flow)
        if (band.section == report::Section::Details && band.depth == 0)
            return true;
    return false;
}

void offerExport(const Request& request)
{
    if (request.exportRule == ExportRule::None)
        return;
    // An empty site list means the offer is made at every site.
    if (!request.exportSites.isEmpty() && !request.exportSites.contains(ModORVA::gClientName))
        return;
    const bool askReport = request.exportRule == ExportRule::AskReport;
    const int format =
        request.exportRule == ExportRule::AskFile ? report::kFormatSpreadsheetData : report::kFormatSpreadsheet;
    const QString path = ModORVA::ExportFileName(reportFile(request.file), format);
    const ui::MsgBoxResult answer = askReport ? ui::MsgBox(QStringLiteral("Do you wish to export the report?"),
                                                             ui::YesNo, QStringLiteral("Export Report to Disk"))
                                                : ui::MsgBox(QStringLiteral("Do you want to export the file?"),
                                                             ui::YesNo | ui::Information);
    if (answer != ui::Yes)
        return;
    if (!askReport && ModORVA::gReport)
        ModORVA::gReport->ExportOptions().setUseReportNumberFormat(true);
    // A new user's documents folder may not be there yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        ModORVA::ExportReport(path, format);
    } catch (const db::Error& e) {
        // The file is lost, never the report: the viewer shows it all the same.
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
        // Leaving here skips the success message, and run goes on to show the report. Exceptions
        // other than db::Error pass through and end the run.
        return;
    }
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + path, ui::OKOnly | ui::Information,
               QStringLiteral("Information"));
}

void run(const Request& request, const std::function<bool()>& loaded)
{
    {
        // The inner block ends the hourglass before the callback, the export questions and the
        // viewer.
        ui::HourGlass hourglass;
        if (request.load) {
            db::Connection connection = ModORVA::LoginConnection();
            connection.Call(request.load->name, request.load->args);
        }
        ModORVA::LoadReport(reportFile(request.file), request.params);
        if (request.title)
            ModORVA::gReport->setTitleText(*request.title);
        for (const auto& [name, values] : request.subreports)
            ModORVA::LoadSubreport(name, values);
    }
    // A callback that returns false discards the loaded report, and nothing is exported or shown.
    if (loaded && !loaded()) {
        ModORVA::gReport.reset();
        return;
    }
    offerExport(request);
    switch (request.show) {
    case ShowMode::Modal:
        ModORVA::ShowReport(request.groupTree, request.caption, false, true);
        break;
    case ShowMode::MainWindow:
        ModORVA::ShowReport(request.groupTree, request.caption, false, false);
        break;
    case ShowMode::DefaultPrinter:
        ModORVA::ShowReport(request.groupTree, request.caption, true, true);
        break;
    }
}

// If loading throws, the callback is never reached and the dialog stays open. The request is still
// read after the close, so it must outlive a dialog that is deleted on closing.
void runFromDialog(QWidget* dialog, const Request& request, bool closeFirst)
{
    run(request, [&] {
        if (closeFirst)
            dialog->close();
        return true;
    });
}

}  // namespace reportkit
