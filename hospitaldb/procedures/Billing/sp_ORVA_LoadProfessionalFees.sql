-- Billing..sp_ORVA_LoadProfessionalFees
-- The doctors' fees of an admission that one payer account holds: for the admission's own
-- account each doctor's fee lines (less the credits against them, by the ledger's one rule) less
-- what was moved to partitions, for a partition's account
-- what was moved to it. Doctors holding nothing are left out.
-- ?1 admission or consultation number
-- ?2 payer account code
-- Result: Code, Description (the doctor's name), Amount, RevenueID
WITH own AS (
    SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?1
    UNION ALL SELECT AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1
), fees AS (
    SELECT b.ItemID AS Code, min(b.RevenueID) AS RevenueID, tsql_sum(b.Signed) AS Amount
      FROM Billing.vwBillLedgerLines b
     WHERE b.IDNum = ?1 AND b.Part = 0 AND b.BillPart = 'F' AND ifnull(b.ItemID, '') <> ''
     GROUP BY b.ItemID
), held AS (
    SELECT f.Code, f.RevenueID,
           f.Amount - ifnull((SELECT tsql_sum(t.Amount) FROM Billing.tbOrvaProfFeeTransfer t
                               WHERE t.IDNum = ?1 AND t.DoctorID = f.Code), 0) AS Amount
      FROM fees f
     WHERE trim(?2) = (SELECT trim(AccountNum) FROM own LIMIT 1)
    UNION ALL
    SELECT t.DoctorID, t.RevenueID, t.Amount
      FROM Billing.tbOrvaProfFeeTransfer t
     WHERE t.IDNum = ?1 AND t.AccountNum = ?2
       AND trim(?2) <> ifnull((SELECT trim(AccountNum) FROM own LIMIT 1), '')
)
SELECT h.Code, trim(ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '')) AS Description, h.Amount, h.RevenueID
  FROM held h
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = h.Code
 WHERE h.Amount <> 0
 ORDER BY h.Code;
