-- Billing..sp_Search_For_Duplicate_Deparment_Posting_In_Billing_Tables
-- The lines of one revenue code under one reference of an admission (1) or a consultation (2).
-- ?1 admission or consultation number
-- ?2 reference number
-- ?3 revenue code
-- ?4 patient type 1 or 2
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (SELECT ?1 AS id, NULL AS linked, CAST(?4 AS INTEGER) AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE trim(ifnull(RefNum, '')) = ?2 COLLATE NOCASE AND RevenueID = ?3 ORDER BY TransDate, TransNum;
