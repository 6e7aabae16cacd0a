#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/db/connection.h"

// The package deal of an admission without its window: the use marks of the package's items
// against the actual charges, the totals and the difference, and the save that records the
// package and posts its charge lines as one unit.
namespace billsplit {

// Columns of the Package List rows: 0 use mark, 1 RevID, 2 Code, 3 Description, 4 Amount,
// 5 Qty, 6 Group Code.
enum PackageItemColumn {
    kItemMark = 0,
    kItemRevID,
    kItemCode,
    kItemDescription,
    kItemAmount,
    kItemQty,
    kItemGroup,
    kItemColumns
};
// Columns of the Actual Package and Other Charges rows: 0 empty, 1 RevID, 2 Code, 3 Description,
// 4 Amount, 5 Qty, 6 RefNum, 7 a further field, 8 date and time, 9 group code.
enum ChargeColumn {
    kChargeRevID = 1,
    kChargeCode,
    kChargeDescription,
    kChargeAmount,
    kChargeQty,
    kChargeRefNum,
    kChargeExtra,
    kChargeDate,
    kChargeGroup,
    kChargeColumns
};

// The use marks: "*" on the first item whose trimmed Code and RevID equal a charge's (one item
// per charge), and on every item of a charge's group (a group code neither "0" nor empty).
// Every other item's mark is emptied, so a mark left by charges since moved away never stays.
void markPackageItems(QList<QStringList>& items, const QList<QStringList>& actual);

struct PackageTotals {
    double actual = 0;      // A: the Amount column of the Actual Package rows
    double notCharged = 0;  // the Amount column of the items without a mark
    double adjustment = 0;  // Income (Discount): charged + not charged - package price
};
PackageTotals packageTotals(const QList<QStringList>& items, const QList<QStringList>& actual, double packagePrice);

// How a Package List item is coloured: an item a charge matched by revenue code and code (pale
// green), an item of a charged group (cyan); the first item of a charged group takes the pale green
// again when the package was picked from the list.
enum class ItemColour { None, ItemMatch, GroupMatch };
QList<ItemColour> packageItemColours(const QList<QStringList>& items, const QList<QStringList>& actual,
                                     bool pickedFromList);
// An actual charge of a group (a group code neither "0" nor empty), shown light red.
bool isGroupedCharge(const QStringList& charge);

// "Package Deal Discount" when the actual charges exceed the price, else "Package Deal Income",
// and the difference label: "PO P" with the excess, or "PK P" with what the price leaves.
QString packageDifferenceCaption(double actual, double packagePrice);
QString packageDifferenceLabel(double actual, double packagePrice);

// A row with nothing in its columns 1 onward: the one blank row a grid keeps when it has no data.
bool isBlankChargeRow(const QStringList& row);

// How a double click moves a charge between the Actual Package and the Other Charges grid: the
// target's blank row is filled when it shows nothing else, else the row is appended; the source
// row is then removed or blanked where it stands.
enum class MoveSource { Remove, Blank };
struct ChargeMove {
    bool fillsTarget = false;
    MoveSource source = MoveSource::Remove;
};
// fromPackage: the row leaves the Actual Package grid; row: its index in the source grid, which
// has sourceRows rows; targetOnlyBlank: the target shows only its blank row.
ChargeMove planChargeMove(bool fromPackage, int row, int sourceRows, bool targetOnlyBlank);

// The other charges as Load All shows them: for each actual charge, the first other charge of the
// same revenue code, code and date is left out, unless it is the grid's only row.
QList<QStringList> withoutPackageCharges(QList<QStringList> others, const QList<QStringList>& actual);

struct PackageSave {
    QString idNum, hospNum, room, accountNum;
    QString packageCode, packageName;
    double packagePrice = 0;         // D
    QList<QStringList> items;        // the Package List rows
    QList<QStringList> actual;       // the Actual Package rows (blank rows left out by the save)
    bool chargeUnusedItems = false;  // gIsChargeUnusedPackageItems
    QString userId;
};

struct PackageSaveResult {
    QString chargeSlip;
    PackageTotals totals;
    int unusedItems = 0;
};

// ---- the package's rows as the window lists them (amounts "######0.00"); each raises db::Error --

// The items of the package packageCode, as its Package List.
QList<QStringList> loadPackageItems(db::Connection& connection, const QString& packageCode);
// Tells the billing side that the package's items were listed.
void notePackageListed(db::Connection& connection, const QString& packageCode);
// The package's total gross, when it has items.
std::optional<double> packageGross(db::Connection& connection, const QString& packageCode);
// The admission's charges that count against the package, as its Actual Package.
QList<QStringList> loadPackageCharges(db::Connection& connection, const QString& idNum, const QString& packageCode);
// Every charge of the admission, before those of the package are left out.
QList<QStringList> loadAdmissionCharges(db::Connection& connection, const QString& idNum);
// Takes every charge off the admission's package (the caller owns the transaction).
void ClearPackageCharges(db::Connection& connection, const QString& idNum);

// Why the save may not go on ("" when it may): no package, a package without items, an Amount
// or Qty of a charge that is not a number, or below zero.
QString packageRefusal(const PackageSave& save);

// The save, recomputed from the rows as they stand (marks and totals are never taken from an
// earlier search), in one transaction: the charge slip, the reversal of the earlier package, the
// unused items recorded (and posted item by item when chargeUnusedItems), the package rows and
// the two summary rows, the lump "PK" line (when the items are not posted one by one), the "EP"
// adjustment line and the hand-over to billing. Raises db::Error after rolling back everything.
PackageSaveResult SavePackage(db::Connection& connection, const PackageSave& save);

}  // namespace billsplit
