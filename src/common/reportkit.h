#pragma once

#include <QString>

#include <functional>

class QWidget;

#include "platform/reportengine/request.h"

// The report kit: every report of the system is one report::Request run by one call.
namespace reportkit {

using report::ExportRule;
using report::LoadProcedure;
using report::Request;
using report::ShowMode;

// The path of a layout file in the site's report folder (gReportPath), joined by the file-system
// object's rule: the one place a report's path is made.
QString reportFile(const QString& fileName);

// Runs request: under the hourglass, its load procedure on the login connection, the layout
// with its values, then its subreports with theirs (and its own title text, when it has one);
// then, the hourglass dropped, `loaded` (a caller's step between loading and showing: false stops
// here and releases the report), the export question when the rule and the site ask it, and the
// showing. Raises what the load, the runner, the export or the viewer raise; nothing is shown then.
void run(const Request& request, const std::function<bool()>& loaded = {});

// The print of a report dialog: request runs, and once the report is loaded (closeFirst) the
// dialog closes before the export question and the viewer.
void runFromDialog(QWidget* dialog, const Request& request, bool closeFirst);

// The print that follows a committed save: the window's reset runs whatever the print does (a
// failed print's error goes on to the caller after it), so that a window never stays ready to
// save again what it has just saved.
void runAfterCommit(const Request& request, const std::function<void()>& reset);

// Whether the report just loaded prints at least one detail row.
bool loadedReportHasRows();

// The export step of request on the report just loaded, when its rule and the site ask it: the
// file is named first (the user's documents folder, the layout's name, the time), then the
// question; on Yes the folder is made when it is missing, the report is written there and the
// path is shown. Nothing when not asked or answered No; an export that cannot be written is told
// ("Error!") and the report is still there to show.
void offerExport(const Request& request);

}  // namespace reportkit
