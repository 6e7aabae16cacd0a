-- Billing..sp_ORVA_LoadConfinementBill
-- The bill totals of an admission or consultation, summed from its posted lines (in-patient and
-- out-patient lines alike): the hospital bill (charges, "D"), the professional fees ("P"), the
-- national health insurer's share (credits of the revenue "MC") and the payments and other
-- credits (every other "C" line). One row when the admission or consultation exists, none
-- otherwise.
-- ?1 admission or consultation number
-- Result: HospitalBill, Medicare, ProfFee, TotalPayment
WITH lines AS (
    SELECT DrCr, RevenueID, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1
    UNION ALL
    SELECT DrCr, RevenueID, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1
)
SELECT CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'D'), 0) AS REAL) AS HospitalBill,
       CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'C' AND RevenueID = 'MC'), 0) AS REAL) AS Medicare,
       CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'P'), 0) AS REAL) AS ProfFee,
       CAST(ifnull((SELECT sum(Amount) FROM lines WHERE DrCr = 'C' AND RevenueID <> 'MC'), 0) AS REAL) AS TotalPayment
 WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1)
    OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = ?1);
