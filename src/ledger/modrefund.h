#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "ledger/modledger.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"

// Refund vouchers: the excess an admission's account holds paid back, by the kind of payment it
// is in; the voucher record, its number series and the charge lines of a new voucher. No widget.
namespace refund {

inline constexpr const char* kNew = "NEW";
inline constexpr const char* kCounterQuery =
    "SELECT ( ISNULL(LastRVNum, 0 ) + 1 ) as RVNum FROM BILLING..tbBillRefundVoucherNumber";
// Advances the series by one; run inside the voucher's transaction, whose write lock on the row
// makes the number read back by kCounterAfterDraw this voucher's own.
inline constexpr const char* kDrawStatement =
    "UPDATE BILLING..tbBillRefundVoucherNumber SET LastRVNum = IsNull(LastRVNum, 0) + 1";
inline constexpr const char* kCounterAfterDraw =
    "SELECT top 1 LastRVNum as RVNum FROM BILLING..tbBillRefundVoucherNumber";
inline constexpr const char* kSaveProcedure = "Billing..sp_Billing_Save_Refund_Voucher";
inline constexpr const char* kSearchProcedure = "Billing..sp_Billing_Search_Refund_Voucher";
inline constexpr const char* kChargesProcedure = "BILLING..sp_ORVA_SaveCharges";
inline constexpr const char* kSpecificationProcedure = "Billing..spOrva_SaveSpecialProcedureSpecification";
inline constexpr const char* kWithholdingProcedure = "Billing..spOrva_SearchDoctorWithHolding";

inline constexpr const char* kCounterMissing =
    "Refund Voucher Number table is not initialized.\nPlease contact your EDP Administrator.";
inline constexpr const char* kNotSavedSuffix = ". Data is not successfully saved. Please try again.";
inline constexpr const char* kSaved = "Data was successfully saved.";
inline constexpr const char* kNotFound = "Refund Voucher No. does not exist.";
inline constexpr const char* kNoVoucherNumber = "Please enter the Refund Voucher No. or click NEW REFUND.";
inline constexpr const char* kNoAdmission = "There is no admission for this Refund Voucher.";

// One refund type: its option, letter, description preset and whether a doctor is named.
struct RefundType {
    int option;
    char letter;
    const char* preset;
    bool doctor;
    const char* extraCode;  // the second line's revenue code of "E" to "H"; null for the others
};
const QList<RefundType>& refundTypes();
// The type of a letter ("D" is the option of "C"); none for another letter.
std::optional<RefundType> typeOf(const QString& letter);

// "R" and the counter value, at least eight digits.
QString voucherNumber(qint64 counter);

// A voucher as the window saves it: the amount net of the withholding tax, type "D" for a
// professional fee with tax withheld.
struct Voucher {
    QString voucherNum;
    QString idNum;
    QString hospNum;
    db::Currency refundAmount;
    QString refundType;
    QString doctorCode;
    QString accountNum;
    db::Currency withholdingTax;
    QString recipient;
    QString relationship;
    db::Currency payment;
    QString description;
};

// What the boxes hold at a save, and what the save makes of it: the amount less the tax and "C"
// turned into "D" when tax is withheld.
Voucher voucherOfBoxes(Voucher boxes);

// Why a voucher must not be saved (empty: it may): no number or the word "NEW" for one that is
// not being issued, no admission.
QString refusal(const Voucher& voucher, bool issuing);

// The counter as it stands plus one; none when the series has no row. Raises db::Error.
std::optional<qint64> nextCounter(db::Connection& connection);
// Advances the series and gives the number taken, in one statement; none when the series has no
// row. Raises db::Error.
std::optional<qint64> drawCounter(db::Connection& connection);

// The voucher record (the caller owns the transaction). Raises db::Error.
void SaveRefundVoucher(db::Connection& connection, const Voucher& voucher, const QString& userId);

// One charge line of a new voucher.
struct PostedLine {
    QString revenueCode;
    QString item;
    db::Currency amount;
    QString flag;
};
QList<PostedLine> linesOf(const Voucher& voucher);

// The charge lines of a new voucher, with the descriptive text of types "E" to "H" (the caller owns
// the transaction). Raises db::Error.
void PostRefundLines(db::Connection& connection, const Voucher& voucher, const QString& userId);

// A new voucher, whole: its number drawn, its record saved, its lines posted, all in one
// transaction committed at the end; on an error nothing of it stays. The number is in
// voucher.voucherNum afterwards; none when the series has no row. Raises db::Error.
std::optional<QString> IssueRefundVoucher(db::Connection& connection, Voucher& voucher, const QString& userId);

// An issued voucher as stored; RefundAmount the amount before the tax.
struct FoundVoucher {
    QString voucherNum, idNum, hospNum, accountNum;
    db::Currency refundAmount;
    QString refundType, doctorCode, doctorName;
    db::Currency withholdingTax;
    QString recipient, relationship;
};
std::optional<FoundVoucher> findVoucher(db::Connection& connection, const QString& voucherNum);

// The doctor's withholding rate, a fraction; none when nothing is withheld. Raises db::Error.
std::optional<double> withholdingRate(db::Connection& connection, const QString& doctorCode);
// The tax withheld of amount at rate, to the centavo.
db::Currency withholdingOf(const db::Currency& amount, double rate);

// The voucher's print: RefundVoucher.rpt with the number, the type and the admission.
report::Request refundVoucherReport(const QString& voucherNum, const QString& refundType, const QString& idNum);

}  // namespace refund
