-- Patient_Data..sp_Adm_MasterPatientSearch
-- The master patient search of registration: the patients of the master that match every
-- criterion given. A name matches the beginning of that name; sex and hospital number match
-- exactly; the birth date text "yyyy[.mm[.dd]]" matches the beginning of the birth date written
-- that way (".mm" alone matches the month of any year); the ages match the registered age from
-- the lowest to the highest when the highest is not 0. With no criterion at all nothing comes
-- back, and sex or a lowest age alone is none.
-- ?1 last name, or empty
-- ?2 first name, or empty
-- ?3 middle name, or empty
-- ?4 sex "M", "F" or empty
-- ?5 hospital number, or empty
-- ?6 birth date text, or empty
-- ?7 lowest age
-- ?8 highest age
-- Result: LastName, FirstName, MiddleName, HospNum, Sex, BirthDate, Age, Address
--
-- One branch per leading criterion, so that each search starts from an index: the hospital
-- number, else the last, first or middle name (a range of its index, letter case aside), else the
-- birth date text (a range of the index of the date written "yyyy.mm.dd", or of its ".mm.dd" for a
-- text that starts with "."), else the ages. Every criterion then narrows the patients found, in
-- one place for every branch. A range ends below the text followed by U+FFFF, the highest unit of
-- the names' letter-case order.
WITH arg AS (
    SELECT trim(ifnull(?1, '')) AS last, trim(ifnull(?2, '')) AS first, trim(ifnull(?3, '')) AS middle,
           trim(ifnull(?5, '')) AS hosp, trim(ifnull(?6, '')) AS birth, ifnull(?8, 0) <> 0 AS byAge
), want AS (
    SELECT last, first, middle, hosp, birth, byAge,
           last || char(65535) AS lastTo, first || char(65535) AS firstTo,
           middle || char(65535) AS middleTo, birth || char(65535) AS birthTo
      FROM arg
), hit AS (
    SELECT m.rowid AS id
      FROM want w CROSS JOIN Patient_Data.tbMaster m
     WHERE w.hosp <> '' AND m.HospNum = w.hosp
    UNION ALL
    SELECT m.rowid AS id
      FROM want w CROSS JOIN Patient_Data.tbMaster m
     WHERE w.hosp = '' AND w.last <> '' AND m.LastName >= w.last AND m.LastName < w.lastTo
    UNION ALL
    SELECT m.rowid AS id
      FROM want w CROSS JOIN Patient_Data.tbMaster m
     WHERE w.hosp = '' AND w.last = '' AND w.first <> '' AND m.FirstName >= w.first AND m.FirstName < w.firstTo
    UNION ALL
    SELECT m.rowid AS id
      FROM want w CROSS JOIN Patient_Data.tbMaster m
     WHERE w.hosp = '' AND w.last = '' AND w.first = '' AND w.middle <> ''
       AND m.MiddleName >= w.middle AND m.MiddleName < w.middleTo
    UNION ALL
    SELECT m.rowid AS id
      FROM want w CROSS JOIN Patient_Data.tbMaster m
     WHERE w.hosp = '' AND w.last = '' AND w.first = '' AND w.middle = '' AND w.birth <> ''
       AND substr(w.birth, 1, 1) <> '.'
       AND strftime('%Y.%m.%d', m.BirthDate) >= w.birth AND strftime('%Y.%m.%d', m.BirthDate) < w.birthTo
    UNION ALL
    SELECT m.rowid AS id
      FROM want w CROSS JOIN Patient_Data.tbMaster m
     WHERE w.hosp = '' AND w.last = '' AND w.first = '' AND w.middle = '' AND substr(w.birth, 1, 1) = '.'
       AND substr(strftime('%Y.%m.%d', m.BirthDate), 5) >= w.birth
       AND substr(strftime('%Y.%m.%d', m.BirthDate), 5) < w.birthTo
    UNION ALL
    SELECT m.rowid AS id
      FROM want w CROSS JOIN Patient_Data.tbMaster m
     WHERE w.hosp = '' AND w.last = '' AND w.first = '' AND w.middle = '' AND w.birth = '' AND w.byAge
       AND m.Age >= ?7 AND m.Age <= ?8
)
SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, m.Sex,
       strftime('%m/%d/%Y', m.BirthDate) AS BirthDate, m.Age,
       trim(ifnull(m.Housestreet, '') || ' ' || ifnull(m.Barangay, '') || ' ' || ifnull(m.Town, '')) AS Address
  FROM hit h CROSS JOIN Patient_Data.tbMaster m
 WHERE m.rowid = h.id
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
