-- Billing..sp_ORVA_ComputeCompleteHospitalBill
-- What the patient still owes the hospital on an admission or consultation: its charges less
-- every credit, professional fees left out. No row when it has no posted line.
-- ?1 admission or consultation number
-- Result: HospitalBillSummarized
WITH lines AS (
    SELECT DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1
    UNION ALL
    SELECT DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1
)
SELECT CAST(sum(CASE DrCr WHEN 'D' THEN Amount WHEN 'C' THEN -Amount ELSE 0 END) AS REAL) AS HospitalBillSummarized
  FROM lines
HAVING count(*) > 0;
