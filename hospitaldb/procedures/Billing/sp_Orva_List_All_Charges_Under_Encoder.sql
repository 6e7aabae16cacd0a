-- Billing..sp_Orva_List_All_Charges_Under_Encoder
-- The lines of an admission or consultation that one user posted.
-- ?1 admission or consultation number
-- ?2 user id
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, ?1 AS linked, 3 AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE UserID = ?2 ORDER BY TransDate, TransNum;
