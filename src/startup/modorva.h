#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "platform/components/admission.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"

// Start-up, and the module procedures every window leans on: the selected patient, the account
// checks, the signatories, the share and billing-statement numbers, and the text and amount
// conversions. The login objects and site settings are in startup/globals.h.
namespace ModORVA {

// ---- start-up -------------------------------------------------------------------------------

// The data folder given on the command line; empty means the user's demo folder.
extern QString gStartupDataFolder;
// The site the demo folder is run as (--demo-site), so that a site's own windows can be walked on
// the demo hospital; empty keeps the folder's own site. No other folder is changed by it.
extern QString gDemoSite;
// Whether connectionString is that of this user's embedded demo folder.
bool IsDemoFolder(const QString& connectionString);

// The program's entry point after the application object exists: logs the user in, reads the
// site settings, writes the login row of the audit log and shows the main window. Returns false
// when the program must end at once: the login was cancelled or refused, the patient component
// is not connected (both silently), or a step failed (its description was shown).
bool Main();

// The program's names. No display name is set: the platform would add it to every window and
// message title, and the system's titles ("Error!", "ORVA") stand as they are.
void setApplicationIdentity();

// The exit code of a run that Main ended at once: 0 when the user cancelled or was refused at
// the login (nothing failed), 1 when a step failed.
int startupExitCode();

// Start-up up to the login row (everything but showing the main window), with the same
// results and messages as Main.
bool StartSession();

// Puts the windows of start-up in the window catalog (frmUserSettings, frmUserPassword,
// frmTransferPassword); StartSession does it before anything else.
void registerStartupWindows();

// Shows the main window (frmMain) modeless and makes it the parent of the windows that follow.
// Defined with the main window.
void showMainWindow();

// The login component's department: only credit-and-collection staff log in.
inline constexpr const char* kPasswordDeptCode = "7";
inline constexpr const char* kLoginLogText = "LogIn (ORVA):";
inline constexpr int kCommandTimeoutSeconds = 120;
// The workstation's general date-and-time form of gLoginDate and gCurDate.
inline constexpr const char* kGeneralDateTimeFormat = "MM/dd/yyyy hh:mm:ss";

// Reads the first row of "Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo" into
// the site settings, with the Null rules of each column: a Null Company, Address1,
// MTSServerName, ReceivablePassword or switch other than isSOAColumnar raises "Invalid use of
// Null"; an empty table raises the missing-record error. Raises db::Error.
void ReadSiteSettings(db::Connection& connection);

// The report folder of a site: the program's folder, "/REPORTS_" and the site code.
QString ReportPathFor(const QString& clientName);

// The proposed number of the next login row: the largest present plus 1, or a Null value when
// the log is empty. Raises db::Error.
QVariant GetNextLogSequence();

// The login statement: opens the run's login row for gEmployeeCode with gLoginLogText and
// gLoginDate. The procedure takes the proposal only while it is free, so two workstations that
// proposed the same number each get a row of their own; returns the number the row got (0 when
// the procedure returns none). Raises db::Error.
qint64 WriteLoginRow(const QVariant& proposedSequence);

// ---- selected patient -----------------------------------------------------------------------

// The row selected in the patient search window's list.
struct SelectedPatient {
    QString hospNum;          // the row's text
    QString admissionNumber;  // column 1; empty in the master-file mode of the search window
    QString dischargeDate;    // column 6, as the list shows it
    QString accountNum;       // column 8
};
// The search window reads its list: no value while the list is disabled or no row is
// selected. It may raise; an error reads as no selection.
using SelectedPatientSource = std::function<std::optional<SelectedPatient>()>;
// Put in place by the search window when it loads (an empty function when it unloads); with no
// source nothing is selected.
void setSelectedPatientSource(SelectedPatientSource source);

inline constexpr const char* kSelectPatientMessage =
    "Please select patient's record from the grid!\nNote: Be sure you have searched records";

// Takes the selected row into gPickHospNum, gPickAdmissionNumber, gPickAccountNum, gPickDcrDate
// and gPickHasDcrDate (the discharge date, trimmed, is not empty). With no selection it shows
// kSelectPatientMessage (information icon) and answers false; gPickHasDcrDate and gPickDcrDate
// keep their values then.
bool GetSelectedPatient();
// The admission GetSelectedPatient took, as the one typed reference the windows are handed.
components::AdmissionRef SelectedAdmission();

// The selection's ledger (frmPatientsLedger, through the window catalog) modally, with its
// HospNum, AdmissionNumber and AccountNum. Nothing when nothing is selected.
void OpenPatientsLedger();
// Manual posting (frmManualPosting) of the selection, modally, with its HospNum and its
// AdmissionNumber: "NEW" when Mode is "NEW", else the selection's. Nothing when nothing is
// selected.
void OpenManualPosting(const QString& Mode);

// ---- account checks and signatories (each raises db::Error) ---------------------------------

// The admission (in-patient when IDNum is numeric, else an out-patient visit) is split over
// several payers.
bool IsMultipleAccount(const QString& IDNum);
// The admission has an invoice number for the account (Billing.dbo.fnGetInvoiceNum).
bool IsInvoiced(const QString& IDNum, const QString& AccountNum);
// The payer account's status is "A" (exactly).
bool IsAccountActive(const QString& AccountNum);
// The out-patient visit has at least one pending request.
bool HasPendingRequest(const QString& OPDID);
// gCollector1 to gCollector5 from Billing..sp_Orva_GetCollectors (all empty without a row).
void LoadCollectors();
// gCollectionHead and gCollectionHeadTitle, and at site NUVRA gHeadName, from
// Billing..sp_ORVA_GetHeadInfo; a Null or a missing row reads as empty.
void LoadHeadInfo();

// How old a receivable is: 0 when DateText is no date or lies after today, then 1 under 30
// days, 2 under 60, 3 under 90, 4 under 120, else 5. Days are calendar days to today (the
// workstation's date; the second form takes "today" from the caller).
qint16 GetAgingBucket(const QString& DateText);
qint16 GetAgingBucket(const QString& DateText, const QDate& today);

// ---- share and billing-statement numbers (each raises db::Error) ----------------------------
//
// Each call advances its series and takes the number that its own advance produced (the
// procedure's result row), so two workstations never get the same number. A procedure that
// returns no row (as a hospital server's may) is followed by the read-back of the counter, in
// the same transaction. Empty when the counter table has no row.

QString GetNewOBShareNum();  // 8 digits
QString GetNewERShareNum();  // 8 digits
// The same on a given connection: inside its open transaction the number is the save's own.
QString GetNewOBShareNum(db::Connection& connection);
QString GetNewERShareNum(db::Connection& connection);
QString GetNewBSNum();       // 6 digits at site VOND, else 8
// PatientType "IPD" (exactly) takes the in-patient series, any other value the out-patient one.
QString GetNewBSNumByType(const QString& PatientType);
// The same on a save's own connection, inside its transaction (the number is the save's).
QString GetNewBSNum(db::Connection& connection);
QString GetNewBSNumByType(db::Connection& connection, const QString& PatientType);

// A number zero-padded to `digits`; a longer number keeps all its digits.
QString ZeroPad(qint64 number, int digits);

// ---- text and amount conversions ------------------------------------------------------------

qint16 TrimLen(const QString& Text);
bool IsBlank(const QString& Text);
QString UpperTrim(const QString& Text);
// Every "'" becomes "`" (free text is stored so).
QString ReplaceApostrophe(const QString& Text);
// Every "'" doubled, for a text placed between apostrophes.
QString QuoteSql(const QString& Text);
// Whether Text reads as a number: db::IsNumeric (blanks around it, a sign or parentheses,
// grouping commas, a decimal point, an exponent). An in-patient admission number is numeric.
bool IsNumeric(const QString& Text);
// "" gives "0.00"; Style 1 "####0.00" (no grouping: the form sent to the database), any other
// Style "#,##0.00" (the form shown). A text that is not a number comes back unchanged.
QString FormatAmount(const QString& Amount, qint16 Style);
// The amount Text holds ("1,500.00" is 1500), else 0. The one reader of amount texts; a number
// beyond an amount's range raises Overflow (db::Error 6).
db::Currency ToCurrency(const QString& Text);
// The number Text holds (db::readNumber, every decimal kept), else 0.
double ToNumber(const QString& Text);
// "" when the value without blanks is empty; a number as its plain text ("1234.5"); anything
// else as its text.
QString ToText(const QVariant& Value);

}  // namespace ModORVA
