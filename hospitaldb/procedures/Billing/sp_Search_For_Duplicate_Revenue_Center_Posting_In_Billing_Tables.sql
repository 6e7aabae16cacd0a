-- Billing..sp_Search_For_Duplicate_Revenue_Center_Posting_In_Billing_Tables
-- How many lines of one revenue code an admission (1) or a consultation (2) has already.
-- ?1 admission or consultation number
-- ?2 revenue code
-- ?3 patient type 1 or 2
-- Result: RecCount
WITH arg AS (SELECT ?1 AS id, NULL AS linked, CAST(?3 AS INTEGER) AS kind)
-- Include: transactionlines.sqlpart
SELECT count(*) AS RecCount FROM lines WHERE RevenueID = ?2;
