-- Billing..sp_Orva_List_All_Charges_Under_Revenue_Center_Medicare
-- The lines of one revenue code of an admission or consultation that the national health insurer's share and its adjustments make (SS, MN, MP, MF).
-- ?1 admission or consultation number
-- ?2 revenue code
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, ?1 AS linked, 3 AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE RevenueID IN ('SS', 'MN', 'MP', 'MF') AND (?2 = '' OR RevenueID = ?2) ORDER BY TransDate, TransNum;
