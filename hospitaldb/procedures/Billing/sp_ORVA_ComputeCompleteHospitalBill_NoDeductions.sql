-- Billing..sp_ORVA_ComputeCompleteHospitalBill_NoDeductions
-- The hospital bill of a confinement before any deduction: its charge lines less its credit
-- lines, doctors' fees left out.
-- ?1 admission number
-- Result: HospitalBillSummarized
SELECT ifnull(tsql_sum(CASE WHEN BillPart = 'F' THEN 0 ELSE Signed END), 0) AS HospitalBillSummarized
  FROM Billing.vwBillLedgerLines
 WHERE IDNum = ?1 AND Part = 0;
