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
-- narrow the rows found.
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
)
SELECT 'OUT' AS PatientType, p.HospNum, p.IDNum, m.LastName, m.FirstName, m.MiddleName,
       tsql_convert('varchar(10)', p.AdmDate, 101) AS AdmDate, tsql_convert('varchar(10)', p.DcrDate, 101) AS dcrDate,
       tsql_convert('varchar(10)', p.BillingDate, 101) AS BillingDate, p.AccountNum
  FROM want w CROSS JOIN Patient_Data.tbOutPatient p
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
 WHERE w.adm <> '' AND p.IDNum = w.adm
   AND (w.hosp = '' OR p.HospNum = w.hosp OR ltrim(p.HospNum, '0') = w.hospDigits)
   AND (w.last = '' OR m.LastName LIKE w.last || '%' ESCAPE '\')
   AND (w.first = '' OR m.FirstName LIKE w.first || '%' ESCAPE '\')
   AND (w.middle = '' OR m.MiddleName LIKE w.middle || '%' ESCAPE '\')
UNION ALL
SELECT 'OUT' AS PatientType, p.HospNum, p.IDNum, m.LastName, m.FirstName, m.MiddleName,
       tsql_convert('varchar(10)', p.AdmDate, 101) AS AdmDate, tsql_convert('varchar(10)', p.DcrDate, 101) AS dcrDate,
       tsql_convert('varchar(10)', p.BillingDate, 101) AS BillingDate, p.AccountNum
  FROM want w CROSS JOIN Patient_Data.tbOutPatient p
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
 WHERE w.adm = '' AND w.hosp <> '' AND (p.HospNum = w.hosp OR ltrim(p.HospNum, '0') = w.hospDigits)
   AND (w.last = '' OR m.LastName LIKE w.last || '%' ESCAPE '\')
   AND (w.first = '' OR m.FirstName LIKE w.first || '%' ESCAPE '\')
   AND (w.middle = '' OR m.MiddleName LIKE w.middle || '%' ESCAPE '\')
UNION ALL
SELECT 'OUT' AS PatientType, p.HospNum, p.IDNum, m.LastName, m.FirstName, m.MiddleName,
       tsql_convert('varchar(10)', p.AdmDate, 101) AS AdmDate, tsql_convert('varchar(10)', p.DcrDate, 101) AS dcrDate,
       tsql_convert('varchar(10)', p.BillingDate, 101) AS BillingDate, p.AccountNum
  FROM want w CROSS JOIN Patient_Data.tbMaster m CROSS JOIN Patient_Data.tbOutPatient p
 WHERE w.adm = '' AND w.hosp = '' AND w.last <> ''
   AND m.LastName >= w.lastFrom AND m.LastName < w.lastTo AND p.HospNum = m.HospNum
   AND (w.last = '' OR m.LastName LIKE w.last || '%' ESCAPE '\')
   AND (w.first = '' OR m.FirstName LIKE w.first || '%' ESCAPE '\')
   AND (w.middle = '' OR m.MiddleName LIKE w.middle || '%' ESCAPE '\')
 ORDER BY IDNum;
