-- BILLING..sp_ORVA_ComputeHospitalBill_Loyalty
-- The part of an admission's (or consultation's) bill that doctors' loyalty points may pay: its
-- hospital charges ("D" lines) less its credits ("C" lines), doctors' fees left out. No row for
-- an admission without lines.
-- ?1 admission or consultation number
-- Result: Services
SELECT tsql_sum(Signed) AS Services
  FROM Billing.vwBillLedgerLines
 WHERE IDNum = ?1 AND BillPart <> 'F'
HAVING count(*) > 0;
