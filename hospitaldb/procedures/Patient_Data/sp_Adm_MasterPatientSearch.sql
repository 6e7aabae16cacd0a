-- Patient_Data..sp_Adm_MasterPatientSearch
-- The master patient search of registration: the patients of the master that match every
-- criterion given. A name matches the beginning of that name; sex and hospital number match
-- exactly; the birth date text "yyyy[.mm[.dd]]" matches the beginning of the birth date written
-- that way (".mm" alone matches the month of any year); the ages match the registered age from
-- the lowest to the highest when the highest is not 0. With no criterion at all nothing comes
-- back.
-- ?1 last name, or empty
-- ?2 first name, or empty
-- ?3 middle name, or empty
-- ?4 sex "M", "F" or empty
-- ?5 hospital number, or empty
-- ?6 birth date text, or empty
-- ?7 lowest age
-- ?8 highest age
-- Result: LastName, FirstName, MiddleName, HospNum, Sex, BirthDate, Age, Address
SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, m.Sex,
       strftime('%m/%d/%Y', m.BirthDate) AS BirthDate, m.Age,
       trim(ifnull(m.Housestreet, '') || ' ' || ifnull(m.Barangay, '') || ' ' || ifnull(m.Town, '')) AS Address
  FROM Patient_Data.tbMaster m
 WHERE (trim(ifnull(?1, '')) <> '' OR trim(ifnull(?2, '')) <> '' OR trim(ifnull(?3, '')) <> ''
        OR trim(ifnull(?5, '')) <> '' OR trim(ifnull(?6, '')) <> '' OR ifnull(?8, 0) <> 0)
   AND (trim(ifnull(?1, '')) = '' OR substr(m.LastName, 1, length(trim(?1))) = trim(?1) COLLATE NOCASE)
   AND (trim(ifnull(?2, '')) = '' OR substr(m.FirstName, 1, length(trim(?2))) = trim(?2) COLLATE NOCASE)
   AND (trim(ifnull(?3, '')) = '' OR substr(m.MiddleName, 1, length(trim(?3))) = trim(?3) COLLATE NOCASE)
   AND (trim(ifnull(?4, '')) = '' OR m.Sex = trim(?4))
   AND (trim(ifnull(?5, '')) = '' OR m.HospNum = trim(?5))
   AND (trim(ifnull(?6, '')) = ''
        OR (substr(trim(?6), 1, 1) = '.' AND instr(strftime('%Y.%m.%d', m.BirthDate), trim(?6)) = 5)
        OR substr(strftime('%Y.%m.%d', m.BirthDate), 1, length(trim(?6))) = trim(?6))
   AND (ifnull(?8, 0) = 0 OR (m.Age >= ?7 AND m.Age <= ?8))
 ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum;
