#pragma once

#include <QString>

#include "platform/reportengine/document.h"

namespace report {

// The exports of a filled report. Each writes its file whole or not at all and raises
// report::Error when it cannot be written.
//
// The spreadsheet and text exports carry the report once, from top to bottom: the report
// header, the page header of the first page, then every band as it prints; page footers and
// repeated headers are left out. Each line of a band (elements side by side) is one row.
// `useReportNumberFormat` writes numbers as the layout shows them ("1,234.50", "0001234"); without
// it the text export writes plain numbers ("1234.50") and dates "mm/dd/yyyy", with the time only
// where the layout prints one.

// An .xlsx workbook (the name is used as given): numbers and dates as typed cells carrying the
// format they print with (a date printed "mm/dd/yyyy" is a day without its time), whichever
// `useReportNumberFormat` says; one column for each left edge of the layout's elements.
void writeSpreadsheet(const Document& doc, const QString& path, bool useReportNumberFormat = false);

// Rich text, page by page as printed, with tab stops at the elements' positions.
void writeRichText(const Document& doc, const QString& path);

// Plain text: one character for each 6 points across (12 to the inch), each element padded or
// cut to its width, lines ending in CR LF, UTF-8.
void writeText(const Document& doc, const QString& path, bool useReportNumberFormat = false);
QString documentText(const Document& doc, bool useReportNumberFormat = false);

inline constexpr double kTextCharWidth = 6.0;

}  // namespace report
