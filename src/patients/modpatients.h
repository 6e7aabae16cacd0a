#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

#include "common/codelookupfield.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "startup/moderrorhandling.h"

namespace Ostrine {
class clsPatient;
}

// The patient windows' logic that needs no widget: how the search window reads its search text
// and which load procedure it calls, the saves of the account change, the profile and the
// zoning, and the small rules of their entry boxes.
namespace patients {

// Opens the in-patient admission in the admission component (gAdmission); false when it is not
// found.
bool openInPatientAdmission(const QString& admissionNumber, const QString& hospNum);

// Opens the out-patient consultation in the patient search's out-patient; false when it is not
// found or cannot be read (a db::Error is not passed on).
bool openOutPatientVisit(const QString& consultationNumber);

// ---- patient search -------------------------------------------------------------------------

inline constexpr const char* kSelectorAdvanced = "Advanced";
inline constexpr const char* kSelectorLastName = "Last Name";
inline constexpr const char* kSelectorHospitalNumber = "Hospital #";
inline constexpr const char* kSelectorAdmissionNumber = "Admission #";

inline constexpr const char* kSearchHint =
    "Enter the Name (Last, First, Middle), Admission No. OR Hospital No. (prefixed by an H)";
inline constexpr const char* kEnterSearchKey = "Please enter Patient's Last Name, Admission Number or Hospital Number!";
inline constexpr const char* kNoPatientMatch = "No patient match was found.";
inline constexpr const char* kPatientSearchTitle = "Patient Search";

// What an "Advanced" search text is.
enum SearchKeyType : int {
    kSearchKeyName = 1,
    kSearchKeyHospitalNumber = 2,   // "H" and the number
    kSearchKeyAdmissionNumber = 3,  // digits, or digits and "B" (an emergency-room visit)
};

// The kind of an "Advanced" search text (already trimmed and upper-cased): all numeric is an
// admission number; "H" followed by a number a hospital number; digits followed by "B" an
// out-patient consultation number; anything else, "H" and "B" alone included, a name.
int GetSearchKeyType(const QString& text);

// The three values of a load procedure, in its order of arguments.
struct SearchArguments {
    QString lastName;
    QString hospNum;
    QString admissionNumber;

