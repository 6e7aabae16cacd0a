-- Billing..sp_Orva_GetDisbursementType
-- The disbursement type of a posted line of an admission or consultation and, for an "AR"
-- disbursement, its posting date as "mm/dd/yyyy". No row when no such line was posted.
-- ?1 admission or consultation number
-- ?2 item code
-- ?3 document number
-- Result: DisbursementType, ARTransDate
SELECT DisbursementType, strftime('%m/%d/%Y', PostingDate) AS ARTransDate
  FROM (SELECT DisbursementType, PostingDate, TransNum FROM Billing.tbBillDailyBill
         WHERE IDNum = ?1 AND ItemID = ?2 AND RefNum = ?3
        UNION ALL
        SELECT DisbursementType, PostingDate, TransNum FROM Billing.tbBillOPDailyOut
         WHERE IDNum = ?1 AND ItemID = ?2 AND RefNum = ?3)
 ORDER BY TransNum
 LIMIT 1;
