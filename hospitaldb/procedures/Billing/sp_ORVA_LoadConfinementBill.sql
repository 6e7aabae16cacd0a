-- Billing..sp_ORVA_LoadConfinementBill
-- The bill totals of an admission or consultation, summed from its posted lines (in-patient and
-- out-patient lines alike) by the ledger's one rule (Billing.vwBillLedgerLines): the hospital bill,
-- the professional fees (the doctors' fees less the credits against them), the national health
-- insurer's share and the payments and other credits. One row when the admission or consultation
-- exists, none otherwise.
-- ?1 admission or consultation number
-- Result: HospitalBill, Medicare, ProfFee, TotalPayment
WITH lines AS (
    SELECT BillPart, Amount, Signed FROM Billing.vwBillLedgerLines WHERE IDNum = ?1
)
SELECT CAST(ifnull((SELECT tsql_sum(Amount) FROM lines WHERE BillPart = 'H'), 0) AS REAL) AS HospitalBill,
       CAST(ifnull((SELECT tsql_sum(Amount) FROM lines WHERE BillPart = 'M'), 0) AS REAL) AS Medicare,
       CAST(ifnull((SELECT tsql_sum(Signed) FROM lines WHERE BillPart = 'F'), 0) AS REAL) AS ProfFee,
       CAST(ifnull((SELECT tsql_sum(Amount) FROM lines WHERE BillPart = 'Y'), 0) AS REAL) AS TotalPayment
 WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1)
    OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient WHERE IDNum = ?1);
