#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace report {

// How a layout's values read. Formats are the platform's format texts:
//  numbers "#,##0.00", "0.00", "000000", "#,##0.00;(#,##0.00)", "0%", with literal text in
//  quotes or after a backslash; rounding half away from zero, exact for db::Currency;
//  dates "mm/dd/yyyy", "mmmm dd, yyyy", "dd-mmm-yy", "hh:nn AM/PM" ("m" after "h" or before
//  "s" is minutes, as in "yyyy.mm.dd.hh.mm.ss"); texts ">" (capitals) and "<" (small letters).
// Without a format: db::Currency and fractional numbers "#,##0.00", whole numbers "0", dates
// "mm/dd/yyyy" (with " hh:nn:ss" when the time is not midnight), Booleans "True"/"False".
QString formatValue(const QVariant& value, const QString& format = {});

// The value without the layout's dressing, for exports that carry plain values: numbers with
// the format's decimals and neither grouping nor symbols ("-1234.50"), dates "mm/dd/yyyy" (with
// the time where the format shows one, or, without a format, where it is not midnight).
QString plainValue(const QVariant& value, const QString& format = {});

// A value as a number (db::Currency, integers, doubles, numeric text); none for anything else.
std::optional<double> numberOf(const QVariant& value);
bool isNumeric(const QVariant& value);

// Dates and date-times, and texts that read as one ("yyyy-mm-dd[ hh:mm:ss]",
// "mm/dd/yyyy[ hh:mm[:ss[.ff]]][ AM|PM]"); an invalid date-time for anything else.
QDateTime dateTimeOf(const QVariant& value);
bool isDateValue(const QVariant& value);  // a QDate or QDateTime (not a text)

// The number of decimals a number format shows (2 for "#,##0.00"); -1 for a date or text format.
int formatDecimals(const QString& format);
bool isDateFormat(const QString& format);
bool formatShowsTime(const QString& format);  // a date format with hours, minutes or seconds

// The layout's number or date format as a spreadsheet number format.
QString spreadsheetFormat(const QString& format);

}  // namespace report
