-- Billing..sp_ORVA_LoadConfinementBill_ZUTO
-- The bill totals of an out-patient visit of the out-patient series ("P" and digits), summed from
-- its posted out-patient lines as Billing..sp_ORVA_LoadConfinementBill sums them. One row when
-- the visit exists, none otherwise.
-- ?1 visit number
-- Result: HospitalBill, Medicare, ProfFee, TotalPayment
WITH lines AS (
    SELECT DrCr, RevenueID, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1
)
SELECT CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'D'), 0) AS REAL) AS HospitalBill,
       CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'C' AND RevenueID = 'MC'), 0) AS REAL) AS Medicare,
       CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'P'), 0) AS REAL) AS ProfFee,
       CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'C' AND RevenueID <> 'MC'), 0) AS REAL) AS TotalPayment
 WHERE EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = ?1);
