#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/currency.h"
#include "platform/db/rowcursor.h"

// The allocation of one company remittance over one patient's hospital bill and doctors' fees
// without its windows: the withholding tax and VAT of the entries, the checks against what is
// left of the remittance, the allocation lines of a form type, and their posting as one unit.
namespace companybilling {

// ---- amounts ----------------------------------------------------------------------------------

// The number a box or cell holds ("1,500.00" is 1500), 0 when it holds none.
double amountValue(const QString& text);
// Two decimals without grouping, halves away from zero ("1500.00", "-0.50").
QString fixed2(db::Currency amount);
// A box or cell the clerk typed: blank passes (no value), a number gives its value, any other
// text is refused (no value and false).
bool readTypedAmount(const QString& text, std::optional<db::Currency>& amount);
// The withholding-tax percent: blank is 0; a number from 0 to 100 passes; anything else is
// refused (no value).
std::optional<double> readPercent(const QString& text);

// ---- withholding tax and VAT ------------------------------------------------------------------

struct TaxedAmount {
    QString tax;  // "" when nothing was computed
    QString net;
};

// The hospital bill's tax on its Amount box: blank when the percent or the Amount is blank (the
// net is then the Amount text as typed), else Amount (divided by 1.12 with VAT) x percent / 100
// and the net is Amount less that tax, both with two decimals.
TaxedAmount hospitalBillTax(const QString& amount, const QString& percent, bool withVat);
// The tax of a net amount typed by the clerk: net x percent / 100, never divided by 1.12; blank
// when the net or the percent is blank.
QString netAmountTax(const QString& net, const QString& percent);

// One row of the fee grid, by the grid's columns 1 to 8.
struct FeeRow {
    QString code;         // 1 the doctor's code
    QString description;  // 2 the doctor's name
    QString tax;          // 3 W/ Tax
    QString discount;     // 4
    QString amount;       // 5 the part of the payment allocated to the doctor
    QString loadedFee;    // 6 the fee as loaded; blank on rows the clerk typed
    QString spare;        // 7
    QString divisor;      // 8 "1.12" with VAT, else "0", after a computation

