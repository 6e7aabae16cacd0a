#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

// The small helpers of the data-access classes and of the site reports that read through them.
// None of them touches the database.
namespace ModFunctionsBasic {

// The list kind of the utility look-up list, set by the window that opens it.
extern qint16 gUtilityMode;
// Never assigned: the default mouse pointer the look-up list restores.
extern qint16 gDefaultMousePointer;

// Selects the box's whole text (on its got-focus).
void HighlightText(QLineEdit* Box);
// The value as a 16-bit integer: 0 when its trimmed text is not a number, else the number
// rounded half to even (2.5 is 2, 3.5 is 4), held within -32768 to 32767.
qint16 ToInteger(const QVariant& Value);
// Moves the window to the middle of the screen it is on; its size stays.
void CenterForm(QWidget* Window);
// The first MaxLength characters of Text when it is longer, else Text.
QString TruncateText(const QString& Text, qint16 MaxLength);
// An out-patient consultation number (a digit first, "B" last) or a temporary number ("T"
// followed by a number), compared case-sensitively on the text as given.
bool IsOutPatientNumber(const QString& AdmissionNumber);
// The month before Month (1 to 12) as two digits: "12" for 1.
QString GetPreviousMonth(qint16 Month);
// The year of the month before Month, from today's year (the workstation's date unless given).
QString GetPreviousMonthYear(qint16 Month, const QDate& today = QDate::currentDate());
// The same day of the next month of a date "mm/dd/yyyy", the day held within that month; the
// month is written without a leading zero but for January of the next year ("2/29/2024",
// "01/31/2025").
QString GetSameDayNextMonth(const QString& DateText);

}  // namespace ModFunctionsBasic
