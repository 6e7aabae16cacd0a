-- Billing..sp_ORVA_LoadAllAdmissions
-- The in-patient admissions and the out-patient consultations that match the patient search
-- window's search, together, by admission or consultation number. The arguments match as in
-- sp_ORVA_LoadInPatients: each one that is not empty narrows the search; with all three empty
-- nothing comes back. The name is "LAST", "LAST, FIRST" or "LAST, FIRST, MIDDLE", each part
-- matching the beginning of that name; a hospital number of digits also matches it written with
-- leading zeros; an admission or consultation number matches exactly. Dates come back as
-- "mm/dd/yyyy" texts, Null when not set.
-- ?1 last name (or "LAST, FIRST, MIDDLE"), or empty
-- ?2 hospital number, or empty
-- ?3 admission or consultation number, or empty
-- Result: PatientType ("IN" for an admission, "OUT" for a consultation), HospNum, IDNum, LastName,
--         FirstName, MiddleName, AdmDate, dcrDate, BillingDate, AccountNum
WITH arg AS (
    SELECT trim(ifnull(?1, '')) AS name, trim(ifnull(?2, '')) AS hosp, trim(ifnull(?3, '')) AS adm
), split AS (
    SELECT hosp, adm,
           CASE WHEN instr(name, ',') > 0 THEN trim(substr(name, 1, instr(name, ',') - 1)) ELSE name END AS last,
           CASE WHEN instr(name, ',') > 0 THEN substr(name, instr(name, ',') + 1) ELSE '' END AS rest
      FROM arg
), want AS (
    SELECT hosp, adm,
           replace(replace(replace(last, '\', '\\'), '%', '\%'), '_', '\_') AS last,
           replace(replace(replace(CASE WHEN instr(rest, ',') > 0 THEN trim(substr(rest, 1, instr(rest, ',') - 1))
                                        ELSE trim(rest) END, '\', '\\'), '%', '\%'), '_', '\_') AS first,
           replace(replace(replace(CASE WHEN instr(rest, ',') > 0 THEN trim(substr(rest, instr(rest, ',') + 1))
                                        ELSE '' END, '\', '\\'), '%', '\%'), '_', '\_') AS middle
      FROM split
)
SELECT 'IN' AS PatientType, p.HospNum, p.IDNum, m.LastName, m.FirstName, m.MiddleName,
       tsql_convert('varchar(10)', p.AdmDate, 101) AS AdmDate, tsql_convert('varchar(10)', p.DcrDate, 101) AS dcrDate,
       tsql_convert('varchar(10)', p.BillingDate, 101) AS BillingDate, p.AccountNum
  FROM Patient_Data.tbPatient p
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum, want w
 WHERE (w.last <> '' OR w.hosp <> '' OR w.adm <> '')
   AND (w.last = '' OR m.LastName LIKE w.last || '%' ESCAPE '\')
   AND (w.first = '' OR m.FirstName LIKE w.first || '%' ESCAPE '\')
   AND (w.middle = '' OR m.MiddleName LIKE w.middle || '%' ESCAPE '\')
   AND (w.hosp = '' OR p.HospNum = w.hosp
        OR (w.hosp NOT GLOB '*[^0-9]*' AND ltrim(p.HospNum, '0') = ltrim(w.hosp, '0')))
   AND (w.adm = '' OR p.IDNum = w.adm)
UNION ALL
SELECT 'OUT' AS PatientType, p.HospNum, p.IDNum, m.LastName, m.FirstName, m.MiddleName,
       tsql_convert('varchar(10)', p.AdmDate, 101) AS AdmDate, tsql_convert('varchar(10)', p.DcrDate, 101) AS dcrDate,
       tsql_convert('varchar(10)', p.BillingDate, 101) AS BillingDate, p.AccountNum
  FROM Patient_Data.tbOutPatient p
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum, want w
 WHERE (w.last <> '' OR w.hosp <> '' OR w.adm <> '')
   AND (w.last = '' OR m.LastName LIKE w.last || '%' ESCAPE '\')
   AND (w.first = '' OR m.FirstName LIKE w.first || '%' ESCAPE '\')
   AND (w.middle = '' OR m.MiddleName LIKE w.middle || '%' ESCAPE '\')
   AND (w.hosp = '' OR p.HospNum = w.hosp
        OR (w.hosp NOT GLOB '*[^0-9]*' AND ltrim(p.HospNum, '0') = ltrim(w.hosp, '0')))
   AND (w.adm = '' OR p.IDNum = w.adm)
 ORDER BY IDNum, PatientType;