    bool blank() const;
};

// What the percent box and the VAT box do to the fee rows: every row's divisor is written; a
// row with a code and a loaded fee above 0 gets its tax on the fee (divided by 1.12 with VAT)
// and its amount is the fee less that tax. Rows the clerk typed keep their tax and amount.
void recomputeFeeRows(QList<FeeRow>& rows, const QString& percent, bool withVat);

// ---- the posting ------------------------------------------------------------------------------

// Everything the save reads from the allocation window.
struct AllocationEntry {
    QString formType;  // "P" allocation of payment, "A" adjustment/correction
    QString site;      // gClientName
    QString user;      // the clerk's id
    QString admission, hospNum, companyID, account, docNum, remarks;
    QString remittance;  // what is left of the remittance, as shown
    QString percent;
    bool withVat = false;
    bool disbursementAR = true;  // "AR Professional Fee" rather than "OB Package"
    QString postingDate;         // "MM/dd/yyyy"
    QString netAmount, discount, withholdingTax;
    double accountBalance = 0;  // hospital bill plus professional fee of the account
    QList<FeeRow> fees;
};

// Why a save may not go on.
struct AllocationRefusal {
    QString text, title;
    int feeRow = -1;  // index into fees of the row to correct, -1 for none
    bool netAmount = false;
};

// The checks before anything is written: the typed amounts and percent read as numbers, no fee
// row with a code has a negative amount, and with form type "P" the fee amounts and the net
// hospital amount together stay within what is left of the remittance.
std::optional<AllocationRefusal> checkAllocation(const AllocationEntry& entry);
// The fee grid's amount cells of the rows with a code, read whole by the one amount reader: a
// cell that is no amount, or one no amount can hold, is refused naming its column ("W/ Tax",
// "Discount", "Amount") and its row, never read as its leading number. The posting checks it too.
std::optional<AllocationRefusal> checkFeeCells(const AllocationEntry& entry);

// The twenty values of one call of Billing..sp_ORVA_SaveAllocatedCharges.
struct AllocationLine {
    QVariantList values;
    QString code() const { return values.value(3).toString(); }
    QString amount() const { return values.value(4).toString(); }
    QString itemCode() const { return values.value(7).toString(); }
    QString balance() const { return values.value(13).toString(); }
};

// The amount as sent for the form type: "P" the number as typed, with two decimals and without
// grouping ("" for blank), any other form type its negation in plain text ("0" for zero or blank).
QString signedAmount(const QString& formType, const QString& text);

// One line of the entry: its patient type ("I" for an admission number that is a number, else
// "O"), the admission only withAdmission, the entry's hospital number, user, remarks, receipt
// number and account, and the remaining values as given.
struct LineValues {
    bool withAdmission = true;
    QString code, amount, flag, itemCode, billKind, group, payee;
    double balance = 0;
};
AllocationLine allocationLine(const AllocationEntry& entry, const LineValues& values);

// The lines of the fee rows, in row order (up to four a row), and the balance they leave.
QList<AllocationLine> feeLines(const AllocationEntry& entry, double& balance);
// The lines of the hospital bill (up to six), with the balance the fee rows left.
QList<AllocationLine> hospitalLines(const AllocationEntry& entry, double balance);

// What is open of the admission when the posting writes, read again inside its transaction: each
// doctor's open fee (code, name, the fee in amount) and the account's open hospital bill.
struct OpenAllocation {
    QList<FeeRow> fees;
    db::Currency hospitalBill;
};

// Why an allocation of a payment ("P") would pay more than is open: a doctor's amount, tax and
// discount together above the doctor's open fee (a doctor with no fee has none open), or the
// hospital bill's net amount, discount and tax together above the account's open hospital bill.
// An adjustment ("A") pays nothing and passes.
std::optional<AllocationRefusal> checkOpenFigures(const AllocationEntry& entry, const OpenAllocation& open);

// "There is nothing to post." when the entry makes no line.
std::optional<AllocationRefusal> checkSomethingToPost(const AllocationEntry& entry);

// Posts the allocation as one unit: at site ZIQ the OR's posting date, the fee lines, the
// receivable update, the hospital-bill lines and the receivable update again. Inside the
// transaction, after the admission's hold is taken, it reads the open fees and hospital bill
// again and raises PostingRefused, writing nothing, when the entry would pay more than is open
// or posts nothing. A refused statement raises db::Error and leaves nothing written.
void PostAllocation(db::Connection& connection, const AllocationEntry& entry);

// Books one line (Billing..sp_ORVA_SaveAllocatedCharges); refreshes the admission's receivable row
// (Billing..spOrva_UpdateReceivableInfo, its status kept). Each raises db::Error.
void SaveAllocationLine(db::Connection& connection, const AllocationLine& line);
void UpdateReceivable(db::Connection& connection, const QString& admission, const QString& user);

// ---- reads ------------------------------------------------------------------------------------

// What the account still owes of an admission: of the hospital bill and of the doctors' fees
// (Billing..sp_ORVA_ListOfPatientsForAllocatedAccount, the rows of exactly that account).
struct AccountBills {
    double hospitalBill = 0, professionalFee = 0;
};
AccountBills LoadAccountBills(db::Connection& connection, const QString& admission, const QString& account);
// The doctors' open fees of an admission, one row each (code, name, the open fee in amount and
// loaded fee).
QList<FeeRow> LoadProfFees(db::Connection& connection, const QString& admission);
// The date of the receipt, and the posting date recorded for it, as "MM/dd/yyyy"; today when
// none.
QString LoadORDate(db::Connection& connection, const QString& docNum);
QString LoadPostingDate(db::Connection& connection, const QString& docNum);

// The allocation look-up's two lists (raise db::Error): the payments allocated under a receipt
// number (read as the list is scrolled: there is one for every remittance), and the patients of
// the account that a payment was allocated to, searched by the one field the clerk chose (the
// others empty).
std::unique_ptr<db::RowCursor> SearchAllocatedPayments(db::Connection& connection, const QString& orNum,
                                                       const QString& formType);
struct AllocatedPatientSearch {
    QString account, lastName, hospNum, admissionNumber, formType, orNum, invoice;
};
db::Recordset ListPatientsForAllocatedAccount(db::Connection& connection, const AllocatedPatientSearch& search);

}  // namespace companybilling
