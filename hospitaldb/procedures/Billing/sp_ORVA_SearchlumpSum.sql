-- Billing..sp_ORVA_SearchlumpSum
-- A lump-sum payment (an official receipt of a company) by its reference number.
-- ?1 reference number
-- Result: RefNum, Amount (no row when there is no such receipt)
SELECT RefNum, Amount FROM Billing.tbCashORMaster WHERE RefNum = ?1;
