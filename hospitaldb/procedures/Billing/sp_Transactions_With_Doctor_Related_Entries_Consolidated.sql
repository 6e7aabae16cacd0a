-- Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated
-- The transaction lines of an in-patient admission and of the consultation linked to it.
-- ?1 admission number
-- ?2 the linked consultation number
-- Result: IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate
SELECT IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate FROM Billing.tbBillDailyBill WHERE IDNum = ?1
UNION ALL
SELECT IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate FROM Billing.tbBillOPDailyOut WHERE IDNum = ?2
ORDER BY TransDate;
