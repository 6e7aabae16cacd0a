-- Billing..sp_ORVA_ComputeConfinementMedicalFee_NoDeductions
-- The doctors' fees of a confinement before any deduction.
-- ?1 admission number
-- Result: MedicalFeeSummarized
SELECT ifnull(sum(CASE WHEN DrCr = 'P' THEN Amount ELSE 0 END), 0) AS MedicalFeeSummarized
  FROM Billing.tbBillDailyBill
 WHERE IDNum = ?1;
