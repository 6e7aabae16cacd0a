-- Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Order_By_Department
-- The lines of an admission (1) or a consultation (2) by revenue code, then as posted.
-- ?1 admission or consultation number
-- ?2 patient type 1 or 2
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, NULL AS linked, CAST(?2 AS INTEGER) AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines ORDER BY RevenueID, TransDate, TransNum;
