-- Billing..sp_ORVA_ComputeCompleteHospitalBill
-- What the patient still owes the hospital on an admission or consultation: its charges less
-- every credit, professional fees left out. No row when it has no posted line.
-- ?1 admission or consultation number
-- Result: HospitalBillSummarized
WITH lines AS (
    SELECT BillPart, Signed FROM Billing.vwBillLedgerLines WHERE IDNum = ?1
)
SELECT CAST(tsql_sum(CASE WHEN BillPart = 'F' THEN 0 ELSE Signed END) AS REAL) AS HospitalBillSummarized
  FROM lines
HAVING count(*) > 0;
