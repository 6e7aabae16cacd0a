-- Billing..sp_transactions_with_doctor_related_entries
-- Every transaction line of one admission (1) or consultation (2), the doctors' fee lines ("P")
-- among them, in the order they were posted.
-- ?1 admission or consultation number
-- ?2 1 for an in-patient admission, 2 for an out-patient consultation
-- Result: IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate
SELECT IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate
  FROM Billing.tbBillDailyBill WHERE IDNum = ?1 AND CAST(?2 AS INTEGER) = 1
UNION ALL
SELECT IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate
  FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND CAST(?2 AS INTEGER) = 2
ORDER BY TransDate;
