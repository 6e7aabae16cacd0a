#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

namespace Pelvarn {
class clsCodeSearch;
}

// The transaction entry of an admission: the lines of one charge slip, their columns and
// the rules of the line editor, the exam look-up, the slip's save, the deletion of doctors'
// fees and the redemption of doctors' loyalty points. No widget here: the window
// (frmTransactionEntry) shows the grid and runs these.
namespace ledger::entry {

inline const QString kEntryMode = QStringLiteral("Transaction Entry");
inline const QString kCorrectionMode = QStringLiteral("Transaction Correction Entry");

// ---- the line grid ------------------------------------------------------------------------

// Row 0 holds the headings, rows 1 to 15 the lines; 17 columns, 0 unseen.
inline constexpr int kGridRows = 16;
inline constexpr int kGridCols = 17;
// The longest document number a charge slip takes: the reprint box finds no longer one.
inline constexpr int kDocNumLength = 10;
inline constexpr int kLastLine = 15;

enum Column : int {
    kDeptCode = 1,
    kItemCode = 2,
    kDocNum = 3,
    kDescription = 4,
    kPrice = 5,
    kQuantity = 6,
    kAmount = 7,
    kWithItems = 8,
    kPriceTyping = 9,  // "Y": the price may be typed (the look-up found none)
    kInventory = 10,
    kLocation = 11,
    kDrCr = 12,
    kLgrp = 13,
    kARCode = 14,
    kARAdjustCode = 15,
    kAccount = 16,
};

using Line = std::array<QString, kGridCols>;
using Lines = std::array<Line, kGridRows>;  // [0] is the heading row

inline constexpr const char* kLimitMessage = "Data entry is limited to 15 items only.";

// The headings and widths (twips; 0 = the grid's default) of columns 0 to 16.
const std::array<const char*, kGridCols>& columnHeadings();
const std::array<int, kGridCols>& columnWidths();

// Columns the editor never stops in; the revenue-code and document-number steps change 2 and 5.
using SkipFlags = std::array<bool, kGridCols>;
SkipFlags initialSkipFlags();
// The key filter of the editor in a column: 1 capitals, 2 quantity keys, 3 price, 0 none.
int columnFilter(int col);
// Under filter 2 only "1234567890.+-" (and control keys) pass.
bool keyPasses(int filter, QChar typed);

// The editor's next stop after (row, col): the next column to the right that is not skipped,
// else column 1 of the next row; past the last column of line 15 there is none (limitReached,
// the cell stays).
struct NextCell {
    int row = 1;
    int col = 1;
    bool limitReached = false;
};
NextCell nextEntryCell(const SkipFlags& skip, int row, int col);

bool isCorrectionMode(const QString& formType);  // the line entry: exactly the correction text
bool savesAsEntry(const QString& formType);      // the save: upper-cased "TRANSACTION ENTRY"
bool isExamSection(const QString& revenueId);
bool isDoctorFeeCode(const QString& revenueId);       // a line that gets a VAT line
bool isDoctorDeletionCode(const QString& revenueId);  // a line that names a doctor to delete

// The value of a cell: its leading number ("12A" is 12, "ABC" and "" are 0).
double cellValue(const QString& text);
QString twoDecimals(double value);  // "0.00", no grouping

// Where the editor goes after a revenue code of an ordinary entry, and which of Item Code and
// Price the line uses. withItems none: the flags stay (changesFlags false), to Item Code.
struct RevenueRoute {
    bool changesFlags = true;
    bool skipItem = false;
    bool skipPrice = false;
    int column = kItemCode;
};
RevenueRoute routeAfterRevenue(const std::optional<QString>& withItems, const QString& drCr, const QString& revenueId);
// The column chosen after Doc. Num from the code validated last; none for an "MD" line
// without items.
std::optional<int> routeAfterDocNum(const std::optional<QString>& withItems, const QString& validatedRevenueId,
                                    const QString& lineRevenueId);

// Whether a quantity as typed is a number ("1.2.3", "+" and "-" pass the key filter but are not).
bool isQuantityText(const QString& text);
// Amount := Price × Quantity, as "0.00"; a product a Currency cannot hold raises Overflow and
// leaves the amount empty.
void computeLineAmount(Line& line);
// Rows 1 to 15: a doctor's line ("P") not of ledger group "F", and a credit ("C"), subtract;
// every other row adds its Amount.
db::Currency computeEntryTotal(const Lines& lines);

// The check of the Save button: the first line (with a Dept. Code) whose quantity is no number
// (unless quantities are not checked: the salary deduction sends them as typed), whose amount a
// Currency cannot hold, whose amount is 0 and that is no "P" line, or whose amount is below 0.
struct LineRefusal {
    int row = 0;
    QString message;
};
std::optional<LineRefusal> checkLineAmounts(const Lines& lines, bool checkQuantities = true);

// ---- the exam and other-revenue look-up ---------------------------------------------------

struct LookedUpItem {
    QString code, description;
    db::Currency price;
    bool zeroPrice = true;
};
// The section's examination list (nine sections) and then the section's other revenue, the
// later find winning; the price is the rate class's ("A" to "H", exactly), 0 for any other. The
// component's "no current record" (3021) empties the text and runs the step once more, then
// counts as nothing found (searchWithRetry). None when neither list gives an item.
std::optional<LookedUpItem> lookUpExamOrRevenue(Pelvarn::clsCodeSearch& search, QString& text, const QString& section,
                                                const QString& rateClass);
// One search of the look-up: the component's "no current record" (3021) empties the text and
// runs it once more; a second one counts as nothing found, so the retry always ends. Other
// errors pass.
bool searchWithRetry(const std::function<bool(const QString&)>& search, QString& text);
// Another line of the grid (not row) holds the section and item code.
bool isExamAlreadySelected(const Lines& lines, int row, const QString& section, const QString& itemCode);
// A successful look-up written into the line.
void writeLookedUpItem(Line& line, const LookedUpItem& item);

// ---- the header --------------------------------------------------------------------------

// The account name of a company account ("PERSONAL" when there is no company row).
QString companyName(db::Connection& connection, const QString& accountNum);
// The out-patient's rate class: "C" for an HMO-covered consultation, else "A"; always "A" at YVQ.
QString outPatientRateClass(db::Connection& connection, const QString& admissionNumber, const QString& clientName);
// isAllowManual of the hospital settings (site SQRB).
bool allowManual(db::Connection& connection);

// The day the doctor's fee being refunded was disbursed from the receivable ("AR"), when it was;
// none for any other disbursement or without a row. Raises db::Error.
std::optional<QDate> receivableDisbursementDate(db::Connection& connection, const QString& admissionNumber,
                                                const QString& itemId, const QString& refNum);

// ---- the save ----------------------------------------------------------------------------

struct SlipHeader {
    QString admissionNumber, hospNum, formType;
    QString accountBox, hospNumBox, originalRoom;
    bool arDisburse = false;
    QDate postingDate;
    bool allowManual = false;
    bool manualOR = false;
    QDate orDate;
};

// The amount of a correction: the negative, plain, without a leading zero (150.00 → "-150",
// 0.50 → "-.5").
QString correctionAmountText(double amount);
// A posted row: a Dept. Code, and an amount not 0 (a correction's negation keeps it so) or a
// "P" line.
bool isPostedLine(const Line& line);
// The nineteen values of BILLING..sp_ORVA_SaveCharges for the line under the document number.
QStringList chargeLineValues(const SlipHeader& header, const Line& line, const QString& docNum, const QString& user);
// The VAT of a doctor's fee: the net amount (amount / 1.12, to two decimals, halves to even)
// × 0.12, as Str writes it (" 10.7148").
QString vatAmountText(double amount);
// The thirteen values of BILLING..sp_ORVA_SaveDoctor_Vat for a doctor's fee line.
QStringList vatLineValues(const SlipHeader& header, const Line& line, const QString& user);

struct SlipResult {
    int posted = 0;      // 0: nothing was saved
    QString slipNumber;  // the number drawn, empty when every line had its own
};
// Posts every line, the VAT lines of an entry's doctor's fees and the receivable update in one
// transaction of connection: a statement that fails rolls the whole slip back (the number drawn
// included) and raises db::Error. One slip number at most, drawn inside the transaction.
// drawSlipNumber defaults to the next charge-slip number (the site's form) drawn on connection.
SlipResult SaveChargeSlip(db::Connection& connection, const SlipHeader& header, const Lines& lines,
                          const QString& accountStatus, const QString& user,
                          const std::function<QString()>& drawSlipNumber = {});

// ---- deleting doctors' fees --------------------------------------------------------------

struct DoctorDeletion {
    QStringList deleted;  // the doctors whose transactions were deleted
    QString paidDoctor;   // set when a payment stopped the deletion (nothing was deleted)
    QString receipt;      // its official receipt
};
// The doctors named by the lines (each once): every doctor's payments are read first; one
// payment stops it all, with nothing deleted. Otherwise each doctor is deleted, all in one
// transaction. Raises db::Error (rolled back).
DoctorDeletion DeleteDoctorTransactions(db::Connection& connection, const QString& admissionNumber, const Lines& lines);

// ---- doctors' loyalty points -------------------------------------------------------------

inline const QString kDoctorsLoyalty = QStringLiteral("DL");

// The bill against which points may be redeemed; 0 when no row comes back.
db::Currency ComputeLoyaltyBill(db::Connection& connection, const QString& idNum);

// The redemption dialog (frmLoyaltyCardRedeem of the loyalty subsystem): given the code and the
// bill, answers whether it was accepted with a card, the card and the points to apply.
struct LoyaltyAnswer {
    bool accepted = false;
    QString cardNo;
    db::Currency amount;
};
using LoyaltyDialog = std::function<LoyaltyAnswer(const QString& loyaltyCode, db::Currency bill)>;
// The dialog the window shows; while none is set the button says the function is not there yet.
void setLoyaltyDialog(LoyaltyDialog dialog);
const LoyaltyDialog& loyaltyDialog();

struct LoyaltyHeader {
    QString idNum, hospNum, room;
};
// The credit line of the redeemed amount and the deduction of the points, in one transaction.
// Raises db::Error (rolled back: neither stays).
void PostLoyaltyRedemption(db::Connection& connection, const LoyaltyHeader& header, const QString& code,
                           const QString& cardNo, db::Currency amount, const QString& user);

}  // namespace ledger::entry
