-- BILLING..ORVA_ChargeInterestUnpaid
-- Records one interest charge on an unpaid bill.
-- ?1 hospital number
-- ?2 admission or consultation number
-- ?3 interest
-- ?4 user id
-- ?5 interest date
-- ?6 rate in percent
-- ?7 balance the interest was charged on
INSERT INTO Billing.tbOrvaInterestCharge (HospNum, IDNum, Interest, UserID, InterestDate, Rate, Balance, TransDate)
VALUES (?1, ?2, orva_amount(?3), ?4, ?5, CAST(?6 AS REAL), orva_amount(?7), getdate());
