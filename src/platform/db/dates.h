#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The one reader of date texts: what a user types, what a procedure converts, what the database
// layer and the T-SQL rewriter read. Two-digit years follow the old workstation's window.
namespace db {

// 00-29 are 2000-2029, 30-99 are 1930-1999 (a birth date "01/05/45" is 1945). A year written
// with more than two digits is taken as it stands.
int fullYear(int year, int digitsWritten);

// A date text as the workstation and the database write it: "mm/dd/yyyy" and "m/d/yy" (also with
// "-" or "." between the parts), "mm/dd" (this year), "yyyy-mm-dd" (the stored form), "mon dd yyyy" and "dd mon yyyy", each with an optional time "hh:mm[:ss[.fff]]" and
// AM/PM. An invalid value for anything else: an empty text, the empty mask "  /  /    ",
// letters, digits alone ("20240102"), or an impossible date such as "02/30/2026" (never moved to another day).
QDateTime readDateTime(const QString& text);
QDate readDate(const QString& text);

// The one form the workstation writes a date in, to a box and to the server.
inline constexpr const char* kDateForm = "MM/dd/yyyy";

// A date as the workstation writes it ("mm/dd/yyyy"); whenNone for an invalid date.
QString dateText(const QDate& date, const QString& whenNone = {});

}  // namespace db
