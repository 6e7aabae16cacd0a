/*
 * Holds the rules and database calls behind the two deduction windows. Amounts typed as text all
 * pass through readAmount, and the checking functions return either usable values or a refusal
 * naming the row. Doctors' deductions are first recorded per user by RecordDoctorDeductions; later
 * SavePayrollDeductions posts them together with the hospital-bill lines, or
 * WithdrawDoctorDeductions sets them to zero. Each of these three works in one transaction, so it
 * takes effect as a whole or not at all.
 */
#include "salarydeduction/payrolldeduction.h"

#include <QStringList>

#include "platform/components/admission.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "startup/globals.h"
#include "startup/modar.h"

namespace payroll {

using db::text;

std::optional<LookupFound> businessClass(const QString& code)
{
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchBusinessClass(code.trimmed()))
        return std::nullopt;
    return LookupFound{search.BusinessClassCode(), search.BusinessClass()};
}

// Blank text counts as zero, while text that cannot be parsed gives no value; callers must keep
// the two apart, since only the second is refused.
std::optional<db::Currency> readAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return db::Currency();
    return db::Currency::parse(text);
}

db::Recordset ListUnpaidAccounts(db::Connection& connection, const QString& period, const QString& classCode,
                                 const QString& user)
{
    // The order matters: the listing call below receives only the user, so the period and the
    // classification reach it through this call alone.
    connection.Call(text("Billing..sp_ORVA_ShowEmployeesUnpaidAccount_Ver2"), {period, classCode, user});
    return connection.Call(text("Billing..ORVA_LoadForSalaryDeduction"), {user});
}

// Stops at the first amount that cannot be read, even on a row without an admission. Otherwise it
// keeps only rows with an admission and an amount above zero: 150, blank and 0 on three accounts
// give one line, for 150.
std::variant<QList<DeductionLine>, DeductionRefusal> deductionLines(const QList<ListedDeduction>& rows)
{
    QList<DeductionLine> lines;
    for (const ListedDeduction& listed : rows) {
        const std::optional<db::Currency> amount = readAmount(listed.deduction);
        if (!amount)
            return DeductionRefusal{QStringLiteral("The HB Deduction of row %1 is not an amount.").arg(listed.row),
                                    listed.row};
        const QString admission = listed.admission.trimmed();
        if (*amount > db::Currency() && !admission.isEmpty())
            lines << DeductionLine{listed.row, admission, *amount};
    }
    return lines;
}

void SavePayrollDeductions(db::Connection& connection, const QList<DeductionLine>& lines, const QString& user)
{
    db::Transaction transaction(connection);
    // Every line is tried, so that the clerk learns of all the rows to mend at once.
    QStringList failed;
    for (const DeductionLine& line : lines)
        if (!ModAR::SaveCharges(components::patientType(line.admission), line.admission, QString(), QString(),
                                text("SD"), QString(), text("1"), line.amount.toString(), user, QString(), text("C"),
                                QString()))
            failed << QString::number(line.row);
    // Throwing leaves the function before the commit, so the lines that did succeed are dropped
    // too. Failures on rows 2 and 5 are named together as 2, 5.
    if (!failed.isEmpty())
        throw db::Error(QStringLiteral("The HB Deduction of row %1 could not be posted. Nothing was saved.")
                            .arg(failed.join(QStringLiteral(", "))),
                        text("payroll"));
    // Takes only the user, so it depends on the doctors' deductions having been recorded under the
    // same one. It stands inside the transaction so that both kinds of deduction are posted
    // together.
    connection.Call(text("Billing..ORVA_SaveProfSalaryDeduction"), {user});
    transaction.commit();
}

db::Recordset DoctorsOf(db::Connection& connection, const QString& admission, const QString& user)
{
    return connection.Call(text("Billing..ORVA_LoadProfSalaryDeduction"), {admission, user});
}

// Blank amounts add nothing: 100, blank and 50.50 total 150.50. The first unreadable or negative
// amount ends the sum with a refusal.
std::variant<db::Currency, DeductionRefusal> totalDeduction(const QList<DoctorDeduction>& rows)
{
    db::Currency total;
    for (const DoctorDeduction& row : rows) {
        const std::optional<db::Currency> amount = readAmount(row.deduction);
        if (!amount)
            return DeductionRefusal{QStringLiteral("The Deduction of row %1 is not an amount.").arg(row.row), row.row};
        // A deduction below zero would raise the doctor's fee instead of paying it.
        if (*amount < db::Currency())
            return DeductionRefusal{QStringLiteral("The Deduction of row %1 may not be below zero.").arg(row.row),
                                    row.row};
        total += *amount;
    }
    return total;
}

QStringList RecordDoctorDeductions(db::Connection& connection, const QString& admission, const QString& user,
                                   const QList<DoctorDeduction>& rows)
{
    db::Transaction transaction(connection);
    QStringList doctors;
    for (const DoctorDeduction& row : rows) {
        const std::optional<db::Currency> amount = readAmount(row.deduction);
        // The same conditions as in totalDeduction, but thrown here, so that a bad row met midway
        // also undoes the rows before it.
        if (!amount)
            throw db::Error(QStringLiteral("The Deduction of row %1 is not an amount.").arg(row.row), text("payroll"));
        if (*amount < db::Currency())
            throw db::Error(QStringLiteral("The Deduction of row %1 may not be below zero.").arg(row.row),
                            text("payroll"));
        const QString doctor = row.doctor.trimmed();
        if (doctor.isEmpty())
            continue;
        connection.Call(text("Billing..ORVA_UpdateProfDeduction"),
                        {admission.trimmed(), user, doctor, QVariant::fromValue(*amount)});
        // A doctor with a zero deduction is listed as well, because his record was written too.
        // The caller keeps these trimmed codes to withdraw by.
        doctors << doctor;
    }
    transaction.commit();
    return doctors;
}

// Withdrawing means writing zero for every recorded doctor of every admission, through the same
// procedure that recorded the amounts; an earlier amount is not brought back. The user must be the
// one who recorded them.
void WithdrawDoctorDeductions(db::Connection& connection, const QMap<QString, QStringList>& recorded,
                              const QString& user)
{
    db::Transaction transaction(connection);
    for (auto admission = recorded.cbegin(); admission != recorded.cend(); ++admission)
        for (const QString& doctor : admission.value())
            connection.Call(text("Billing..ORVA_UpdateProfDeduction"),
                            {admission.key(), user, doctor, QVariant::fromValue(db::Currency())});
    transaction.commit();
}

}  // namespace payroll
