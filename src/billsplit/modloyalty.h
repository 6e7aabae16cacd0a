#pragma once

#include <QString>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// The redemption of loyalty points against a bill without its window: the card check of the two
// programmes ("VR" the patients' card under the hospital number, any other code the doctors'
// programme under the doctor's code), the proposal and the limits. One point pays one peso.
namespace billsplit::loyalty {

inline const QString kPatientsCard = QStringLiteral("VR");
inline const QString kDoctorsProgramme = QStringLiteral("DL");
inline constexpr qint64 kMaximumPoints = 50000;

// What the transaction entry hands the dialog and reads back after it closed.
struct Redemption {
    QString loyaltyCode;
    db::Currency chargeSlip;  // the bill the points may pay
    db::Currency usedPoints;
    db::Currency amount;  // in: shown at opening; out: the points to apply
    QString cardNo;
    bool accepted = false;
};

struct Card {
    QString holder;
    db::Currency points;  // every point the card earned, less those spent
};
// The card of the programme, none when the card is not on file. Raises db::Error.
std::optional<Card> ReadCard(db::Connection& connection, const QString& loyaltyCode, const QString& cardNo);

// The points a card proposes: all it may redeem when the bill covers them, else the bill's whole
// pesos (1,234.56 proposes 1234).
db::Currency proposedPoints(db::Currency bill, db::Currency redeemable);

// Why points to apply may not be applied against the bill and the points the card holds ("" when
// they may): above the smaller of the two, above 50,000; whole: also 0 or less, or a fraction.
QString pointsRefusal(db::Currency bill, db::Currency redeemable, db::Currency points, bool whole);

}  // namespace billsplit::loyalty
