#pragma once

#include <QDateTime>
#include <QString>

namespace ModORVA {

// The folder a report's export goes to when the program names the file itself: the user's
// documents folder, or "My Documents" under the home folder where the system knows none.
QString ExportFolder();

// The extension of the file the report engine writes for an export format, with its point:
// ".xlsx" for both spreadsheet formats (the engine writes workbooks, never the old binary
// format), ".rtf", ".txt", ".pdf". Raises report::Error for a format the engine does not write.
QString ExportExtension(int format);

// The file an export of reportFile in format is written to: folder, the layout's base name (no
// folder, no extension; a backslash separates folders as a slash does), ".", the time stamp
// "yyyy.MM.dd.hh.mm.ss" (hours 00 to 23), and the extension of the format. The file is not
// created. Raises report::Error for a format the engine does not write.
//   ExportFileName("C:\\Reports\\Aging.rpt", 29, 31 Jan 2024 14:05:09, "/home/u/Documents")
//     gives "/home/u/Documents/Aging.2024.01.31.14.05.09.xlsx"
QString ExportFileName(const QString& reportFile, int format, const QDateTime& when, const QString& folder);
// The same in ExportFolder() at the export clock's time.
QString ExportFileName(const QString& reportFile, int format);

// The export clock: the workstation's time, unless a test fixed it (an invalid time gives the
// workstation's back).
QDateTime ExportTime();
void FixExportTime(const QDateTime& when);

}  // namespace ModORVA
