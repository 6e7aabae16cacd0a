/*
 * Interest charging runs here from the typed rate to the posted charge. BuildUnpaidBills stores a
 * list under the user, LoadUnpaidBills reads it back by that user with the interest at the rate,
 * and ChargeInterest posts the rows marked in the grid. Between loading and charging the amounts
 * are display texts, which chargeValues turns back into numbers. Its positional values feed both
 * posting procedures.
 */
#include "collection/modinterest.h"

#include <QVariant>

#include "platform/components/admission.h"
#include "platform/db/currency.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "platform/reportengine/formatfunction.h"

namespace collection {

namespace {

using db::text;

// A null amount shows as an empty cell, not "0.00"; an empty interest reads back as 0 and is not
// charged.
QString shown(const db::Field& field)
{
    return field.IsNull() ? QString() : report::Format(field.toDouble(), text("#,##0.00"));
}

}  // namespace

// Text after the number is ignored: "5%" gives 5, while an empty box or "abc" gives no value.
std::optional<double> readRate(const QString& typed)
{
    // Only a rate of nothing is refused: a negative one is passed on as the clerk typed it.
    const double rate = db::leadingNumber(typed);
    if (rate == 0)
        return std::nullopt;
    return rate;
}

void BuildUnpaidBills(db::Connection& connection, const QString& account, const QString& user, const QString& startDate,
                      const QString& endDate)
{
    db::Transaction transaction(connection);
    // A bare end date would mean its midnight and leave out the rest of that day, so the time is
    // stretched to the day's end.
    connection.Call(text("Billing..ORVA_InsertUnpaidBills"),
                    {account, user, startDate, endDate + text(" 23:59:59.99")});
    transaction.commit();
}

QList<UnpaidBill> LoadUnpaidBills(db::Connection& connection, const QString& user, double rate)
{
    db::Recordset rows = connection.Call(text("BILLING..ORVA_LoadUnpaidBills"), {user, rate});
    QList<UnpaidBill> bills;
    for (; !rows.Eof(); rows.MoveNext()) {
        auto str = [&rows](const char* name) { return rows.Fields(text(name)).toString(); };
        bills << UnpaidBill{str("HospNum"),
                            str("IDNum"),
                            str("PxName"),
                            shown(rows.Fields(text("Amount"))),
                            shown(rows.Fields(text("Interest"))),
                            str("Include")};
    }
    return bills;
}

QList<QVariantList> chargeValues(const QList<UnpaidBill>& rows, const QString& user, const QString& interestDate,
                                 double rate)
{
    QList<QVariantList> charges;
    for (const UnpaidBill& row : rows) {
        if (row.include.trimmed() != text("Y"))
            continue;
        // The amounts charged are those shown, read without their grouping.
        const double interest = db::leadingNumber(row.interest);
        if (interest == 0 || row.idNum.isEmpty())
            continue;
        // ChargeInterest picks hospital number, admission and interest out by positions 0, 1 and
        // 2, so a change of order here must be made there too.
        charges << QVariantList{
            row.hospNum, row.idNum, interest, user, interestDate, rate, db::leadingNumber(row.balance)};
    }
    return charges;
}

QString InterestRevenueCode(db::Connection& connection)
{
    // A hospital whose settings row has no such column posts no interest line.
    db::Recordset settings = connection.Execute(text("Select * From Patient_Data..tbHospitalInfo"));
    if (settings.Eof() || !settings.HasField(text("InterestRevenueID")))
        return {};
    return settings.Fields(text("InterestRevenueID")).toString().trimmed();
}

int ChargeInterest(db::Connection& connection, const QList<UnpaidBill>& rows, const QString& user,
                   const QString& interestDate, double rate)
{
    // The rows are chosen before the transaction opens. With none to charge the loop does nothing
    // and the result is 0.
    const QList<QVariantList> charges = chargeValues(rows, user, interestDate, rate);
    db::Transaction transaction(connection);
    const QString revenue = InterestRevenueCode(connection);
    for (const QVariantList& charge : charges) {
        connection.Call(text("BILLING..ORVA_ChargeInterestUnpaid"), charge);
        // Without a revenue code the interest charge above still stands; only the ledger line is
        // left out.
        if (revenue.isEmpty())
            continue;
        // The interest is a charge of the bill it was reckoned on, so the card, the statement and
        // the receivable owe it.
        const QString admission = charge[1].toString();
        connection.Call(text("BILLING..sp_ORVA_SaveCharges"),
                        {components::patientType(admission), admission, charge[0].toString(), QString(), revenue,
                         QString(), text("1"), db::Currency::fromDouble(charge[2].toDouble()).toString(), user,
                         QString(), text("D"), QString()});
    }
    // The commit comes after the loop, so an error at the third of five rows leaves the first two
    // uncommitted as well.
    transaction.commit();
    return int(charges.size());
}

report::Request interestListRequest(const QString& user, double rate, const QString& company,
                                    const QString& hospitalAddress, const QString& account, const QString& accountName,
                                    const QString& startDate, const QString& endDate)
{
    // The parameters are positional, and the rate goes in twice: as a number in second place and
    // as text in last.
    return {.file = text("SubjectforInterestCharging.rpt"),
            .caption = text("List of Patients Subject for Interest Charging"),
            .params = {user, rate, company, hospitalAddress, account, accountName, startDate, endDate,
                       db::numberText(rate)}};
}

}  // namespace collection
