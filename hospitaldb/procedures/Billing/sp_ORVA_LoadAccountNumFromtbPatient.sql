-- Billing..sp_ORVA_LoadAccountNumFromtbPatient
-- The payer account of an in-patient admission, with the account's name: the company's name from
-- the build file, "PERSONAL" when the account is the patient's own hospital number, empty when
-- the admission has no account or names an account the build file does not know. No row when
-- there is no such admission.
-- ?1 admission number
-- Result: AccountNum, Company
SELECT p.AccountNum,
       CASE WHEN c.AccountNum IS NOT NULL THEN c.Company
            WHEN trim(ifnull(p.AccountNum, '')) <> '' AND p.AccountNum = p.HospNum THEN 'PERSONAL'
            ELSE '' END AS Company
  FROM Patient_Data.tbPatient p
  LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = p.AccountNum
 WHERE p.IDNum = trim(?1);
