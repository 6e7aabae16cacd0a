/*
 * Turns a set of doctor payments into paired charge lines and posts them only if two rounds of
 * checks pass. The first round judges the application against the figures it carries, before a
 * transaction is opened. The second runs under the admission's lock against figures freshly read
 * from the database, because another posting may have used the deposit or a fee in the meantime.
 * The line builder also serves the first round, so what counts as postable is decided in one
 * place.
 */
#include "companybilling/moddeposit.h"

#include <QHash>

#include "companybilling/openfigures.h"
#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/recordset.h"
#include "startup/modorva.h"

namespace companybilling {

namespace {

using db::text;

}  // namespace

// The search text may also be an admission number: LoadDepositLeft passes one here and filters the
// rows it gets back.
db::Recordset LoadDeposits(db::Connection& connection, const QString& lastName)
{
    return connection.Call(text("Billing..sp_Orva_LoadApplyToPF"), {lastName});
}

QList<DoctorPayment> LoadDepositDoctors(db::Connection& connection, const QString& admission)
{
    QList<DoctorPayment> doctors;
    db::Recordset rs = connection.Call(text("BILLING..sp_Orva_LoadApplyToPF_Admission"), {admission});
    for (; !rs.Eof(); rs.MoveNext()) {
        DoctorPayment doctor;
        doctor.code = rs.Fields(text("ItemID")).toString();
        doctor.name = rs.Fields(text("DoctorName")).toString();
        // Payment starts equal to the balance, so a row left unedited pays the fee in full and
        // passes the balance check.
        doctor.balance = doctor.payment = ModORVA::ToCurrency(rs.Fields(text("Amount")).toString());
        doctors << doctor;
    }
    return doctors;
}

std::optional<DepositRefusal> checkDepositApplication(const DepositApplication& application)
{
    if (application.docNum.trimmed().isEmpty())
        return DepositRefusal{text("Please enter the document number.")};
    db::Currency total;
    // The index counts rows with a blank code too, so a refusal points at the row's real position
    // in the list.
    for (int i = 0; i < application.doctors.size(); ++i) {
        const DoctorPayment& doctor = application.doctors[i];
        if (doctor.code.trimmed().isEmpty())
            continue;
        if (doctor.payment < db::Currency())
            return DepositRefusal{text("A payment may not be negative."), i};
        if (doctor.payment > doctor.balance)
            return DepositRefusal{text("The payment is greater than the doctor's balance."), i};
        total += doctor.payment;
    }
    if (total > application.deposit)
        return DepositRefusal{text("The payments are greater than the deposit.")};
    // Asks the line builder itself, so rows it skips (no code, or a payment of 0) cannot make an
    // application look postable.
    if (depositLines(application).isEmpty())
        return DepositRefusal{text("There is nothing to post.")};
    return std::nullopt;
}

std::optional<DepositRefusal> checkOpenDeposit(const DepositApplication& application, const OpenDeposit& open)
{
    // Codes are trimmed and capitalised so both sides match whatever their case or padding. The
    // hash points into open.doctors, which must outlive it; when a code occurs twice, the later
    // row wins.
    QHash<QString, const DoctorPayment*> fees;
    for (const DoctorPayment& doctor : open.doctors)
        fees.insert(doctor.code.trimmed().toUpper(), &doctor);
    QHash<QString, db::Currency> paid;
    db::Currency total;
    for (int i = 0; i < application.doctors.size(); ++i) {
        const DoctorPayment& doctor = application.doctors[i];
        if (doctor.code.trimmed().isEmpty() || doctor.payment.isZero())
            continue;
        const QString key = doctor.code.trimmed().toUpper();
        // The sum runs per doctor, not per row. With an open fee of 500.00 and two rows of 300.00
        // for one doctor, the first passes and the second brings the sum to 600.00 and is refused,
        // although each row alone is below the fee.
        db::Currency& sum = paid[key];
        sum += doctor.payment;
        total += doctor.payment;
        const DoctorPayment* owed = fees.value(key);
        // A doctor missing from the fresh figures owes nothing, so the fee counts as 0 and a
        // payment to that doctor is refused.
        const db::Currency fee = owed ? owed->balance : db::Currency();
        if (doctor.payment > db::Currency() && sum > fee) {
            const QString name = !doctor.name.trimmed().isEmpty() ? doctor.name.trimmed()
                                 : owed                           ? owed->name
                                                                  : doctor.code.trimmed();
            return DepositRefusal{
                text("The payment to %1 is greater than the open fee of %2.").arg(name, fee.toDisplay()), i};
        }
    }
    // The first condition keeps a total of 0 from being refused when the deposit left is below 0.
    if (total > db::Currency() && total > open.deposit)
        return DepositRefusal{
            text("The payments are greater than the deposit left of %1.").arg(open.deposit.toDisplay())};
    return std::nullopt;
}

db::Currency LoadDepositLeft(db::Connection& connection, const QString& admission)
{
    db::Currency left;
    const QString number = admission.trimmed();
    for (db::Recordset rs = LoadDeposits(connection, number); !rs.Eof(); rs.MoveNext()) {
        // The search can return other admissions, so only rows whose number equals this one count.
        // Several deposits add up, each rounded to two decimals before it is added.
        if (rs.Fields(text("IDNum")).toString().compare(number, Qt::CaseInsensitive) == 0)
            left += db::Currency::fromDouble(rs.Fields(text("DepositBalance")).toDouble()).roundHalfAwayFromZero(2);
    }
    return left;
}

QList<QVariantList> depositLines(const DepositApplication& application)
{
    QList<QVariantList> lines;
    const QString type = components::patientType(application.admission);
    for (const DoctorPayment& doctor : application.doctors) {
        if (doctor.code.trimmed().isEmpty() || doctor.payment.isZero())
            continue;
        const QString amount = doctor.payment.toPlain(2);
        // A payment of 500.00 gives two lines of the same amount: "AF" with type "D" and no doctor
        // code, then "FP" with type "P" and the code. Two paying doctors therefore give four
        // lines.
        for (const char* line : {"AF", "FP"}) {
            const bool deposit = line[0] == 'A';
            // The values are passed to the procedure by position, so their order and the empty
            // places must stay as they are.
            lines << QVariantList{type,
                                  application.admission,
                                  application.hospNum,
                                  application.docNum,
                                  text(line),
                                  deposit ? QString() : doctor.code,
                                  text("1"),
                                  amount,
                                  application.user,
                                  QString(),
                                  text(deposit ? "D" : "P"),
                                  QString(),
                                  QString(),
                                  application.account};
        }
    }
    return lines;
}

void ApplyDeposit(db::Connection& connection, const DepositApplication& application)
{
    if (const std::optional<DepositRefusal> refusal = checkDepositApplication(application))
        throw PostingRefused(refusal->text, QString(), refusal->row);
    db::Transaction transaction(connection);
    // The lock has to come before the two reads below; taken after them, two postings could both
    // read the same deposit as still open.
    LockAdmission(connection, application.admission);
    const OpenDeposit open{LoadDepositLeft(connection, application.admission),
                           LoadDepositDoctors(connection, application.admission)};
    if (const std::optional<DepositRefusal> refusal = checkOpenDeposit(application, open))
        throw PostingRefused(refusal->text, QString(), refusal->row);
    // An error in any call leaves the function before the commit, so an "AF" line never stays
    // without its "FP" line.
    for (const QVariantList& line : depositLines(application))
        connection.Call(text("BILLING..sp_ORVA_SaveCharges"), line);
    transaction.commit();
}

}  // namespace companybilling
