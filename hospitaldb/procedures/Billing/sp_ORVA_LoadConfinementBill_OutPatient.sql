-- Billing..sp_ORVA_LoadConfinementBill_OutPatient
-- The bill totals of an emergency-room visit (a number ending in "B"), summed from its posted
-- out-patient lines as Billing..sp_ORVA_LoadConfinementBill sums them. One row when the visit
-- exists, none otherwise.
-- ?1 visit number
-- Result: HospitalBill, Medicare, ProfFee, TotalPayment
WITH lines AS (
    SELECT BillPart, Amount, Signed FROM Billing.vwBillLedgerLines WHERE IDNum = ?1 AND Part = 1
)
SELECT CAST(ifnull((SELECT tsql_sum(Amount) FROM lines WHERE BillPart = 'H'), 0) AS REAL) AS HospitalBill,
       CAST(ifnull((SELECT tsql_sum(Amount) FROM lines WHERE BillPart = 'M'), 0) AS REAL) AS Medicare,
       CAST(ifnull((SELECT tsql_sum(Signed) FROM lines WHERE BillPart = 'F'), 0) AS REAL) AS ProfFee,
       CAST(ifnull((SELECT tsql_sum(Amount) FROM lines WHERE BillPart = 'Y'), 0) AS REAL) AS TotalPayment
 WHERE EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = ?1);
