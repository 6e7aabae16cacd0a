#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "ledger/modledger.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"
#include "platform/db/dates.h"
#include "platform/db/recordset.h"

// The receivable postings made by hand beside the ledger: the header of a manual posting with its
// due date and credit limit, and the correction of an official receipt's data. No widget here.
namespace posting {

inline constexpr const char* kNewAdmission = "NEW";
using db::kDateForm;
inline constexpr const char* kAccountCodeDoesNotExist = "Account Code does not exist...";

// ---- dates of the masked boxes ------------------------------------------------------------------

// A masked date box ("##/##/####") is blank when its text without blanks is "//".
bool isBlankDate(const QString& maskedText);
// The date a masked box holds; an invalid date when blank or impossible.
QDate dateOf(const QString& maskedText);
// "mm/dd/yyyy", or "" for an invalid date: the form a date goes to the box and to the server.
using db::dateText;

// The due date an admission starts with: the one stored on the server wins; without it the
// discharge date and thirty days; without either, none.
std::optional<QDate> initialDueDate(const std::optional<QDate>& stored, const QDate& discharge);

// What the checks of a typed discharge date say, in order (empty: accepted): not a date, a date
// today or later, a date before the admission date (both of the last two can be said).
QStringList dischargeDateRefusals(const QString& dischargeText, const QString& admissionText, const QDate& today);

inline constexpr const char* kInvalidDate = "Invalid Date!";
inline constexpr const char* kDateNotBeforeToday = "Please enter a date earlier than today!";
inline constexpr const char* kDateBeforeAdmission =
    "Please enter a date not earlier than the Admission Date or Admission Date!";

// ---- reads ------------------------------------------------------------------------------------------

// The credit-limit row of an admission (Billing..spOrva_Search_CreditLimit): the credit line
// as stored and its three parts, as texts ("" for a Null).
struct CreditLimitRow {
    QString creditLine;
    QString check;
    QString card;
    QString loa;
};
std::optional<CreditLimitRow> loadCreditLimit(db::Connection& connection, const QString& admissionNumber);

// The due date stored for an admission (Billing..sp_ORVA_LoadDueDate); none for a Null or no row.
std::optional<QDate> loadDueDate(db::Connection& connection, const QString& admissionNumber);

// The sum of the three parts of a credit limit, each read as an amount (an empty box is 0.00),
// as "0.00".
QString creditLimitOfParts(const QString& check, const QString& card, const QString& loa);

// Whether an account code of an account box is a personal account: the hospital number rule
// (longer than four characters, its first six numeric). Such a code must name a patient of the
// master file; the old check took any digit string unseen.
bool isPersonalAccountCode(const QString& code);
bool personalAccountExists(db::Connection& connection, const QString& code);
// A personal account code that names a patient of the master file (on the login connection):
// the account box of a posting takes it as it stands, without a company search.
bool isKnownPersonalAccount(const QString& code);

// ---- manual posting ---------------------------------------------------------------------------------

// The header of a manual posting as the window's boxes give it.
struct ManualPosting {
    QString hospNum;
    QString admissionNumber;  // the posting's own number ("P…" drawn for a new visit)
    QString dischargeDate;    // each date "mm/dd/yyyy" or ""
    QString billingDate;
    QString accountCode;
    QString dueDate;
    QString guarantorName;
    QString guarantorAddress;
    QString guarantorTelNum;
    QString guarantorEmployer;
    QString employerAddress;
    QString userId;
    QString admissionDate;
    QString age;
    QString creditLimit;  // amount texts of the boxes
    QString card;
    QString check;
    QString loa;
};

// The eighteen values of Billing..sp_Orva_ManualPosting in its order: texts trimmed where the
// posting says, the guarantor's texts with their apostrophes as back-quotes, the four amounts as
// numbers of two decimals. Raises db::Error for an amount that is not a number.
db::Params manualPostingArguments(const ManualPosting& posting);

// Sends the header (the caller owns the transaction). Raises db::Error.
void SaveManualPosting(db::Connection& connection, const ManualPosting& posting);

// ---- official-receipt data ----------------------------------------------------------------------

struct ORData {
    QString collectorId;
    QString collectorName;
    QString accountNum;
    QString company;
    QDate transDate;  // invalid for the zero date
};

// The receipt's current data (Billing..sp_ORVA_LoadLumpsum with the number trimmed); none when
// there is no such receipt. Raises db::Error.
std::optional<ORData> loadORData(db::Connection& connection, const QString& orNumber);

// The correction of a receipt: Billing..sp_ORVA_UpdateORData with the four texts as the boxes
// hold them, then the change in the login audit log of the user who made it (the procedure
// itself records no user). The caller owns the transaction. Raises db::Error.
void UpdateORData(db::Connection& connection, const QString& orNumber, const QString& accountCode,
                  const QString& collectorId, const QDate& orDate, const QString& userId);

// The remark the audit log keeps for a correction.
QString orCorrectionRemark(const QString& orNumber, const QString& accountCode, const QString& collectorId,
                           const QDate& orDate);

// ---- charge slips ------------------------------------------------------------------------------------

// The reprint of a charge slip: "ChargeSlip.rpt" with the reference number as typed and the
// hospital's address; the layout reads the slip's lines itself.
report::Request chargeSlipReport(const QString& refNum, const QString& hospitalAddress);

// The present account of a pharmacy or CSR charge slip (Billing..ORVA_Load_ChargeslipAccount with
// the reference trimmed): {code, name}; none when there is no such slip. Raises db::Error.
std::optional<std::pair<QString, QString>> loadChargeslipAccount(db::Connection& connection, const QString& refNum);
// Charges the slip to the new account (both trimmed). Raises db::Error.
void UpdateChargeslipAccount(db::Connection& connection, const QString& refNum, const QString& accountCode);

// ---- consolidation of out-patient charges ------------------------------------------------------

// The bill procedure of a consultation, by its number: "P…" the out-patient series'
// (Billing..sp_ORVA_LoadConfinementBill_ZUTO), "…B" an emergency-room visit's
// (Billing..sp_ORVA_LoadConfinementBill_OutPatient), any other the confinement's
// (Billing..sp_ORVA_LoadConfinementBill).
QString consultationBillProcedure(const QString& consultationNumber);

struct ConsultationBill {
    db::Currency hospitalBill;
    db::Currency totalPayment;
    db::Currency profFee;
};
// The consultation's bill from its bill procedure's first row; none when there is no row.
// Raises db::Error.
std::optional<ConsultationBill> loadConsultationBill(db::Connection& connection, const QString& consultationNumber);

// The charges of a consultation, as the consolidation lists them. Raises db::Error.
db::Recordset loadConsultationCharges(db::Connection& connection, const QString& consultationNumber);

// What a consolidation carries over: the professional fees and the hospital bill's balance.
db::Currency consolidationAmount(const ConsultationBill& bill);

// Billing..sp_BILLING_Consolidate with the confinement, the consultation, the patient, the amount
// as a plain number of two decimals ("1234.50") and the user. Raises db::Error.
void Consolidate(db::Connection& connection, const QString& admissionNumber, const QString& consultationNumber,
                 const QString& hospNum, const db::Currency& amount, const QString& userId);

// ---- special procedures -------------------------------------------------------------------------

// One special-procedure or material line of an admission, its nine columns as texts.
struct SpecialProcedureLine {
    QString revenueId;
    QString refNum;
    QString amount;  // "#,##0.00"
    QString userId;
    QString quantity;
    QString revenueName;
    QString transDate;
    QString specification;
    QString requestNo;
};

// The lines of Billing..spOrva_SearchSpecialProcedures for the admission. Raises db::Error.
QList<SpecialProcedureLine> loadSpecialProcedures(db::Connection& connection, const QString& admissionNumber);

// The descriptive text of a line: Billing..spOrva_SaveSpecialProcedureSpecification (the text
// trimmed, letter case kept; the amount a bare number), then the receivable row's refresh with
// the account status and the user. The caller owns the transaction. Raises db::Error.
void SaveSpecification(db::Connection& connection, const QString& admissionNumber, const SpecialProcedureLine& line,
                       const QString& specification, const QString& accountStatus, const QString& userId);

// The lines as the list shows them: nine columns, three of them hidden by the view.
class SpecialProceduresModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    static const QStringList& headers();
    void setLines(QList<SpecialProcedureLine> lines);
    const SpecialProcedureLine& line(int row) const { return m_lines.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<SpecialProcedureLine> m_lines;
};

}  // namespace posting
