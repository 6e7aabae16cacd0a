-- Patient_Data..sp_Adm_ValidateLastName
-- The spelling check of a last or middle name at registration: a name is known when a patient of
-- the master already carries it as his last or middle name (case and blanks around it ignored).
-- One row per such patient; no row for a name nobody has, which the caller asks about.
-- ?1 the name
-- Result: HospNum, LastName, MiddleName
-- Two look-ups, one on each name's index.
SELECT HospNum, LastName, MiddleName
  FROM Patient_Data.tbMaster
 WHERE trim(ifnull(?1, '')) <> '' AND LastName = trim(?1)
UNION
SELECT HospNum, LastName, MiddleName
  FROM Patient_Data.tbMaster
 WHERE trim(ifnull(?1, '')) <> '' AND MiddleName = trim(?1)
 ORDER BY HospNum;
