-- billing..sp_Orva_SearchMultipleCompany
-- The payer accounts of an admission or out-patient visit, for the pick list of the transaction
-- entry: the primary account (that of the stored payer split, else the admission's own account),
-- the further accounts of the stored split (Billing..tbOrvaMultipleCompanyMaster) in slot order,
-- and last the patient's personal account (his hospital number). Each account comes once, at its
-- first place; empty slots are left out. An account that is not a company of
-- Build_File..tbCoCompany is named "PERSONAL". An unknown admission number gives no row.
-- ?1 admission number (IDNum)
-- Result: Company (the name shown), code (the account number)
WITH adm AS (
    SELECT HospNum, AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?1
    UNION ALL
    SELECT HospNum, AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1
),
split AS (
    SELECT * FROM Billing.tbOrvaMultipleCompanyMaster WHERE IDNum = ?1
),
accounts (slot, code) AS (
    SELECT 0, coalesce(nullif(trim((SELECT PrimaryAccount FROM split)), ''), (SELECT AccountNum FROM adm LIMIT 1))
    UNION ALL SELECT 1, Account1 FROM split
    UNION ALL SELECT 2, Account2 FROM split
    UNION ALL SELECT 3, Account3 FROM split
    UNION ALL SELECT 4, Account4 FROM split
    UNION ALL SELECT 5, Account5 FROM split
    UNION ALL SELECT 6, (SELECT HospNum FROM adm LIMIT 1)
),
listed AS (
    SELECT trim(code) AS code, min(slot) AS slot
      FROM accounts
     WHERE EXISTS (SELECT 1 FROM adm) AND trim(ifnull(code, '')) <> ''
     GROUP BY trim(code) COLLATE NOCASE
)
SELECT CASE WHEN c.AccountNum IS NULL THEN 'PERSONAL' ELSE ifnull(c.Company, '') END AS Company, l.code AS code
  FROM listed AS l
  LEFT JOIN Build_File.tbCoCompany AS c ON c.AccountNum = l.code
 ORDER BY l.slot;
