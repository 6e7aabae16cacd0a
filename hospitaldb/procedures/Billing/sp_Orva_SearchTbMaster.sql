-- Billing..sp_Orva_SearchTbMaster
-- A patient's master row by hospital number (table type 1); the second criterion is not used
-- with it. No row for an unknown number.
-- ?1 hospital number
-- ?2 second criterion (empty)
-- ?3 table type (1)
-- Result: every column of the master row (HospNum, LastName, ..., Province, BirthDate as
--         "mm/dd/yyyy", SeniorCitizen, Spouse, Employer, Father, Mother, PatientStatus, ...)
SELECT HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Province, ZipCode, Sex,
       tsql_convert('varchar(10)', BirthDate, 101) AS BirthDate, Age, CivilStatus, SSSGSISNum, TelNum, Occupation,
       Nationality, Religion, AccountNum, SeniorCitizen, Spouse, SpouseAddress, SpouseTelNum, Employer,
       EmployerAddress, EmployerTelNum, ContactName, ContactAddress, ContactTelNum, ContactRelation,
       BarangayCaptain, Father, FatherAddress, FatherTelNum, Mother, MotherAddress, MotherTelNum, PatientStatus
  FROM Patient_Data.tbMaster
 WHERE HospNum = ?1 AND CAST(?3 AS INTEGER) = 1;
