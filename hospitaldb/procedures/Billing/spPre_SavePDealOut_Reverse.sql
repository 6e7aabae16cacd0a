-- BILLING..spPre_SavePDealOut_Reverse
-- Takes back the package deal posted earlier for an out-patient visit: its package charge lines
-- (package mark "PK") go, so that a new save replaces them.
-- ?1 admission number
-- ?2 user id
-- Result: none
DELETE FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND PackageMark = 'PK';
