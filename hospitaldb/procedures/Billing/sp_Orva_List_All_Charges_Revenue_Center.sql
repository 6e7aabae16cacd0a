-- Billing..sp_Orva_List_All_Charges_Revenue_Center
-- Every line of an admission or consultation, by revenue code.
-- ?1 admission or consultation number
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, ?1 AS linked, 3 AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE 1 = 1 ORDER BY RevenueID, TransDate, TransNum;
