-- BILLING..ORVA_LoadUnpaidBills
-- A user's list of unpaid bills with each bill's interest at a rate (the balance times the rate
-- in percent, to the cent), every bill marked to be charged. By patient name.
-- ?1 user id
-- ?2 rate in percent
-- Result: HospNum, IDNum, PxName, Amount, Interest, Include
SELECT HospNum, IDNum, PxName, Amount, round(Amount * CAST(?2 AS REAL) / 100.0, 2) AS Interest, 'Y' AS Include
  FROM Billing.tbOrvaUnpaidBillsWork
 WHERE UserID = ?1
 ORDER BY PxName, IDNum;
