-- Billing..sp_Orva_List_All_Charges_Under_Transaction_Date
-- The lines of an admission or consultation posted on one day.
-- ?1 admission or consultation number
-- ?2 the day
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, ?1 AS linked, 3 AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE TransDate >= ?2 AND TransDate < date(?2, '+1 day') ORDER BY TransDate, TransNum;