    bool isEmpty() const { return lastName.isEmpty() && hospNum.isEmpty() && admissionNumber.isEmpty(); }
    bool operator==(const SearchArguments&) const = default;
};

// Reads the search text as the selector says. "Advanced" trims and upper-cases the text and
// classifies it (GetSearchKeyType; a hospital number loses its "H"). The other three entries
// take the text unchanged as the one value they name; a selector text that is none of the four
// (typed over) gives three empty values. The comparison of the selector is exact.
SearchArguments readSearchText(const QString& selector, const QString& text);

// The filter options of the search window, numbered as optPatientType.
enum class PatientFilter : int { InPatient = 1, OutPatient = 2, Both = 3 };

// "Billing..sp_ORVA_LoadInPatients", "Billing..sp_ORVA_LoadOutPatients" or
// "Billing..sp_ORVA_LoadAllAdmissions".
QString loadProcedure(PatientFilter filter);

// The admissions and consultations matching the search: the filter's load procedure with the
// three values, each trimmed. Raises db::Error.
db::Recordset loadPatients(db::Connection& connection, PatientFilter filter, const SearchArguments& arguments);
// The same with the rows handed to `rows` as they come (the list of a search of any size).
void loadPatients(db::Connection& connection, PatientFilter filter, const SearchArguments& arguments,
                  db::RowSink& rows);

// The icon key of a result row: "In" when its PatientType is "IN" exactly, else "Out".
QString rowIconKey(const QVariant& patientType);

// ---- dates of the entry windows -------------------------------------------------------------

// The masked date boxes ("##/##/####"): their empty text and the form of a date in them.
inline constexpr const char* kEmptyDateMask = "  /  /    ";
inline constexpr const char* kDateFormat = db::kDateForm;

// A date of the patient component in a masked box: "mm/dd/yyyy", or whenUnset when the date is
// not set (the component's zero date).
QString maskedDateText(const QDateTime& date, const QString& whenUnset);
QString maskedDateText(const QDate& date, const QString& whenUnset);

// Today as the server said at start-up (gCurDate); the workstation's date when that cannot be
// read.
QDate serverToday();

// "Town, Province" as the windows show a place: the town trimmed, ", ", the province.
QString townProvince(const QString& town, const QString& province);

// ---- change of account number ---------------------------------------------------------------

inline constexpr const char* kPersonalAccount = "PERSONAL";
inline constexpr const char* kAccountCodeDoesNotExist = "Account Code does not exist...";

// The company of an account code (the billing component's company search on the code trimmed):
// its code and name; none when it has none.
std::optional<CodeLookupField::Found> companyByCode(const QString& code);

// The code search's address (by zip code), religion and nationality lists: the code found or
// picked and its name ("Town, Province" for an address); none when nothing was. Raises db::Error.
std::optional<CodeLookupField::Found> addressByZipCode(const QString& text);
std::optional<CodeLookupField::Found> religionByCode(const QString& text);
std::optional<CodeLookupField::Found> nationalityByCode(const QString& text);

// Changes the admission's payer account (Billing..sp_ORVA_UpdateAccountNum with the admission
// number, the code as given and the user id) in one transaction. Raises db::Error after rolling
// it back.
void SaveAccountNumber(db::Connection& connection, const QString& admissionNumber, const QString& accountCode,
                       const QString& userId);

// Refreshes the admission's receivable row after an account change
// (Billing..spOrva_UpdateReceivableInfo with the admission number, Null in place of the status
// and the user id). Raises db::Error.
void RefreshReceivableInfo(db::Connection& connection, const QString& admissionNumber, const QString& userId);

// ---- patient profile ------------------------------------------------------------------------

// The civil-status code of a text of the drop-down ("Child" "0" … "Divorced" "5"), compared
// exactly; none for any other text.
std::optional<QString> civilStatusCode(const QString& text);

// An account code the profile takes as the patient's own account without a look-up: longer than
// four characters, with its first six characters numeric.
bool isOwnAccountCode(const QString& code);

// The linked patient number (SeqNum of Patient_Data..tbMaster, a Null read as ""); "" when the
// patient is not in the master file. Raises db::Error.
QString readLinkNumber(db::Connection& connection, const QString& hospNum);

// Whether the hospital number is already in Patient_Data..tbMaster. Raises db::Error.
bool hospitalNumberExists(db::Connection& connection, const QString& hospNum);

// The profile's fields as the window shows them, for the patient component's record.
struct ProfileEntry {
    QString hospNum;  // trimmed before it is stored
    QString lastName, firstName, middleName;
    QString accountCode;  // blank: the patient's own account (his hospital number)
    QString houseStreet, barangay, zipCode;
    bool female = false;
    QString birthDate;    // the masked box's text
    QString civilStatus;  // the drop-down's text
    QString sssNumber, birthPlace;
    QString nationalityCode, religionCode;
    QString spouse, mother, father;
    QString linkNumber;  // trimmed before it is stored
};

// Empties the component's record, so that a new patient takes nothing over from the patient
// some window loaded into it before (the record keeps fields the profile never writes, such as
// the telephone number, and would store them under the new number).
void startNewPatientRecord(Ostrine::clsPatient& record);

// Puts the entry into the record, in the component's order: the hospital number first (a number
// other than the record's empties it), then the names, the account, the address, sex, birth
// date, the civil status (only for a text of the drop-down), the social-security number, the
// birth place, nationality, religion and the three relatives.
void fillPatientRecord(Ostrine::clsPatient& record, const ProfileEntry& entry);

// Stores the profile in one transaction: the record through the component's Update, then the
// linked patient number (an update of Patient_Data..tbMaster's SeqNum for the hospital number).
// False, with nothing written, when Update refuses the record. Raises db::Error after rolling
// back.
bool SavePatientProfile(db::Connection& connection, Ostrine::clsPatient& record, const ProfileEntry& entry);

// ---- zoning entry ---------------------------------------------------------------------------

// What the zoning save sends, in the procedure's order.
struct ZoningEntry {
    QString admissionNumber;  // untrimmed
    QString zone;             // as shown
    QString dischargeDate;    // the masked box's text
    QString hospitalBill;     // as typed
    QString medicalFee;
};

// The discharge-date value of the save: "" for the empty mask, else the date as "mm/dd/yyyy".
QString dischargeDateArgument(const QString& maskedText);

// The amount an amount box holds, as the plain number the save sends ("1,500.00" gives "1500"),
// read by the system's one amount reader; none when the text is no amount, an empty box
// included.
std::optional<QString> zoningAmountArgument(const QString& text);

// The five values of Billing..sp_ORVA_SaveZoning; the amounts as zoningAmountArgument gives them
// (a text that is no amount goes as typed, for the procedure to refuse).
db::Params zoningArguments(const ZoningEntry& entry);

// Stores the zoning (Billing..sp_ORVA_SaveZoning) in one transaction. Raises db::Error after
// rolling it back.
void SaveZoningEntry(db::Connection& connection, const ZoningEntry& entry);

// ---- the read-only windows' loads (each raises db::Error) ---------------------------------------

// The company build file: every company (a list row each) or the one record of a code.
db::Recordset LoadCompanyList(db::Connection& connection);
db::Recordset LoadCompanyRecord(db::Connection& connection, const QString& code);

// The emergency-room findings of an admission; none without a row.
struct ERFindings {
    QString patientName;
    QString findings;
};
std::optional<ERFindings> LoadERFindings(db::Connection& connection, const QString& admissionNumber);

// The patients' master file rows whose last name begins with the text.
db::Recordset LoadMasterFile(db::Connection& connection, const QString& lastName);

// The payer account an admission is billed to and its company, trimmed; none without a row.
struct AdmissionAccount {
    QString accountNum;
    QString company;
};
std::optional<AdmissionAccount> LoadAdmissionAccount(db::Connection& connection, const QString& admissionNumber);

}  // namespace patients
