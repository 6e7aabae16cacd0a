-- Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated
-- The transaction lines of an in-patient admission and of the consultation linked to it.
-- ?1 admission number
-- ?2 the linked consultation number
-- Result: IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate
WITH arg AS (SELECT ?1 AS id, ?2 AS linked, 3 AS kind)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate FROM lines ORDER BY TransDate, TransNum;
