-- Billing..sp_Orva_List_All_Charges_Under_Encoder_All
-- The lines that one user posted on an admission and on the consultation consolidated into it.
-- ?1 admission or consultation number
-- ?2 user id
-- Result: IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
WITH arg AS (
    SELECT ?1 AS id, ifnull((SELECT OPDIDNum FROM Billing.tbBillConsolidation WHERE IDNum = ?1 LIMIT 1), ?1) AS linked,
           3 AS kind
)
-- Include: transactionlines.sqlpart
SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, UserID, TransDate
  FROM lines WHERE UserID = ?2 ORDER BY TransDate, TransNum;
