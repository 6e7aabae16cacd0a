-- Billing..sp_ORVA_LoadMasterFile
-- Patients of the master by the beginning of the last name, narrowed by a hospital number and an
-- admission or consultation number when those are not empty. With all three empty nothing comes
-- back.
-- ?1 last name (matched as given, blanks included)
-- ?2 hospital number, or empty
-- ?3 admission or consultation number, or empty
-- Result: HospNum, LastName, FirstName, MiddleName, BirthDate ("mm/dd/yyyy"), AccountNum
SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, strftime('%m/%d/%Y', m.BirthDate) AS BirthDate, m.AccountNum
  FROM Patient_Data.tbMaster m
 WHERE (ifnull(?1, '') <> '' OR ifnull(?2, '') <> '' OR ifnull(?3, '') <> '')
   AND (ifnull(?1, '') = '' OR substr(m.LastName, 1, length(?1)) = ?1 COLLATE NOCASE)
   AND (ifnull(?2, '') = '' OR m.HospNum = ?2)
   AND (ifnull(?3, '') = ''
        OR EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.IDNum = ?3 AND p.HospNum = m.HospNum)
        OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient o WHERE o.IDNum = ?3 AND o.HospNum = m.HospNum))
 ORDER BY m.LastName, m.FirstName, m.HospNum;
