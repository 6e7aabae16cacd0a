#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

#include "common/payershares.h"
#include "common/reportdialog.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"
#include "startup/userrights.h"
#include "startup/windowcatalog.h"

// The patient's ledger without its window: the account card of one admission or consultation
// as plain values, the payer slots, the aging, which controls the user may use, the saves of the
// status, remarks and flags, and what each command button and popup item opens with which values.
namespace ledger {

// ---- the admission ----------------------------------------------------------------------------

// What the opener hands the ledger.
struct LedgerInputs {
    QString hospNum;
    QString admissionNumber;  // numeric: a confinement; anything else: an out-patient consultation
    QString accountNum;
};

// "Billing..sp_ORVA_LoadConfinementBill_OutPatient" for a number whose last character is a
// capital "B" (an emergency-room visit), "Billing..sp_ORVA_LoadConfinementBill" for every other.
QString billProcedure(const QString& admissionNumber);

// The table holding the admission's flags: "Patient_Data..tbPatient" for a numeric number, else
// "Patient_Data..tbOutPatient"; the remarks: "Patient_Data..tbPatient2" or the consultation's.
QString flagTable(const QString& admissionNumber);
QString remarksTable(const QString& admissionNumber);

// ---- the card ---------------------------------------------------------------------------------

// The admission or consultation as the patient component opened it.
struct AdmissionHeader {
    bool opened = false;
    QString accountNumber, company, room;
    QDateTime admissionDate, dischargeDate, billingDate;   // invalid: no date
    QString admittingClerk, billingClerk, dischargeClerk;  // the clerks' names
};

// The patient of the master file.
struct PatientInfo {
    QString hospitalNumber, lastName, firstName, middleName;  // names trimmed
    QString sex, telNumber;
    QString houseStreet, barangay, town, province, zipCode;
};

// "Mr. " for the sex code "M" exactly, else "Ms. ", then the trimmed first and last names.
QString addresseeName(const QString& sex, const QString& firstName, const QString& lastName);
// House and street, barangay, town (each trimmed, by blanks), ", ", province, a blank, zip code.
QString cardAddress(const PatientInfo& patient);
QString streetBarangay(const PatientInfo& patient);

// The four amounts of the bill and its total: professional fees + hospital bill - Medicare -
// payments.
struct BillTotals {
    bool found = false;
    db::Currency hospitalBill, medicare, profFee, payment;
    db::Currency total() const { return profFee + hospitalBill - medicare - payment; }
};

// One row of the payer split as the procedure returns it.
using PayerRow = payers::PayerShare;

// The six payer slots of the card: slot 3 is the primary account, 0, 1, 2, 4 and 5 the 1st to
// 5th further payers.
inline constexpr int kPayerSlots = 6;
inline constexpr int kPrimarySlot = 3;
inline constexpr std::array<int, 5> kFurtherSlots{0, 1, 2, 4, 5};

struct PayerSlot {
    QString account, company, invoice;
    std::optional<db::Currency> amount;  // none: the box stays empty
};
using PayerSlots = std::array<PayerSlot, kPayerSlots>;

// The slots the rows fill, in the order returned: a primary row (Null reads false) fills slot 3,
// the last one winning; the others the next free slot of 0, 1, 2, 4, 5, a sixth and further one
// being skipped. No rows: slot 3 keeps the admission's own account (primary) and takes the
// remainder of the total bill (primaryRemainder). The slots always start empty, so that a payer
// an earlier load showed and the split no longer returns is neither shown nor subtracted.
PayerSlots mapPayerRows(const QList<PayerRow>& rows, const PayerSlot& primary, db::Currency totalBill);

// The total bill less the amounts of slots 0, 1, 2, 4 and 5 (an empty one counting 0).
db::Currency primaryRemainder(db::Currency totalBill, const PayerSlots& payers);

// What each payer still owes: a further payer its share less what was credited under its account
// (paid, by account), the primary payer the rest of the total bill, so that the slots always add
// up to the card's total. Slots without an amount stay empty.
void settlePayerSlots(PayerSlots& payers, const QMap<QString, db::Currency>& paid, db::Currency totalBill);
// What the lines credited under each payer account of the admission add up to (its payments and the
// credits against its fees; not the national insurer's share), by the ledger's one rule. Raises
// db::Error.
QMap<QString, db::Currency> LoadPaidByAccount(db::Connection& connection, const QString& admissionNumber);
// The payer slots of the card: the stored split's rows (into rows) mapped and settled against what
// each payer has paid.
PayerSlots LoadPayerSlots(db::Connection& connection, const QString& admissionNumber, const PayerSlot& primary,
                          db::Currency totalBill, QList<PayerRow>& rows);

// The receivable row of the account.
struct ReceivableStatus {
    bool found = false;
    QString lastUpdated, userName, remarks;
    int accountStatus = 0;  // 0 "O.K.", 1 "D.A.", 2 "B.D."
    bool lateCharges = false;
    bool adjust = false;
};

// The status list of the card, entries 0 to 2, and the stored codes "0" to "2" in that order.
inline const QStringList kStatusEntries{QStringLiteral("O.K."), QStringLiteral("D.A."), QStringLiteral("B.D.")};
// The code of a status text (trimmed): "O.K." "0", "D.A." "1", "B.D." "2"; none for any other.
std::optional<QString> statusCode(const QString& statusText);

// The admission's own flags.
struct AccountFlags {
    bool excludePHIC = false;
    bool badDebt = false;
};

// The aging label of a bucket: "Current", "30 Days", "60 Days", "90 Days", "120 Days & Over", and
// "" for 0 (no date, or a date after today).
QString agingLabel(int bucket);
// The aging bucket of the discharge date counted to today (ModORVA::GetAgingBucket); an account
// not discharged ages from today, so it is always current.
int agingBucket(const QDateTime& dischargeDate, const QDate& today);

// Everything one load shows, with the values the commands read.
struct LedgerCard {
    LedgerInputs inputs;
    AdmissionHeader header;
    bool hasPatient = false;  // a hospital number was given: the names are the master file's
    PatientInfo patient;
    bool blocklisted = false;
    BillTotals bill;
    QList<PayerRow> payerRows;
    PayerSlots payers;
    std::optional<QString> invoiceNumber;  // none: no row came back
    ReceivableStatus receivable;
    AccountFlags flags;
    int agingBucket = 0;

