-- Billing..sp_ORVA_ComputeCompleteHospitalBill_NoDeductions
-- The hospital bill of a confinement before any deduction: its charge lines less its credit
-- lines, doctors' fees left out.
-- ?1 admission number
-- Result: HospitalBillSummarized
SELECT ifnull(sum(CASE WHEN DrCr = 'D' THEN Amount WHEN DrCr = 'C' THEN -Amount ELSE 0 END), 0) AS HospitalBillSummarized
  FROM Billing.tbBillDailyBill
 WHERE IDNum = ?1;
