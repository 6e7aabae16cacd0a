#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

#include "platform/reportengine/report.h"

// The report runner: every printed document and report of the system goes through it. A caller
// builds its parameter values, calls LoadReport with gReportPath + "\" + the layout's file name,
// LoadSubreport for each subreport it fills, may export gReport itself, and ends with ShowReport.
namespace ModORVA {

// The report currently open, or empty. LoadReport fills it; ShowReport empties it after a
// direct print, and each viewer window when it closes (whichever report it holds then).
extern std::shared_ptr<report::Report> gReport;

// Points the report engine at the login connection (every report reads its rows through it)
// and puts its questions to the user (export file, printer, a missing parameter value, a viewer
// command's failure) through the dialog seam. LoadReport does it on every call; start-up may
// call it once the user has logged in.
void InitReportEngine();

// Releases gReport, opens ReportFile (a backslash serves as a slash; the file name's letter case
// need not match), sets the title text to gCompany in capitals and the sub-title text to
// gAddress1 in proper case, points every table at the Billing database and logs it on with the
// login's server, "Billing", user id and password, then gives Params[i] to parameter field i as
// far as both go (an empty list fills none; values beyond the last field are ignored; later
// fields keep what the layout gives them).
// Raises report::Error (a db::Error) describing the fault: a missing or malformed layout file, a
// table location that cannot be re-pointed, a log-on that does not fit, a value a parameter field
// refuses. gReport is then empty: a report that was not loaded whole is never printed or written.
void LoadReport(const QString& ReportFile, const QVariantList& Params);

// Fills the subreport SubreportName of gReport as LoadReport fills a report (tables re-pointed
// and logged on, parameter fields in order), without title texts; gReport stays as it is.
// Raises report::Error when no report is open, the layout has no such subreport, or a value is
// refused (the fields before it keep their new values).
void LoadSubreport(const QString& SubreportName, const QVariantList& Params);

// Writes gReport to DiskFileName in FormatType (29 or 21 spreadsheet, 8 text, 4 rich text, 31
// PDF), to a disk file and without asking: the export step callers run between LoadReport and
// ShowReport. gReport stays open. Raises report::Error when no report is open, the format is not
// one the engine writes or the file cannot be written, and whatever filling the report raises;
// nothing is written then.
void ExportReport(const QString& DiskFileName, int FormatType);

// DirectPrint: prints gReport on the default printer without asking and releases it; no window
// opens, whatever Modal says. Otherwise opens a new viewer on gReport with the group tree shown
// or not and Caption as its title: the modal frmReportViewervbModal when Modal (returns once it
// is closed; gReport is then empty), else the child window frmReportViewer inside the main
// window (returns at once; it keeps its report while it stays open).
// Raises report::Error (or the data source's db::Error) when no report is open or the report
// cannot be filled; no viewer opens then and nothing is printed. A failed direct print leaves
// gReport open.
void ShowReport(bool ShowGroupTree, const QString& Caption, bool DirectPrint, bool Modal);

}  // namespace ModORVA
