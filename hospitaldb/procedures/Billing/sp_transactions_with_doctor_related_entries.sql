-- Billing..sp_transactions_with_doctor_related_entries
-- Every transaction line of one admission (1) or consultation (2), the doctors' fee lines ("P")
-- among them, in the order they were posted.
-- ?1 admission or consultation number
-- ?2 1 for an in-patient admission, 2 for an out-patient consultation
-- Result: IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate
WITH arg AS (SELECT ?1 AS id, NULL AS linked, CAST(?2 AS INTEGER) AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate FROM lines ORDER BY TransDate, TransNum;
