/*
 * Saves a registration with its opening balance: the patient's master file, the header of a manual
 * posting, then one charge line for the hospital bill and for each doctor's fee. SaveRegistration
 * drives it, and the other functions turn the entry into the values the procedures take by
 * position. Numbers and amounts are checked before the first call, and no transaction is opened
 * here.
 */
#include "ledger/modregistration.h"

#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"

namespace registration {

// Male wins if both are set; with neither the code is empty.
QString sexCode(bool male, bool female)
{
    if (male)
        return QStringLiteral("M");
    return female ? QStringLiteral("F") : QString();
}

// A calendar month, cut to the month's end: January 31 gives February 28, or 29 in a leap year. An
// invalid date stays invalid and is sent as "".
QDate dueDateOf(const QDate& discharge)
{
    return discharge.addMonths(1);
}

db::Params masterFileArguments(const Registration& e)
{
    return {e.hospNum,    e.lastName,    e.firstName,
            e.middleName, e.houseStreet, e.barangay,
            e.zipCode,    e.sex,         posting::dateText(e.birthDate),
            e.age,        e.civilStatus, e.sssNum};
}

posting::ManualPosting manualPostingOf(const Registration& e)
{
    posting::ManualPosting header;
    header.hospNum = e.hospNum;
    header.admissionNumber = e.admissionNumber;
    // Both dates went in the workstation's own date form, which the server read by its own
    // language setting; one fixed form reads the same everywhere.
    header.dischargeDate = posting::dateText(e.dischargeDate);
    header.billingDate = header.dischargeDate;
    header.accountCode = e.accountCode;
    header.dueDate = posting::dateText(dueDateOf(e.dischargeDate));
    header.userId = e.userId;
    header.admissionDate = posting::dateText(e.admissionDate);
    header.age = e.age;
    return header;
}

namespace {

// SaveRegistration reads the amount back at index 7, so a value added or moved before it must
// change that index too.
db::Params chargeLine(const Registration& e, const QString& revenue, const QString& item, const QString& amount,
                      const QString& drCr)
{
    return {components::patientType(e.admissionNumber),
            e.admissionNumber,
            e.hospNum,
            QString(),
            revenue,
            item,
            QStringLiteral("1"),
            amount,
            e.userId,
            QStringLiteral("OPD"),
            drCr,
            QString()};
}

void requireAmount(const QString& amount)
{
    const std::optional<double> number = db::readNumber(amount);
    if (!number)
        throw db::Error(QStringLiteral("Type mismatch: \"%1\" is not an amount.").arg(amount),
                        QStringLiteral("registration"));
    if (!db::Currency::fits(*number))
        throw db::Error(QStringLiteral("The amount \"%1\" is too large.").arg(amount.trimmed()),
                        QStringLiteral("registration"));
}

}  // namespace

// A blank or zero hospital bill, such as "0.00", gives no line. Text that is not a number does
// give one, so that requireAmount refuses it instead of the bill being dropped unseen. For a
// doctor only a blank amount is skipped.
QList<db::Params> beginningBalanceLines(const Registration& e)
{
    QList<db::Params> lines;
    if (!e.hospitalBill.trimmed().isEmpty() && !(db::IsNumeric(e.hospitalBill) && db::readNumber(e.hospitalBill).value_or(0) == 0))
        lines << chargeLine(e, QStringLiteral("BF"), QString(), e.hospitalBill, QStringLiteral("D"));
    for (const DoctorFee& doctor : e.doctors)
        if (!doctor.amount.trimmed().isEmpty())
            lines << chargeLine(e, QStringLiteral("MD"), doctor.code, doctor.amount, QStringLiteral("P"));
    return lines;
}

bool numbersDrawn(const Registration& e)
{
    return !e.hospNum.trimmed().isEmpty() && !e.admissionNumber.trimmed().isEmpty();
}

void SaveRegistration(db::Connection& connection, const Registration& entry)
{
    if (!numbersDrawn(entry))
        throw db::Error(QStringLiteral("No hospital or admission number was assigned."),
                        QStringLiteral("registration"));
    // All the amounts are checked before anything is sent, so a bad fee of the last doctor stops
    // the save with no procedure called.
    const QList<db::Params> lines = beginningBalanceLines(entry);
    for (const db::Params& line : lines)
        requireAmount(line.at(7).toString());
    connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateMasterFile"), masterFileArguments(entry));
    posting::SaveManualPosting(connection, manualPostingOf(entry));
    for (const db::Params& line : lines)
        connection.Call(QStringLiteral("BILLING..sp_ORVA_SaveCharges"), line);
}

}  // namespace registration
