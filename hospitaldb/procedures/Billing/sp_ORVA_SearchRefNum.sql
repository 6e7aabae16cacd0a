-- Billing..sp_ORVA_SearchRefNum
-- Whether a document exists: a row for each posted line (either ledger) under the reference
-- number, through the ledgers' index on the reference.
-- ?1 reference number
-- Result: IDNum, RefNum, RevenueID
SELECT IDNum, RefNum, RevenueID FROM Billing.tbBillDailyBill WHERE RefNum = ?1
UNION ALL
SELECT IDNum, RefNum, RevenueID FROM Billing.tbBillOPDailyOut WHERE RefNum = ?1;
