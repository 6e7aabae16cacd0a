-- Billing..sp_Search_For_Duplicate_Exam_Posting_In_Billing_Tables
-- How many lines of one examination under one reference an admission (1) or a consultation (2)
-- has already.
-- ?1 admission or consultation number
-- ?2 reference number
-- ?3 revenue code
-- ?4 item code
-- ?5 patient type "1" or "2"
-- Result: RecCount
WITH arg AS (SELECT ?1 AS id, NULL AS linked, CAST(?5 AS INTEGER) AS kind)
-- Include: transactionlines.sqlpart
SELECT count(*) AS RecCount FROM lines WHERE trim(ifnull(RefNum, '')) = ?2 COLLATE NOCASE AND RevenueID = ?3 AND ItemID = ?4;
