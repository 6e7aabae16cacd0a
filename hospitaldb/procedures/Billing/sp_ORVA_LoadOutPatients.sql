-- Billing..sp_ORVA_LoadOutPatients
-- The out-patient consultations that match the patient search window's search, oldest consultation
-- number first. Each argument that is not empty narrows the search; with all three empty nothing
-- comes back. The name is "LAST", "LAST, FIRST" or "LAST, FIRST, MIDDLE": each part given matches
-- the beginning of that name (letter case aside; "%" and "_" are plain characters). A hospital
-- number matches exactly, or, when it is all digits, the number written with leading zeros
-- ("8001" finds 00008001). A consultation number matches exactly. Dates come back as "mm/dd/yyyy"
-- texts, Null when not set.
-- ?1 last name (or "LAST, FIRST, MIDDLE"), or empty
-- ?2 hospital number, or empty
-- ?3 consultation number, or empty
-- Result: PatientType ("OUT"), HospNum, IDNum, LastName, FirstName, MiddleName, AdmDate, dcrDate,
--         BillingDate, AccountNum
-- One branch per leading argument, so that each search starts from an index: the admission number
-- (the admission's key), else the hospital number (as given, or its digits without leading zeros),
-- else the last name (a range of the name index, letter case aside); the other arguments then
-- narrow the rows found (`hit`), in one place for every branch.
WITH arg AS (
    SELECT trim(ifnull(?1, '')) AS name, trim(ifnull(?2, '')) AS hosp, trim(ifnull(?3, '')) AS adm
), split AS (
    SELECT hosp, adm,
           CASE WHEN instr(name, ',') > 0 THEN trim(substr(name, 1, instr(name, ',') - 1)) ELSE name END AS last,
           CASE WHEN instr(name, ',') > 0 THEN substr(name, instr(name, ',') + 1) ELSE '' END AS rest
      FROM arg
), want AS (
    SELECT hosp, adm, last AS lastFrom, last || char(1114111) AS lastTo,
           CASE WHEN hosp <> '' AND hosp NOT GLOB '*[^0-9]*' THEN ltrim(hosp, '0') END AS hospDigits,
           replace(replace(replace(last, '\', '\\'), '%', '\%'), '_', '\_') AS last,
           replace(replace(replace(CASE WHEN instr(rest, ',') > 0 THEN trim(substr(rest, 1, instr(rest, ',') - 1))
                                        ELSE trim(rest) END, '\', '\\'), '%', '\%'), '_', '\_') AS first,
           replace(replace(replace(CASE WHEN instr(rest, ',') > 0 THEN trim(substr(rest, instr(rest, ',') + 1))
                                        ELSE '' END, '\', '\\'), '%', '\%'), '_', '\_') AS middle
      FROM split
), hit AS (
    SELECT 'OUT' AS PatientType, p.HospNum, p.IDNum, p.AdmDate, p.DcrDate, p.BillingDate, p.AccountNum,
           m.LastName, m.FirstName, m.MiddleName
      FROM want w CROSS JOIN Patient_Data.tbOutPatient p
      LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
     WHERE w.adm <> '' AND p.IDNum = w.adm
    UNION ALL
    SELECT 'OUT' AS PatientType, p.HospNum, p.IDNum, p.AdmDate, p.DcrDate, p.BillingDate, p.AccountNum,
           m.LastName, m.FirstName, m.MiddleName
      FROM want w CROSS JOIN Patient_Data.tbOutPatient p
      LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
     WHERE w.adm = '' AND w.hosp <> '' AND (p.HospNum = w.hosp OR ltrim(p.HospNum, '0') = w.hospDigits)
    UNION ALL
    SELECT 'OUT' AS PatientType, p.HospNum, p.IDNum, p.AdmDate, p.DcrDate, p.BillingDate, p.AccountNum,
           m.LastName, m.FirstName, m.MiddleName
      FROM want w CROSS JOIN Patient_Data.tbMaster m CROSS JOIN Patient_Data.tbOutPatient p
     WHERE w.adm = '' AND w.hosp = '' AND w.last <> ''
       AND m.LastName >= w.lastFrom AND m.LastName < w.lastTo AND p.HospNum = m.HospNum
)
SELECT h.PatientType, h.HospNum, h.IDNum, h.LastName, h.FirstName, h.MiddleName,
       tsql_convert('varchar(10)', h.AdmDate, 101) AS AdmDate, tsql_convert('varchar(10)', h.DcrDate, 101) AS dcrDate,
       tsql_convert('varchar(10)', h.BillingDate, 101) AS BillingDate, h.AccountNum
  FROM want w CROSS JOIN hit h
 WHERE (w.hosp = '' OR h.HospNum = w.hosp OR ltrim(h.HospNum, '0') = w.hospDigits)
   AND (w.last = '' OR h.LastName LIKE w.last || '%' ESCAPE '\')
   AND (w.first = '' OR h.FirstName LIKE w.first || '%' ESCAPE '\')
   AND (w.middle = '' OR h.MiddleName LIKE w.middle || '%' ESCAPE '\')
 ORDER BY h.IDNum;
