-- Patient_Data..sp_Orva_Update_Master_File_Info
-- Saves the master-file information of one patient, the blocklist mark included ("B" marks the
-- patient, an empty status lifts the mark). An empty birth date clears it. Texts are stored as
-- given.
-- ?1 hospital number
-- ?2 street
-- ?3 barangay
-- ?4 zip code
-- ?5 telephone
-- ?6 birth date "mm/dd/yyyy", or empty
-- ?7 SSS or GSIS number
-- ?8 occupation
-- ?9 barangay captain
-- ?10 patient status "B" or empty
-- ?11 spouse
-- ?12 spouse's address
-- ?13 spouse's telephone
-- ?14 father
-- ?15 father's address
-- ?16 father's telephone
-- ?17 mother
-- ?18 mother's address
-- ?19 mother's telephone
-- ?20 employer
-- ?21 employer's address
-- ?22 employer's telephone
-- ?23 contact person
-- ?24 contact's address
-- ?25 contact's telephone
-- ?26 contact's relation
-- ?27 employee number
UPDATE Patient_Data.tbMaster
   SET Housestreet = ?2, Barangay = ?3, ZipCode = ?4, TelNum = ?5,
       BirthDate = CASE WHEN ifnull(?6, '') = '' THEN NULL ELSE ?6 END,
       SSSGSISNum = ?7, Occupation = ?8, BarangayCaptain = ?9, PatientStatus = ?10,
       Spouse = ?11, SpouseAddress = ?12, SpouseTelNum = ?13, Father = ?14, FatherAddress = ?15, FatherTelNum = ?16,
       Mother = ?17, MotherAddress = ?18, MotherTelNum = ?19, Employer = ?20, EmployerAddress = ?21,
       EmployerTelNum = ?22, ContactName = ?23, ContactAddress = ?24, ContactTelNum = ?25, ContactRelation = ?26,
       LastUpdate = datetime('now', 'localtime')
 WHERE HospNum = ?1;
INSERT INTO Patient_Data.tbMasterEmployeeNo (HospNum, EmployeeNo)
SELECT ?1, ?27 WHERE EXISTS (SELECT 1 FROM Patient_Data.tbMaster WHERE HospNum = ?1)
ON CONFLICT (HospNum) DO UPDATE SET EmployeeNo = excluded.EmployeeNo;
