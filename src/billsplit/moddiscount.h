#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "platform/db/connection.h"

// The discount computation without its window: the lines of one discount type computed by type,
// site and revenue code, the totals and VAT parts, the re-total before posting, and the posting
// itself (control number, details, doctor-fee lines, reversal, VAT lines, total) as one unit.
namespace billsplit {

// ---- the grid ---------------------------------------------------------------------------------

// The columns of the discount grid, as the window lays them out.
enum DiscountColumn {
    kColRevenue = 0,  // revenue code
    kColDescription,  // description; item lines indented by four blanks
    kColGross,        // "0.00"
    kColPHIC,         // "0.00"; editable on item rows
    kColItemFlag,     // "Y" on an item row
    kColReportOrder,
    kColDiscount,    // "0.00", empty on other rows; editable on item rows
    kColNetFlag,     // "Y": the rate applies to gross less PhilHealth
    kColRate,        // percent, "0.0000"
    kColItemID,      // item code (the doctor's code on doctor-fee rows)
    kColLocationID,  // location (per-item mode)
    kDiscountColumns
};
using DiscountRow = std::array<QString, kDiscountColumns>;

// The discount-type text "CC  description": the code (upper-cased first two characters) and
// the description (upper-cased text after the first four characters, "" for a shorter text).
QString discountTypeCode(const QString& typeText);
QString discountTypeName(const QString& typeText);

// Val of the window: the number a box or cell holds, grouping passed over, 0 when it holds none.
double val(const QString& text);

// ---- the computation --------------------------------------------------------------------------

// One row of the rate table of a discount type, read by position.
struct RateRow {
    QString revenueID;
    double ratePercent = 0;
    QString netFlag;  // "Y" or another text
};

// One row of the item search.
struct DiscountItem {
    QString revenueID, reportItem, description, reportOrder, itemID, locationID;
    double charges = 0, phic = 0, computedVat = 0, seniorDiscount = 0, gsisDiscount = 0;
};

// What the computation depends on beside the rows.
struct DiscountSettings {
    QString site;                  // the hospital's client name (QELT, RUQ, ...)
    bool perItem = false;          // chkPerItem
    bool activatePHICPNF = false;  // gActivatePHICPNF
    bool includeVat = false;       // chkVat
};

// The VAT amounts of one computation: the total and its four parts (posted under 95 to 98).
struct VatParts {
    double total = 0, pnf = 0, nonPnf = 0, arsp = 0, phSupplies = 0;
};

struct DiscountComputation {
    QList<DiscountRow> rows;  // the data rows (the window adds its empty last row)
    double totalDiscount = 0, totalCharges = 0, totalPHIC = 0, profDiscountTotal = 0;
    VatParts vat;
};

// The lines of the item search with their discounts: the rate of each line from the rate table
// (or the rate passed in when the table is empty), the discount by type and site, the VAT parts
// of a "PW" or "CF" discount while VAT is included, and the totals. Every total uses the
// two-decimal value shown in the DISCOUNT cell; "MD" lines keep their discount in the grid but
// stay out of the hospital total.
DiscountComputation ComputeDiscount(const QString& code, double rate, const QList<RateRow>& rateTable,
                                    const QList<DiscountItem>& items, const DiscountSettings& settings);

// The hospital discount of the grid: the DISCOUNT cells of every row whose revenue code is not
// "MD" (an empty or non-numeric cell counting 0).
double ComputeTotalDiscount(const QList<DiscountRow>& rows);

// The shown total after a re-total: the sum as "###,##0.00" when it differs from the box, else
// the box as it stands.
QString retotalledDiscountText(const QList<DiscountRow>& rows, const QString& discountBox);

// The discount of a line after an edit of its PhilHealth share: the line's rate (column 8, 0
// when not numeric) on gross less PhilHealth for a net line, else on gross, as "0.00".
QString discountAfterPHICEdit(const DiscountRow& row);

// What the rate box applies: every item row's discount becomes Round((gross - PhilHealth) x rate,
// 2), every other row's cell empties; returns the new total of the box.
double applyRate(QList<DiscountRow>& rows, double rate, double discountBox);

// ---- reads ------------------------------------------------------------------------------------

// The discount types ("CC  description"), in the order returned. Raises db::Error.
QStringList LoadDiscountTypes(db::Connection& connection);
// The rate table of a type for the account and admission. Raises db::Error.
QList<RateRow> LoadDiscountRates(db::Connection& connection, const QString& code, const QString& account,
                                 const QString& idNum);
// The item search of the mode and switch; in per-item mode the per-item rows are prepared first.
QList<DiscountItem> SearchItemsForDiscount(db::Connection& connection, const QString& idNum, const QString& code,
                                           const DiscountSettings& settings);

// The total saved earlier for the type, with its reference number.
struct SavedDiscount {
    bool found = false;
    QString refNum;
    double amount = 0;
};
SavedDiscount LoadComputedDiscount(db::Connection& connection, const QString& idNum, const QString& code);

bool IsSeniorCitizen(db::Connection& connection, const QString& idNum);
QString GetSeniorCitizenID(db::Connection& connection, const QString& hospNum);
void SaveSeniorCitizenFlag(db::Connection& connection, const QString& idNum, bool senior);
void SaveSeniorCitizenID(db::Connection& connection, const QString& hospNum, const QString& seniorCitizenID);

// ---- the posting ------------------------------------------------------------------------------

struct DiscountPosting {
    QString idNum, hospNum, roomNo, account;
    QString code;             // DiscountCode
    QList<DiscountRow> rows;  // the grid's data rows as they stand
    bool perItem = false;
    QString site;
    bool activatePHICPNF = false;
    bool includeVat = false;  // chkVat
    // The boxes as they stand: the computed total, the professional-fee discount, the earlier
    // total with its reference number, the VAT and its parts.
    double discountBox = 0, profDiscountBox = 0, earlierTotal = 0;
    QString earlierRefNum;
    VatParts vat;
    QString userId;  // employeecode at the time of the save
};

struct PostingResult {
    QString controlNumber;     // "D" and the number drawn
    double totalDiscount = 0;  // the hospital total posted (0: no total line)
    int details = 0, doctorLines = 0;
    bool reversed = false;
    int vatLines = 0;
};

// The reason the posting refuses, "" when it may go on: a negative discount on a line, a
// discount larger than the line's charges or than the bill, a total below zero.
QString discountRefusal(const DiscountPosting& posting);

// The hospital total the posting writes: the box as re-totalled from the grid, which already
// leaves the doctors' lines out; so at QELT, too, the professional-fee discount is not taken
// off it a second time.
double postedTotal(const DiscountPosting& posting);

// The next discount control number ("D" and the number), drawn in a transaction of its own or
// joining the caller's. Raises db::Error when the counter has no row.
QString DrawControlNumber(db::Connection& connection);

// Posts the discount in one transaction, in this order: a new control number (drawn inside the
// transaction, so no two workstations share one; none available raises db::Error), the deletion
// of the type's earlier details, per grid row its detail and for a doctor-fee row its "FD" line,
// the per-revenue summary (per-item mode), the reversal of the earlier total, the VAT lines, the
// discount total line. Raises db::Error after rolling back everything.
PostingResult PostDiscount(db::Connection& connection, const DiscountPosting& posting);

}  // namespace billsplit
