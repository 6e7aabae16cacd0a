-- Billing..sp_ORVA_ComputeCompleteMedicalFee
-- The doctors' fees posted on an admission or consultation, less the credits against them, by the
-- ledger's one rule (Billing.vwBillLedgerLines). No row when it has no fee line.
-- ?1 admission or consultation number
-- Result: MedicalFeeSummarized
WITH lines AS (
    SELECT Signed FROM Billing.vwBillLedgerLines WHERE IDNum = ?1 AND BillPart = 'F'
)
SELECT CAST(tsql_sum(Signed) AS REAL) AS MedicalFeeSummarized
  FROM lines
HAVING count(*) > 0;
