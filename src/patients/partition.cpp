/*
 * Moves doctors' fees between the payers of one admission's bill, checks that the split adds up,
 * and writes it to the billing database. The moves edit a PartitionEntry in memory: a doctor's row
 * and the amount texts of both payers change together. Those texts are the only store of the
 * totals, so they are parsed before each sum and formatted again after it. SavePartition repeats
 * none of the checks in CheckPartition, so the check has to come first. The save clears fees of
 * the stored split that the new one drops, writes the new split, then recomputes the admission.
 */
#include "patients/partition.h"

#include <QSet>

#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "startup/modorva.h"

namespace patients {

namespace {

// Text that cannot be read counts as 0 here, just as empty text does. Code that must tell the two
// apart calls readAmount itself, as CheckPartition does before it adds anything up.
db::Currency amountOf(const QString& text)
{
    return readAmount(text).value_or(db::Currency());
}

QString twoDecimals(db::Currency value)
{
    return value.toPlain(2);
}

// The plain decimal form: no grouping, no fixed decimals ("250", "250.5").
QString plain(db::Currency value)
{
    return value.toString();
}

// Codes are compared trimmed, so "D01 " and "D01" are one doctor. The first match wins, and -1
// means the list has none.
int findDoctor(const QList<DoctorFee>& doctors, const QString& code)
{
    for (int row = 0; row < doctors.size(); ++row) {
        if (doctors[row].code.trimmed() == code.trimmed())
            return row;
    }
    return -1;
}

// A further share for a doctor already listed joins his row: 300 and then 200 give one row of 500.
// That row keeps its description but takes the extra column of the latest move.
void receiveFee(QList<DoctorFee>& doctors, const DoctorFee& from, db::Currency amount)
{
    const int row = findDoctor(doctors, from.code);
    if (row < 0) {
        doctors.append({from.code, from.description, amount, from.extra});
        return;
    }
    doctors[row].amount += amount;
    doctors[row].extra = from.extra;
}

// Indexed by tab, not by slot number: slot 4 is tab 3 and so reads "4th partition".
const char* const kOrdinals[] = {"1st Partition", "2nd partition", "3rd partition", "4th partition", "5th partition"};

}  // namespace

std::optional<db::Currency> readAmount(const QString& text)
{
    // Blank text is settled before the parse, so that an untouched box counts as 0 and not as
    // unreadable.
    if (text.trimmed().isEmpty())
        return db::Currency();
    return db::Currency::parse(text.trimmed());
}

std::optional<QString> MoveFeeToPartition(PartitionEntry& entry, int target, int primaryRow, const QString& answer)
{
    // target indexes the payers directly, so it must be one of kPartitionSlots.
    PayerSlot& partition = entry.payers[target];
    PayerSlot& primary = entry.payers[kPrimarySlot];
    if (partition.account.isEmpty() || primaryRow < 0 || primaryRow >= primary.doctors.size()
        || primary.doctors[primaryRow].description.isEmpty())
        return std::nullopt;
    // A copy, because the primary row it comes from is reduced or removed below.
    const DoctorFee fee = primary.doctors[primaryRow];
    const std::optional<db::Currency> amount = readAmount(answer);
    // An answer that is no amount is refused as a zero one is.
    if (!amount || *amount <= db::Currency() || *amount > fee.amount)
        return QString::fromLatin1(kBadTransferAmount);
    const db::Currency a = amount->roundHalfEven(2);
    // Rounding can bring a tiny amount down to nothing: 0.005 passes the check above but becomes
    // 0.00, which would add an empty fee row.
    if (a <= db::Currency())
        return QString::fromLatin1(kBadTransferAmount);

    // With a fee of 1000 and an answer of 250.50, both partition totals rise by 250.50, both
    // primary totals fall by as much, and the primary row stays with 749.50.
    receiveFee(partition.doctors, fee, a);
    partition.totalPF = plain(amountOf(partition.totalPF) + a);
    partition.total = twoDecimals(amountOf(partition.total) + a);
    primary.totalPF = plain(amountOf(primary.totalPF) - a);
    primary.total = plain(amountOf(primary.total) - a);
    if (a < fee.amount)
        primary.doctors[primaryRow].amount = fee.amount - a;
    else
        primary.doctors.removeAt(primaryRow);
    return std::nullopt;
}

void MoveFeeToPrimary(PartitionEntry& entry, int source, int row)
{
    PayerSlot& partition = entry.payers[source];
    PayerSlot& primary = entry.payers[kPrimarySlot];
    if (partition.account.isEmpty() || row < 0 || row >= partition.doctors.size()
        || partition.doctors[row].description.isEmpty())
        return;
    // Copied before the lists change, since the amount is still needed for the four totals and the
    // row itself goes last.
    const DoctorFee fee = partition.doctors[row];
    receiveFee(primary.doctors, fee, fee.amount);
    primary.totalPF = plain(amountOf(primary.totalPF) + fee.amount);
    primary.total = plain(amountOf(primary.total) + fee.amount);
    partition.totalPF = twoDecimals(amountOf(partition.totalPF) - fee.amount);
    partition.total = twoDecimals(amountOf(partition.total) - fee.amount);
    partition.doctors.removeAt(row);
}

std::optional<Refusal> CheckPartition(const PartitionEntry& entry)
{
    const PayerSlot& primary = entry.payers[kPrimarySlot];
    // An empty 1st partition skips this comparison; otherwise two empty accounts would be reported
    // as the same one instead of as a missing primary account.
    const QString first = entry.payers[0].account;
    if (!first.isEmpty() && primary.account.trimmed() == first.trimmed())
        return Refusal{
            QStringLiteral("Primary and Secondary Account should not be the same! Please check your entries."),
            QStringLiteral("WARNING!")};
    // Amounts the window cannot read are never sent as 0.
    QStringList amounts{entry.hospitalBill, entry.professionalFee};
    for (const PayerSlot& slot : entry.payers)
        amounts << slot.total << slot.hospital << slot.totalPF;
    // This has to run before the sums below, where amountOf would quietly turn an unreadable text
    // into 0.
    for (const QString& text : amounts) {
        if (!readAmount(text))
            return Refusal{QStringLiteral("Please check the amount entered!"), {}};
    }
    if (primary.account.isEmpty())
        return Refusal{QStringLiteral("Please enter the primary account of the patient!"), {}};
    for (int tab = 0; tab < int(kPartitionSlots.size()); ++tab) {
        const PayerSlot& slot = entry.payers[kPartitionSlots[tab]];
        // A partition without an account has no payer to bill, so fees left on it block the save.
        if (amountOf(slot.totalPF) > db::Currency() && slot.account.isEmpty())
            return Refusal{QStringLiteral("Please remove doctor(s) on %1.").arg(QLatin1String(kOrdinals[tab])),
                           QStringLiteral("Important")};
    }
    db::Currency totals;
    // Only total is added up: the fee moves change totalPF and total alike, so adding totalPF as
    // well would count the fees twice.
    for (const PayerSlot& slot : entry.payers)
        totals += amountOf(slot.total);
    const db::Currency bill = amountOf(entry.hospitalBill) + amountOf(entry.professionalFee);
    // Both sides are summed first and rounded after, so fractions beyond two decimals do not make
    // an even split fail.
    if (bill.roundHalfAwayFromZero(2) != totals.roundHalfAwayFromZero(2))
        return Refusal{QStringLiteral("Partitioned amounts is not equal to total bill!"), {}};
    return std::nullopt;
}

db::Params MultipleCompanyValues(const PartitionEntry& entry, const QString& userId)
{
    // The procedure takes its values by position: the primary account leads, then the partitions
    // in tab order. The count is 1 + 6 accounts + 6 totals + 1 user + 6 hospital shares + 6 fee
    // totals = 26.
    const std::array<int, 6> order{kPrimarySlot, 0, 1, 2, 4, 5};
    db::Params values{entry.admissionNumber};
    for (int slot : order)
        values << entry.payers[slot].account;
    for (int slot : order)
        values << twoDecimals(amountOf(entry.payers[slot].total));
    values << userId;
    for (int slot : order)
        values << twoDecimals(amountOf(entry.payers[slot].hospital));
    for (int slot : order)
        values << twoDecimals(amountOf(entry.payers[slot].totalPF));
    return values;
}

void SavePartition(db::Connection& connection, const PartitionEntry& entry, const QString& userId, const QString& site)
{
    const bool nuvra = site == QLatin1String("NUVRA");
    const QString& idNum = entry.admissionNumber;
    const QString primary = entry.payers[kPrimarySlot].account;
    {
        db::Transaction transaction(connection);
        // Assigns one doctor's fee to an account; an amount of 0 takes it away again. The NUVRA
        // procedure needs a seventh value, the RevenueID followed by a space, which is a lone
        // space when no charge is found.
        auto moveFee = [&](const QString& code, const QString& account, db::Currency amount) {
            db::Params values{idNum, code, account, primary, plain(amount), userId};
            if (!nuvra) {
                connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountProfessionalFees"), values);
                return;
            }
            db::Recordset revenue = connection.Execute(
                QStringLiteral("SELECT RevenueID FROM billing..tbbilldailybill WHERE itemID = ? AND idnum = ?"),
                {code, idNum});
            values << (revenue.Eof() ? QString() : revenue.Fields(QStringLiteral("RevenueID")).toString())
                          + QLatin1Char(' ');
            connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountProfessionalFees_YOV"), values);
        };
        // A split saved again replaces the fees it moved before: what the stored split's accounts
        // hold of a doctor that the new split no longer gives that account is set back to nothing,
        // read inside this unit so that no other save comes between.
        QSet<std::pair<QString, QString>> kept;
        for (int slot : kPartitionSlots)
            for (const DoctorFee& fee : entry.payers[slot].doctors)
                if (!fee.code.trimmed().isEmpty())
                    kept.insert({fee.code.trimmed(), entry.payers[slot].account.trimmed()});
        // Read before sp_ORVA_MultipleCompany runs below, while the table still holds the earlier
        // split. An admission without a stored split gives no row, and nothing is cleared.
        db::Recordset stored = connection.Execute(
            QStringLiteral("SELECT Account1, Account2, Account3, Account4, Account5 FROM "
                           "Billing..tbOrvaMultipleCompanyMaster WHERE IDNum = ?"),
            {idNum});
        QStringList earlier;
        for (int i = 0; !stored.Eof() && i < stored.FieldCount(); ++i)
            if (const QString account = stored.Fields(i).toString(); !account.trimmed().isEmpty()
                && account.trimmed() != primary.trimmed() && !earlier.contains(account))
                earlier << account;
        for (const QString& account : std::as_const(earlier)) {
            for (db::Recordset held = LoadProfessionalFees(connection, idNum, account); !held.Eof(); held.MoveNext()) {
                const QString code = held.Fields(QStringLiteral("Code")).toString().trimmed();
                // If D1 was stored under account A and now belongs to B, kept holds (D1, B) but
                // not (D1, A), so A's fee is set to 0 here and B's is written further down.
                if (!code.isEmpty() && !kept.contains({code, account.trimmed()}))
                    moveFee(code, account, db::Currency());
            }
        }
        connection.Call(QStringLiteral("Billing..sp_ORVA_MultipleCompany"), MultipleCompanyValues(entry, userId));
        for (int slot : kPartitionSlots) {
            for (const DoctorFee& fee : entry.payers[slot].doctors) {
                if (!fee.code.trimmed().isEmpty())
                    moveFee(fee.code.trimmed(), entry.payers[slot].account, fee.amount);
            }
        }
        // The recompute follows every fee move, so that it works on the new fees.
        connection.Call(components::isConfinement(idNum) ? QStringLiteral("Billing..sp_ORVA_RecomputeInPatient")
                                                         : QStringLiteral("Billing..sp_ORVA_RecomputeOutPatient"),
                        {idNum});
        // The admission's own status, read now: the one the last ledger card held may belong to
        // another account.
        db::Recordset status = connection.Execute(
            QStringLiteral("SELECT AccountStatus FROM Billing..tbOrvaMaster WHERE IDNum = ?"), {idNum});
        // A missing row and a null status both go on as a null value, not as an empty text.
        const QVariant current = status.Eof() || status.Fields(QStringLiteral("AccountStatus")).IsNull()
                                     ? QVariant()
                                     : QVariant(status.Fields(QStringLiteral("AccountStatus")).toString());
        connection.Call(QStringLiteral("Billing..spOrva_UpdateReceivableInfo"), {idNum, current, userId});
        // Reached only when every call above has succeeded; an error thrown earlier leaves the
        // block without a commit.
        transaction.commit();
    }
}

// SavePartition also uses this, inside its transaction, to find the fees an earlier split left on
// an account.
db::Recordset LoadProfessionalFees(db::Connection& connection, const QString& admissionNumber, const QString& account)
{
    return connection.Call(QStringLiteral("Billing..sp_ORVA_LoadProfessionalFees"), {admissionNumber, account});
}

UndeductedBill LoadUndeductedBill(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset h = connection.Call(QStringLiteral("Billing..[sp_ORVA_ComputeCompleteHospitalBill_NoDeductions]"),
                                      {admissionNumber});
    db::Recordset f = connection.Call(QStringLiteral("Billing..[sp_ORVA_ComputeConfinementMedicalFee_NoDeductions]"),
                                      {admissionNumber});
    UndeductedBill bill;
    // Each result is tested by itself, so a missing hospital figure does not lose the fees, or the
    // other way round.
    if (!h.Eof())
        bill.hospitalBill = h.Fields(QStringLiteral("HospitalBillSummarized")).toCurrency();
    if (!f.Eof())
        bill.professionalFee = f.Fields(QStringLiteral("MedicalFeeSummarized")).toCurrency();
    return bill;
}

}  // namespace patients
