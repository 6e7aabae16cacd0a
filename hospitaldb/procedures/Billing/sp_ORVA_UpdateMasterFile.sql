-- Billing..sp_ORVA_UpdateMasterFile
-- Creates the patient's row of the patient master, Patient_Data..tbMaster, or, when the hospital
-- number is already there, replaces the name, address, sex, birth date, age, civil status and
-- social-security number of that row; the patient's other data (blocklist mark, linked number,
-- relatives, employer) stay as they were. Texts are stored as sent; an empty birth date or age is
-- stored as Null. An empty hospital number is refused.
-- ?1 hospital number
-- ?2 last name
-- ?3 first name
-- ?4 middle name
-- ?5 house and street
-- ?6 barangay
-- ?7 zip code
-- ?8 sex: "M", "F" or empty
-- ?9 birth date ("mm/dd/yyyy", which the connection hands over as a date) or empty
-- ?10 age
-- ?11 civil-status code: "0" child, "1" single, "2" married, "3" widow, "4" separated, "5" divorced
-- ?12 social-security (SSS or GSIS) number
-- Result: none
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, ZipCode,
                                   Sex, BirthDate, Age, CivilStatus, SSSGSISNum, LastUpdate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, nullif(trim(?9), ''), nullif(trim(?10), ''), ?11, ?12,
        getdate())
ON CONFLICT (HospNum) DO UPDATE
   SET LastName    = excluded.LastName,
       FirstName   = excluded.FirstName,
       MiddleName  = excluded.MiddleName,
       Housestreet = excluded.Housestreet,
       Barangay    = excluded.Barangay,
       ZipCode     = excluded.ZipCode,
       Sex         = excluded.Sex,
       BirthDate   = excluded.BirthDate,
       Age         = excluded.Age,
       CivilStatus = excluded.CivilStatus,
       SSSGSISNum  = excluded.SSSGSISNum,
       LastUpdate  = excluded.LastUpdate;
