-- Billing..sp_ORVA_LoadMasterFile
-- Patients of the master by the beginning of the last name, narrowed by a hospital number and an
-- admission or consultation number when those are not empty. With all three empty nothing comes
-- back.
-- ?1 last name (matched as given, blanks included)
-- ?2 hospital number, or empty
-- ?3 admission or consultation number, or empty
-- Result: HospNum, LastName, FirstName, MiddleName, BirthDate ("mm/dd/yyyy"), AccountNum
-- The patients are found from an index: the hospital number, else the admission or consultation
-- number, else a range of the name index (letter case aside); the other arguments narrow them.
WITH arg AS (
    SELECT ifnull(?1, '') AS last, ifnull(?1, '') || char(1114111) AS lastTo, ifnull(?2, '') AS hosp,
           ifnull(?3, '') AS adm
), hit AS (
    SELECT m.* FROM arg a CROSS JOIN Patient_Data.tbMaster m
     WHERE a.hosp <> '' AND m.HospNum = a.hosp
    UNION ALL
    SELECT m.* FROM arg a CROSS JOIN Patient_Data.tbPatient p CROSS JOIN Patient_Data.tbMaster m
     WHERE a.hosp = '' AND a.adm <> '' AND p.IDNum = a.adm AND m.HospNum = p.HospNum
    UNION ALL
    SELECT m.* FROM arg a CROSS JOIN Patient_Data.tbOutPatient o CROSS JOIN Patient_Data.tbMaster m
     WHERE a.hosp = '' AND a.adm <> '' AND o.IDNum = a.adm AND m.HospNum = o.HospNum
       AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.IDNum = a.adm AND p.HospNum = o.HospNum)
    UNION ALL
    SELECT m.* FROM arg a CROSS JOIN Patient_Data.tbMaster m
     WHERE a.hosp = '' AND a.adm = '' AND a.last <> '' AND m.LastName >= a.last AND m.LastName < a.lastTo
)
SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, strftime('%m/%d/%Y', m.BirthDate) AS BirthDate, m.AccountNum
  FROM arg a CROSS JOIN hit m
 WHERE (a.last = '' OR substr(m.LastName, 1, length(a.last)) = a.last COLLATE NOCASE)
   AND (a.hosp = '' OR m.HospNum = a.hosp)
   AND (a.adm = ''
        OR EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.IDNum = a.adm AND p.HospNum = m.HospNum)
        OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient o WHERE o.IDNum = a.adm AND o.HospNum = m.HospNum))
 ORDER BY m.LastName, m.FirstName, m.HospNum;
