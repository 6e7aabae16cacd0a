-- Billing..sp_Orva_List_All_Charges_Under_Reference_Number
-- The lines of an admission or consultation under one reference (charge slip or document).
-- ?1 admission or consultation number
-- ?2 reference number
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, ?1 AS linked, 3 AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE trim(ifnull(RefNum, '')) = trim(?2) COLLATE NOCASE ORDER BY TransDate, TransNum;
