#pragma once

#include <QString>

#include "platform/db/recordset.h"

// The master patient search: its criteria, the birth-date text and the ages it sends, and the
// search itself through the patient component.
namespace patients {

// The birth date as the search matches it: the trimmed year, then "." and the month with two
// digits when the month reads 1 to 12, then "." and the day with two digits when the day reads 1
// to 31 ("1985.03.07"; "1985" for month 13; ".03" with no year). Month and day are read by their
// leading number, rounded half to even; a text whose number is beyond any month ends the result.
QString ConvertToDate(const QString& Year, const QString& Month, const QString& Day);

// The age an age box sends: its leading number without its sign, rounded half to even ("30.5"
// is 30, "-40" is 40, "ABC" is 0). Ages are 16-bit whole numbers: a larger value sends 32767.
int searchAge(const QString& text);

// Whether the year box may be left: blank, or a whole number from 1800 to currentYear.
bool birthYearAllowed(const QString& text, int currentYear);

inline constexpr const char* kInvalidBirthYear = "Invalid year of birth...";

struct MasterSearchCriteria {
    QString lastName, firstName, middleName;
    QString sex;        // "M", "F" or ""
    QString hospNum;    // "" unless the hospital-number tab is current
    QString birthDate;  // ConvertToDate's text
    int lowestAge = 0;
    int highestAge = 0;
};

// Patient_Data..sp_Adm_MasterPatientSearch through the patient component, every value bound (the
// texts trimmed, the ages whole numbers). Column 3 of the rows is the hospital number. Raises
// db::Error.
db::Recordset MasterPatientSearch(const MasterSearchCriteria& criteria);

}  // namespace patients
