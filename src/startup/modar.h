#pragma once

#include <QDate>
#include <QString>

#include "platform/db/connection.h"

class QProgressBar;

// The receivable module: the new patient, visit, admission and charge-slip numbers, the writers
// of manual registration and posting, three small look-ups, and the text, date and name helpers.
namespace ModAR {

// ---- numbers --------------------------------------------------------------------------------

// A new hospital number (Patient_Data..sp_adm_GetNewHospNum, output "@HospNum"). On any error
// "Unable to assign a new hospnum" (critical, titled "Error") and "".
QString GetNewHospNum();
// "P" and a new out-patient visit number (Patient_Data..sp_aopd_GetNewOPDID, output "@IdNum").
// On any error "Unable to assign a new OPD Number" and "".
QString GetNewOPDID();
// A new temporary admission number (Patient_Data..sp_adm_GetTempIDNum, output "@IdNum"). On any
// error "Unable to assign a new Admission Number" and "".
QString GetTempIDNum();

// The next charge slip: "C", the number and "AR" (C1523AR); at site PELDOR "B" and the number
// for a charge slip (SlipType 0), "PK" and the number for a package slip (any other). The
// counter of BILLING..tbBillChargeSlip is advanced in one statement and read back in the same
// transaction (the caller's, when one is open), so no two workstations get the same number; an
// empty table gets its row with 1. Raises db::Error.
QString GetNextChargeSlipNumber(qint16 SlipType);
// The advance and read-back above on `connection`: the number alone. Raises db::Error.
qint64 TakeChargeSlipNumber(db::Connection& connection);
// The text of a charge-slip number at the site, for the number and slip type as above.
QString ChargeSlipText(qint64 number, qint16 SlipType, const QString& clientName);

// ---- receivable writers ---------------------------------------------------------------------
//
// Each runs its procedure on the login connection with the values as bound texts, in order, and
// answers true; on any error it shows the error's description (critical, titled "Error!") and
// answers false. None opens, commits or rolls back a transaction: the caller brackets them.

// Billing..sp_Orva_ManualPosting; the hospital number and the account number are sent trimmed.
bool SaveManualPosting(const QString& HospNum, const QString& IDNum, const QString& DischargeDate,
                       const QString& BillingDate, const QString& AccountNum, const QString& DueDate,
                       const QString& GuarantorName, const QString& GuarantorAddress, const QString& GuarantorEmployer,
                       const QString& GuarantorTelNum, const QString& EmployerAddress, const QString& UserID,
                       const QString& AdmissionDate, const QString& Age);
// Billing..sp_ORVA_UpdateMasterFile.
bool UpdateMasterFile(const QString& HospNum, const QString& LastName, const QString& FirstName,
                      const QString& MiddleName, const QString& HouseStreet, const QString& Barangay,
                      const QString& ZipCode, const QString& Sex, const QString& BirthDate, const QString& Age,
                      const QString& CivilStatus, const QString& SSSNum);
// BILLING..sp_ORVA_SaveCharges, one transaction line.
bool SaveCharges(const QString& PatientType, const QString& IDNum, const QString& HospNum, const QString& RefNum,
                 const QString& RevenueID, const QString& ItemID, const QString& Quantity, const QString& Amount,
                 const QString& UserID, const QString& RoomID, const QString& DrCr, const QString& AccountNum);

// ---- look-ups -------------------------------------------------------------------------------

// The company's class (Build_File..tbCoCompany), "" when the account is not found. Raises db::Error.
QString GetCompanyClass(const QString& AccountNum);
// The clerk's name (Patient_Data..sp_Adm_GetClerkName); "" when not found and on any error.
QString GetClerkName(const QString& ClerkID);
// "town, province" of the zip code (Build_File..tbcoAddress), "" when not found. Raises db::Error.
QString GetZipCodeDesc(const QString& ZipCode);

// ---- text helpers ---------------------------------------------------------------------------

// Text padded in front with the first character of PadChar up to Length, or cut to its first
// Length characters.
QString PadLeft(const QString& Text, const QString& PadChar, qint16 Length);
// The first character unchanged; each later one in capitals after ",", "-" or a blank, else in
// small letters ("juan SANTOS-reyes" gives "juan Santos-Reyes").
QString ProperCase(const QString& Text);
// Whether Text's first character, in capitals, is A to Z (false for ""). Text is cut to that
// first character, as the callers expect.
bool IsFirstCharLetter(QString& Text);

// ---- dates ----------------------------------------------------------------------------------

// A date text as the workstation and the database write it (db::readDate: "mm/dd/yyyy",
// "m/d/yy" with 00-29 as 2000-2029 and 30-99 as 1930-1999, "yyyy-mm-dd", with or without a
// time); an invalid date for anything else, the empty mask "  /  /    " and impossible dates
// such as "02/30/2026" included.
QDate ToDate(const QString& Text);
// The forms in which dates go to the database: "mm/dd/yyyy", and for the end of a period
// "mm/dd/yyyy 23:59:59.99".
QString ToSqlDate(const QDate& date);
QString ToSqlPeriodEnd(const QDate& date);

// The days of the month as text: "" outside 1 to 12, "29" or "28" for February by the year.
QString GetDaysInMonth(qint16 Month, qint16 Year);
// Whole years (days / 365, rounded down) from BirthDate to AsOfDate; 0 when either is no date.
qint16 ComputeAge(const QString& BirthDate, const QString& AsOfDate);

// ---- keys and controls ----------------------------------------------------------------------

// For a KeyPress handler: a to z in capitals, "'" as "`", any other key unchanged. (A window
// that only upper-cases installs ui::installUpperCase with Apostrophe::ReplaceWithBackQuote.)
int UpperCaseKey(int KeyAscii);

// Min 0, Max Last - First + 1; shown when Last > First (never hidden here).
void InitProgressBar(QProgressBar* Bar, qint16 First, qint16 Last);

// ---- names ----------------------------------------------------------------------------------

inline constexpr const char* kNameSuffixMessage =
    "Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname...";

// Whether the name may be saved: a blank name answers AllowBlank; a name holding a suffix
// (" SR ", " JR ", " II", " IV" once padded with a blank each side) is refused with
// kNameSuffixMessage; a name the spelling check (Patient_Data..sp_Adm_ValidateLastName, through
// the patient component) does not know is asked about, Yes keeping it. Raises db::Error when the
// check fails.
bool ValidatePatientName(const QString& Name, bool AllowBlank, bool IsLastName);

}  // namespace ModAR
