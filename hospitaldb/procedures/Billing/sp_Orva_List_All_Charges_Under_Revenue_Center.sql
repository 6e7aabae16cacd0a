-- Billing..sp_Orva_List_All_Charges_Under_Revenue_Center
-- The lines of one revenue code of an admission or consultation.
-- ?1 admission or consultation number
-- ?2 revenue code
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, ?1 AS linked, 3 AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE RevenueID = ?2 ORDER BY TransDate, TransNum;
