#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/currency.h"
#include "platform/db/recordset.h"

// The split of one admission's bill between its primary account and up to five partitions:
// the doctors' fee moves, the checks before saving, and the save.
namespace patients {

// Slots as the window numbers them: 3 the primary account, 0, 1, 2, 4, 5 the 1st to 5th
// partitions (the tabs in that order).
inline constexpr int kPrimarySlot = 3;
inline constexpr std::array<int, 5> kPartitionSlots{0, 1, 2, 4, 5};

// One doctor's fee held by a payer: code, description, amount, and the further column that
// travels unchanged with a moved fee.
struct DoctorFee {
    QString code, description;
    db::Currency amount;
    QString extra;
};

// The texts of one slot's boxes, as shown, and its doctor list.
struct PayerSlot {
    QString account, total, hospital, totalPF;
    QList<DoctorFee> doctors;
};

struct PartitionEntry {
    QString admissionNumber;
    QString hospitalBill, professionalFee;  // H and F as shown
    std::array<PayerSlot, 6> payers;
};

// An amount box read as the window reads it: grouping ignored, empty 0; none for a text that
// is no amount.
std::optional<db::Currency> readAmount(const QString& text);

inline constexpr const char* kBadTransferAmount = "Amount entered is either Zero (0) or greater than Total Amount";

// "Add >>": moves the amount answered (a text; empty reads 0) of the primary list's doctor row
// to the partition in slot target. Returns the message that refuses it, or none once moved.
// Nothing happens (and none is returned) when the partition has no account or the row is none.
std::optional<QString> MoveFeeToPartition(PartitionEntry& entry, int target, int primaryRow, const QString& answer);
// "<<Remove": moves the whole fee of the partition's doctor row back to the primary list.
void MoveFeeToPrimary(PartitionEntry& entry, int source, int row);

// The checks of the OK button in their order: the primary account equal to the 1st
// partition's, every amount box readable, ValidatePartition's three. The message (with its
// title) of the first that fails; none when the split may be saved.
struct Refusal {
    QString message, title;
};
std::optional<Refusal> CheckPartition(const PartitionEntry& entry);

// Every statement of the save, in order, in one transaction on connection (rolled back whole
// when one fails): the payer split (26 values), one fee transfer per doctor row of each
// partition (the site NUVRA variant with the revenue code of the doctor's charge), the
// recompute of the admission, and the receivable update with the admission's own current
// status. Raises db::Error.
void SavePartition(db::Connection& connection, const PartitionEntry& entry, const QString& userId, const QString& site);

// The 26 values of Billing..sp_ORVA_MultipleCompany for the entry (the amounts as
// "0.00" texts).
db::Params MultipleCompanyValues(const PartitionEntry& entry, const QString& userId);

// The loads of the partition window (raise db::Error).
// The doctors' fees billed to one payer account of the admission, as the procedure lists them.
db::Recordset LoadProfessionalFees(db::Connection& connection, const QString& admissionNumber, const QString& account);
// The hospital bill and the doctors' fees of a confinement before any deduction (the site
// NUVRA's figures; 0 when a procedure gives no row).
struct UndeductedBill {
    db::Currency hospitalBill, professionalFee;
};
UndeductedBill LoadUndeductedBill(db::Connection& connection, const QString& admissionNumber);

}  // namespace patients
