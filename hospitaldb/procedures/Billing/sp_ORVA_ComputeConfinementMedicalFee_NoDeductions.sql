-- Billing..sp_ORVA_ComputeConfinementMedicalFee_NoDeductions
-- The doctors' fees of a confinement before any deduction, less the credits against them, by the
-- ledger's one rule (Billing.vwBillLedgerLines).
-- ?1 admission number
-- Result: MedicalFeeSummarized
SELECT ifnull(tsql_sum(CASE WHEN BillPart = 'F' THEN Signed ELSE 0 END), 0) AS MedicalFeeSummarized
  FROM Billing.vwBillLedgerLines
 WHERE IDNum = ?1 AND Part = 0;
