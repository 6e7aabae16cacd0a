-- Billing..sp_Search_For_Patient_Transactions_Specific_Department
-- The lines of one revenue code of an admission (1), a consultation (2) or an admission with
-- the consultation consolidated into it (3), in the order they were posted.
-- ?1 admission or consultation number
-- ?2 revenue code
-- ?3 patient type 1, 2 or 3
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (
    SELECT ?1 AS id, (SELECT OPDIDNum FROM Billing.tbBillConsolidation WHERE IDNum = ?1 LIMIT 1) AS linked,
           CAST(?3 AS INTEGER) AS kind
)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE RevenueID = ?2 ORDER BY TransDate, TransNum;