    // The kept values of the commands.
    QString addresseeName() const;
    QString address() const { return cardAddress(patient); }
    QString admissionDateText() const;  // "mm/dd/yyyy hh:mm:ss", "" without a date
    QString dischargeDateText() const;
    QString statusCode() const { return QString::number(receivable.accountStatus); }
};

// A date or time of the card: "MM/dd/yyyy" and "hh:mm AM/PM", "" for no date.
QString cardDate(const QDateTime& date);
QString cardTime(const QDateTime& date);

// The loads, each one read (raise db::Error).
BillTotals LoadBillTotals(db::Connection& connection, const QString& admissionNumber);
std::optional<QString> LoadInvoiceNumber(db::Connection& connection, const QString& admissionNumber);
ReceivableStatus LoadReceivableStatus(db::Connection& connection, const QString& admissionNumber);
// The flags of the admission whose IDNum is the trimmed admission number; none set without a row.
AccountFlags LoadPHIC(db::Connection& connection, const QString& admissionNumber);
// The patient's master row has PatientStatus "B" (any case).
bool IsBlocklisted(db::Connection& connection, const QString& hospNum);

// The admission header through the patient component (gAdmission, or its out-patient object).
// A consultation that cannot be opened, or whose read fails, gives a header not opened.
AdmissionHeader LoadAdmissionHeader(const LedgerInputs& inputs);
// The patient through the patient component's master record; empty when not found.
PatientInfo LoadPatientInfo(const QString& hospNum);

// The whole load in its order: the header, the audit remark (audit, given the remark "Open
// Patient Info <admission>;"), the patient, the blocklist mark, the bill, the payers, the
// endorsement and the receivable row, the flags. It writes nothing but what audit writes.
LedgerCard LoadLedgerCard(db::Connection& connection, const LedgerInputs& inputs, const QDate& today,
                          const std::function<void(const QString& remark)>& audit);

// ---- who may use what -------------------------------------------------------------------------

inline constexpr int kButtonCount = 19;

// The state of the card's controls after a load.
struct ControlStates {
    std::array<bool, kButtonCount> enabled{};
    std::array<bool, kButtonCount> visible{};
    bool lateCharges = false;  // chkLateCharges
    bool remarks = true;       // txtRemarks
    bool status = true;        // cmbStatus
};

// The design state changed by the user's rights (the ledger's guards; no row grants nothing),
// then by the discharge rule (while the search window's selection has no discharge date, buttons
// 1 to 13 but 9, the remarks and the status are disabled), then by the site (the two salary-
// deduction buttons show only at RUQ).
ControlStates ledgerControlStates(const ModORVA::RightsRow& rights, bool pickHasDischargeDate, const QString& site);

// ---- saves ------------------------------------------------------------------------------------

// Stores the status and the remarks in one transaction: Billing..spOrva_UpdateReceivableInfo with
// the admission number, the code and the user id, then the remarks (as typed) of the admission
// named by idNumText. Returns the code stored: that of statusText, or currentCode when the text is
// none of the three. Raises db::Error after rolling back.
QString SaveReceivableStatus(db::Connection& connection, const QString& admissionNumber, const QString& idNumText,
                             const QString& statusText, const QString& currentCode, const QString& remarks,
                             const QString& userId);

enum class Flag { BadDebt, ExcludePHIC, MedicareAdjustment };
// Sets the flag of the admission to "1" or "0": bad debt and exclude PHIC in the row of the
// trimmed idNumText, the adjustment in the row of the admission number as given. Raises db::Error.
void SaveFlag(db::Connection& connection, Flag flag, const QString& admissionNumber, const QString& idNumText,
              bool set);

// Opens or closes the account for late charges: the log row ("OPEN" or "CLOSE" under
// employeeCode), then the receivable row's flag, in one transaction. Raises db::Error after
// rolling back.
void SaveLateCharges(db::Connection& connection, const QString& admissionNumber, const QString& employeeCode,
                     bool open);

// ---- commands ---------------------------------------------------------------------------------

// The admission has its receivable row in Billing..tbOrvaMaster. Raises db::Error.
bool HasReceivableRow(db::Connection& connection, const QString& admissionNumber);

// "Billing..sp_ORVA_RecomputeInPatient" for a confinement, "..._RecomputeOutPatient" otherwise.
QString recomputeProcedure(const QString& admissionNumber);
void RecomputeBill(db::Connection& connection, const QString& admissionNumber);

// The patient's sex (Patient_Data..tbmaster); "" without a row. Raises db::Error.
QString PatientSex(db::Connection& connection, const QString& hospNum);

// What follows a command window's closing.
enum class Refresh { Nothing, BillPayersReceivable, WholeCard, BlocklistMark };

// One command button.
struct ButtonCommand {
    int index = 0;
    QString tooltip;
    QString window;      // the window it opens; "" when it acts itself or opens a popup
    bool popup = false;  // a drop-down button: its click opens nothing
    bool needsReceivable = false;
    bool closesLedger = false;
    bool owned = false;  // shown with the ledger as owner
    Refresh after = Refresh::Nothing;
};
// The nineteen buttons by index, and their order left to right on the bar.
const std::array<ButtonCommand, kButtonCount>& buttonCommands();
inline constexpr std::array<int, kButtonCount> kButtonOrder{10, 0,  1,  2,  3,  14, 4,  5,  6, 7,
                                                            8,  11, 12, 13, 15, 9,  17, 16, 18};

// What the commands read of the card as it shows.
struct CommandContext {
    LedgerInputs inputs;
    QString hospNumBox, idNumBox, room, account;  // txtHospNum, txtIDNum, txtRoom, txtAccount(0)
    QString lastName, firstName, middleName;      // txtPatientName(0) to (2)
    QString totalBill;                            // txtTotalBill
    std::array<QString, kPayerSlots> payerAccounts, payerCompanies, payerAmounts;
    QString addresseeName, address, streetBarangay, town, admissionDate, dischargeDate, sex, telNumber;
    QString gender;  // the master's sex, read for the package entry
};

// The dispatch values a button hands its window, in the order they are set: the admission on the
// card as one reference (orva::admissionInput) to the windows that take it, and the refund
// voucher's IDNum, HospNum, AccountNum (the card's account box) and HospitalBill (a number).
orva::Inputs dispatchValues(int index, const CommandContext& context);

// ---- popup menus ------------------------------------------------------------------------------

// The receivable ledger of kind "E", "C", "M" or "P" of the patient, with the account's name and
// address upper-cased.
report::Request receivableLedgerReport(const QString& hospNum, const QString& kind, const QString& hospitalAddress,
                                       const QString& accountName, const QString& accountAddress);
report::Request listOfAREntriesReport(const QString& admissionNumber, const QString& hospitalAddress);
report::Request roomHistoryReport(const QString& admissionNumber, const QString& addresseeName);
report::Request patientInformationReport(const CommandContext& context, const QString& hospitalAddress);
report::Request accountHistoryReport(const QString& admissionNumber, const QString& addresseeName);
report::Request hbpsReport(const QString& admissionNumber, const QString& hospitalAddress);

// What the ledger's print commands make their reports of.
struct PrintValues {
    CommandContext context;
    QString hospitalAddress, addresseeName;
    QString kind{};                           // the receivable ledger's kind
    QString accountName{}, accountAddress{};  // the receivable ledger's account
};
// The ledger's print commands, by the name of the menu item or button that runs them.
const reportkit::ReportTable<PrintValues>& printTable();

// Company and Address of Billing..sp_ORVA_GetAccountName for the trimmed hospital number; empty
// texts for a Null or no row. Raises db::Error.
std::pair<QString, QString> AccountNameAndAddress(db::Connection& connection, const QString& hospNum);

// The amount of the reminder letter: the hospital bill still owed (HospitalBillSummarized of
// Billing..sp_ORVA_ComputeCompleteHospitalBill; 0 for a Null or no row). The letter lists the
// doctors' fees of the admission on its own, so they are not added here. Raises db::Error.
db::Currency ReminderLetterAmount(db::Connection& connection, const QString& admissionNumber);

// The values of the reminder letter, in the order they are set.
orva::Inputs reminderLetterValues(const CommandContext& context, db::Currency amount);
// The confinement dates of the letter: "MM/dd/yyyy - MM/dd/yyyy", a missing date an empty part.
QString confinementDates(const QString& admissionDate, const QString& dischargeDate);

// The values of the promissory note, of the confinement-balances dialog and of the
// consolidation window.
orva::Inputs promissoryNoteValues(const CommandContext& context);
orva::Inputs confinementBalancesValues(const CommandContext& context);
orva::Inputs consolidationValues(const CommandContext& context);

// Billing..sp_Billing_CheckIfConsolidated gives a row. Raises db::Error.
bool IsConsolidated(db::Connection& connection, const QString& admissionNumber);
// Billing..sp_BILLING_UnConsolidate with the admission, the patient and the user; false, without
// a message, when it fails.
bool Unconsolidate(db::Connection& connection, const QString& admissionNumber, const QString& hospNum,
                   const QString& userId);

}  // namespace ledger
