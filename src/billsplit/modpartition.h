#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// The bill partition of an admission without its window: one engine for the three partition
// windows (departmental, itemized, two-HMO), each a column map and a few switches. The grid rows
// are lists of cell texts, column 0 first, as the windows show them; the loads give them, the
// figures are computed from them and the save writes them.
namespace billsplit::partition {

enum class Kind { Departmental, PerItem, TwoHmo };

// Where each field of a grid row stands; -1 where the grid has no such column.
struct Columns {
    int count = 0;
    QList<int> widths;  // twips
    QStringList titles;
    int revenue = 0;
    int description = 1;
    int itemCode = -1;  // the item code shown (itemized hospital grid)
    int itemName = -1;  // the item name shown (itemized hospital grid)
    int amount = -1;
    int payment = -1;
    int discount = -1;
    int phic = -1;
    int hmo = -1;   // the primary account's share, editable
    int hmo2 = -1;  // the second HMO's share, editable once the second account is found
    int excess = -1;
    int itemId = -1;
    int drCr = -1;
    int lgrp = -1;
    int medicare = -1;     // the health insurer's group code
    int savedItemId = -1;  // the column sent as the line's item code
    int savedName = -1;    // the column sent as the line's description
    int thirteenth = -1;   // the column sent as the thirteenth value (none on a fee line)
};

struct Layout {
    Kind kind = Kind::Departmental;
    QString window;
    QString caption;
    Columns hospital, fee;
    bool grouped = false;           // group rows by health-insurer group, with their totals
    bool lockWhenPersonal = false;  // no primary account, or the patient's own: shares locked
    bool showsStoredPrimary = false;
    bool readsStoredSplit = false;  // else the second account is read back from the lines
    bool proposesPersonal = false;  // ticking "Multiple Company" proposes the personal account
    bool printButton = false;
    bool printAfterCancel = false;
    qint32 groupColour = -1;  // the group rows' colour; -1 none
    bool withBalances = true;
    QString hospitalLoad, hospitalLoadPnf, feeLoad, saveProcedure, summaryProcedure;
    QStringList clearProcedures;
};

const Layout& layout(Kind kind);

using Row = QStringList;
using Rows = QList<Row>;

// The caption of a health-insurer group row: "ROOM AND BOARD" for "1", ... "REVENUE CHARGES".
QString groupCaption(const QString& medicareType);

// A cell read as an amount: the grouped-amount reader ("1,500" is 1500); no column, or no number, is 0.
db::Currency cellAmount(const Row& row, int col);
// A line of the grid: a row with a revenue code. Group rows and empty rows are none.
bool isItemLine(const Row& row, const Columns& columns);
// What neither payer pays of a line: the amount less payment, discount, insurer's and both HMO
// shares, "0.00".
QString lineExcess(const Row& row, const Columns& columns);
// Every group row's amount, primary share and excess from its lines (in the number format); the
// second HMO's share is subtracted from the group's excess as from each line's.
void computeGroupTotals(Rows& rows, const Columns& columns);

struct Totals {
    db::Currency primaryHB, primaryPF, primary;
    db::Currency secondaryHB, secondaryPF, secondary;
    db::Currency hbExcess, pfExcess, totalExcess;  // the two-HMO partition
};
// The primary's and the secondary's shares. Only lines count: a row without a revenue code is
// in no total. With balances the secondary pays what the primary does not; in the two-HMO
// partition the secondary's shares are its own column's and the excess adds the incremental costs.
Totals computeTotals(const Layout& layout, const Rows& hospital, const Rows& fee, db::Currency hospitalBill,
                     db::Currency professionalFee, db::Currency incremental = {});
// The same for a personal primary account: the share columns are the secondary's.
Totals computeTotalsPersonal(const Layout& layout, const Rows& hospital, const Rows& fee, db::Currency hospitalBill,
                             db::Currency professionalFee);

// The leading number of a typed incremental cost (none is 0), and the two costs' sum "0.00".
double incrementalCost(const QString& text);
QString totalIncremental(const QString& primary, const QString& secondary);

// ---- loads (each raises db::Error) -------------------------------------------------------

// The hospital-charge rows of the grid from row 1: the group rows with their lines and an empty
// row after the last when there are lines (grouped layouts), else one row per item and the empty row.
Rows LoadHospitalCharges(db::Connection& connection, const Layout& layout, const QString& admission, bool pnf);
// The fee rows of the grid from row 1.
Rows LoadProfessionalFees(db::Connection& connection, const Layout& layout, const QString& admission);

// The admission's stored split (Billing..tbOrvaMultipleCompanyMaster).
struct StoredSplit {
    bool found = false;
    QString account;  // the secondary account
    db::Currency primary, secondary, primaryHB, secondaryHB, primaryPF, secondaryPF;
};
StoredSplit LoadStoredSplit(db::Connection& connection, const QString& admission);

// The second account and the incremental costs the admission's lines were last saved with
// (two-HMO partition): empty and "0" when none.
struct StoredLines {
    QString account, primaryCost, secondaryCost;
};
StoredLines LoadStoredLines(db::Connection& connection, const QString& admission);

// A secondary account typed as a number is a personal account when it is the patient's own
// hospital number or an existing patient's.
bool isPatientAccount(db::Connection& connection, const QString& code, const QString& hospNum);

// ---- save --------------------------------------------------------------------------------

struct PartitionSave {
    Kind kind = Kind::Departmental;
    QString admission, user;
    QString primaryAccount;    // as shown
    QString secondaryAccount;  // as shown
    bool multipleCompany = false;
    bool directPartition = false;  // the clerk asked the first split to be recorded
    StoredSplit stored;
    Totals totals;
    QString primaryCost, secondaryCost;  // the typed incremental costs
    Rows hospital, fee;
};

// Whether the split differs from the stored one: the secondary account or any of the six shares.
bool splitChanged(const PartitionSave& save);
// Whether the save records the split and moves the fees' excess to the secondary account.
bool recordsSplit(const PartitionSave& save);

struct SaveOutcome {
    int lines = 0;
    bool splitRecorded = false;
    int feeMoves = 0;
};
// In one transaction: the admission's lines cleared, one line per hospital and fee line, the split
// and the fees' excess moved to the secondary account when recordsSplit, the itemized summary.
// Raises db::Error after rolling everything back.
SaveOutcome SavePartition(db::Connection& connection, const PartitionSave& save);

}  // namespace billsplit::partition
