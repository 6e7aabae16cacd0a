-- Billing..sp_ORVA_LoadOutPatientGuarantor
-- The person responsible for an out-patient consultation's account, with the consultation's payer
-- account and its name (the company's name, "PERSONAL" for the patient's own account, empty when
-- unknown). The guarantor's fields are empty when the consultation names no guarantor. No row when
-- there is no such consultation.
-- ?1 consultation number
-- Result: GuarantorName, GuarantorAddress, GuarantorTelNum, GuarantorEmployer, EmployerAddress,
--         AccountNum, Company
SELECT ifnull(g.GuarantorName, '') AS GuarantorName,
       ifnull(g.GuarantorAddress, '') AS GuarantorAddress,
       ifnull(g.GuarantorTelNum, '') AS GuarantorTelNum,
       ifnull(g.GuarantorEmployer, '') AS GuarantorEmployer,
       ifnull(g.EmployerAddress, '') AS EmployerAddress,
       o.AccountNum,
       CASE WHEN c.AccountNum IS NOT NULL THEN c.Company
            WHEN trim(ifnull(o.AccountNum, '')) <> '' AND o.AccountNum = o.HospNum THEN 'PERSONAL'
            ELSE '' END AS Company
  FROM Patient_Data.tbOutPatient o
  LEFT JOIN Patient_Data.tbPatientGuarantor g ON g.GuarantorID = o.GuarantorID
  LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = o.AccountNum
 WHERE o.IDNum = trim(?1);
