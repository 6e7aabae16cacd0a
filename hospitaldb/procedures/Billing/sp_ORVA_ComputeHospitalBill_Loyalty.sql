-- BILLING..sp_ORVA_ComputeHospitalBill_Loyalty
-- The part of an admission's (or consultation's) bill that doctors' loyalty points may pay: its
-- hospital charges ("D" lines) less its credits ("C" lines), doctors' fees left out. No row for
-- an admission without lines.
-- ?1 admission or consultation number
-- Result: Services
SELECT sum(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END) AS Services
  FROM (SELECT DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 AND DrCr IN ('D', 'C')
        UNION ALL
        SELECT DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND DrCr IN ('D', 'C'))
HAVING count(*) > 0;
