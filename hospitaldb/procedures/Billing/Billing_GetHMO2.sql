-- Billing..Billing_GetHMO2
-- The second HMO of an admission: the account that took over a share of its charges
-- (Billing..tbBillHMOCharges) besides the admission's own payer account, with the company's
-- name (Null for an account that is no company). No row when no other account took a share.
-- ?1 admission or consultation number
-- Result: Company, AccountNum
WITH own (AccountNum) AS (
    SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?1
    UNION ALL SELECT AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1
)
SELECT c.Company, trim(h.AccountNum) AS AccountNum
  FROM Billing.tbBillHMOCharges AS h
  LEFT JOIN Build_File.tbCoCompany AS c ON c.AccountNum = trim(h.AccountNum)
 WHERE h.IDNum = ?1 AND trim(ifnull(h.AccountNum, '')) <> ''
   AND trim(h.AccountNum) NOT IN (SELECT trim(ifnull(AccountNum, '')) FROM own)
 GROUP BY trim(h.AccountNum), c.Company
 ORDER BY min(h.ID)
 LIMIT 1;
