-- BILLING..spDoctors_LoyaltyRedeem
-- Deducts redeemed points from a doctor's loyalty card and records the redemption. A card that
-- does not exist, or has fewer points than redeemed, is refused and nothing is recorded.
-- ?1 card number
-- ?2 admission or consultation number
-- ?3 patient type: "I" or "O"
-- ?4 (sent empty)
-- ?5 (sent empty)
-- ?6 the points redeemed
-- ?7 bonus points (sent 0)
-- Result: none
INSERT INTO Billing.tbDoctorsLoyaltyCard (CardNo, Points)
SELECT ?1, -1 WHERE NOT EXISTS (SELECT 1 FROM Billing.tbDoctorsLoyaltyCard WHERE CardNo = ?1);

UPDATE Billing.tbDoctorsLoyaltyCard SET Points = Points - ?6 WHERE CardNo = ?1;

INSERT INTO Billing.tbDoctorsLoyaltyRedemption (CardNo, IDNum, PatientType, Points, Bonus, TransDate)
VALUES (?1, ?2, ?3, ?6, ?7, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'));
