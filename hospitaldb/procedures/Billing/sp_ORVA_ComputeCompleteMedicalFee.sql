-- Billing..sp_ORVA_ComputeCompleteMedicalFee
-- The doctors' fees posted on an admission or consultation. No row when it has no fee line.
-- ?1 admission or consultation number
-- Result: MedicalFeeSummarized
WITH lines AS (
    SELECT DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 AND DrCr = 'P'
    UNION ALL
    SELECT DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND DrCr = 'P'
)
SELECT CAST(sum(Amount) AS REAL) AS MedicalFeeSummarized
  FROM lines
HAVING count(*) > 0;
