-- Billing..sp_Orva_Load_Master_File_Info
-- One patient's master-file information; no row for a hospital number the master lacks.
-- ?1 hospital number
-- Result: HospNum, Street, Barangay, Town ("TOWN, PROVINCE"), ZipCode, TelNo, Birthdate, SSS, Sex,
--         CivilStatus, Nationality, Religion, Occupation, BarangayCaptain, PatientStatus,
--         EmployeeNo, Spouse, SpouseAddress, SpouseTelNo, Father, FatherAddress, FatherTelNo,
--         Mother, MotherAddress, MotherTelNo, Employer, EmployerAddress, EmployerTelNo, Contact,
--         ContactAddress, ContactTelNo, ContactRelation
SELECT m.HospNum, m.Housestreet AS Street, m.Barangay,
       CASE WHEN ifnull(m.Town, '') = '' THEN ifnull(m.Province, '')
            ELSE m.Town || CASE WHEN ifnull(m.Province, '') = '' THEN '' ELSE ', ' || m.Province END END AS Town,
       m.ZipCode, m.TelNum AS TelNo, m.BirthDate AS Birthdate, m.SSSGSISNum AS SSS, m.Sex, m.CivilStatus,
       m.Nationality, m.Religion, m.Occupation, m.BarangayCaptain, m.PatientStatus, e.EmployeeNo,
       m.Spouse, m.SpouseAddress, m.SpouseTelNum AS SpouseTelNo, m.Father, m.FatherAddress, m.FatherTelNum AS FatherTelNo,
       m.Mother, m.MotherAddress, m.MotherTelNum AS MotherTelNo, m.Employer, m.EmployerAddress,
       m.EmployerTelNum AS EmployerTelNo, m.ContactName AS Contact, m.ContactAddress, m.ContactTelNum AS ContactTelNo,
       m.ContactRelation
  FROM Patient_Data.tbMaster m
  LEFT JOIN Patient_Data.tbMasterEmployeeNo e ON e.HospNum = m.HospNum
 WHERE m.HospNum = ?1;
