/*
 * Finds a loyalty card's holder and points balance, and works out how many points may go against a
 * bill. ReadCard queries the programme that the code selects; the other two functions are pure
 * arithmetic on amounts. Both split on whether the bill covers the redeemable points, with
 * equality on the covered side, so a proposal and its check use the same limit.
 */
#include "billsplit/modloyalty.h"

#include "platform/db/recordset.h"

namespace billsplit::loyalty {

namespace {

QString holderName(const db::Recordset& rs)
{
    return rs.Fields(QStringLiteral("LastName")).toString() + QStringLiteral(", ")
           + rs.Fields(QStringLiteral("FirstName")).toString() + QStringLiteral(" ")
           + rs.Fields(QStringLiteral("MiddleName")).toString();
}

}  // namespace

std::optional<Card> ReadCard(db::Connection& connection, const QString& loyaltyCode, const QString& cardNo)
{
    Card card;
    QString pointsSql;
    if (loyaltyCode == kPatientsCard) {
        if (connection
                .Execute(QStringLiteral("select HospNum from PATIENT_DATA..tbCardMaster where HospNum = ?"), {cardNo})
                .Eof())
            return std::nullopt;
        db::Recordset patient = connection.Execute(
            QStringLiteral("select LastName, FirstName, MiddleName from PATIENT_DATA..tbMaster where HospNum = ?"),
            {cardNo});
        // The card table decides whether the card exists; a card without a master record is still
        // returned, with an empty holder.
        if (!patient.Eof())
            card.holder = holderName(patient);
        pointsSql = QStringLiteral("select sum(Points) as Points from BILLING..CardTransaction where CardNumber = ?");
    } else {
        db::Recordset doctor = connection.Execute(
            QStringLiteral("select LastName, FirstName, MiddleName from BUILD_FILE..tbCoDoctor where DoctorID = ?"),
            {cardNo});
        if (doctor.Eof())
            return std::nullopt;
        card.holder = holderName(doctor);
        pointsSql = QStringLiteral(
            "select sum(HospitalPoints) as Points from BILLING..DoctorsLoyaltyTrans where DoctorID = ?");
    }
    // A sum without grouping gives one row even when nothing matches, so the field is read without
    // an Eof test.
    card.points = connection.Execute(pointsSql, {cardNo}).Fields(QStringLiteral("Points")).toCurrency();
    return card;
}

db::Currency proposedPoints(db::Currency bill, db::Currency redeemable)
{
    if (bill >= redeemable)
        return redeemable;
    const db::Currency rounded = bill.roundHalfAwayFromZero(2);
    // The raw value counts ten-thousandths, so integer division drops the fraction: 850.75 is raw
    // 8507500, giving 850 and then raw 8500000.
    return db::Currency::fromRaw(rounded.raw() / 10000 * 10000);
}

QString pointsRefusal(db::Currency bill, db::Currency redeemable, db::Currency points, bool whole)
{
    if (bill >= redeemable && points > redeemable)
        return QStringLiteral("Points to apply must be less than or equal to the redeemable points.");
    if (bill < redeemable && points > bill)
        return QStringLiteral("Points to apply must be less than or equal to the amount of charge slip.");
    // Tested after the two balance limits, so their message wins: with 60,000 redeemable and a
    // larger bill, 70,000 points meet the first refusal, 55,000 this one.
    if (points > db::Currency::fromUnits(kMaximumPoints))
        return QStringLiteral("Card holder can only redeem 50,000 points per transaction.");
    if (!whole)
        return {};
    if (points <= db::Currency())
        return QStringLiteral("Points to apply must be more than 0.");
    if (points.raw() % 10000 != 0)
        return QStringLiteral("Points to apply must be whole points.");
    return {};
}

}  // namespace billsplit::loyalty
