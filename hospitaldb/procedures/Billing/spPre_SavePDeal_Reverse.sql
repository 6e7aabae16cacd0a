-- BILLING..spPre_SavePDeal_Reverse
-- Takes back the package deal posted earlier for an in-patient admission: its package charge lines
-- (package mark "PK") go, so that a new save replaces them.
-- ?1 admission number
-- ?2 user id
-- Result: none
DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ?1 AND PackageMark = 'PK';
