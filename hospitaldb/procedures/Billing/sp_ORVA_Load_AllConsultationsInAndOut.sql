-- Billing..sp_ORVA_Load_AllConsultationsInAndOut
-- Every confinement and out-patient consultation of the patients a text names: a text that
-- begins with a digit is a hospital number (also matching it written with leading zeros), any
-- other text the beginning of the last name. An empty text finds nothing. By patient, then by
-- admission or consultation number, highest first.
-- ?1 hospital number or last name
-- Result: HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, PatientType ("IN" or
--         "OUT"), AccountNum, IDNum
-- The patients are found from an index: the hospital number (as given, or its digits without
-- leading zeros), else a range of the name index (letter case aside).
WITH arg AS (
    SELECT trim(ifnull(?1, '')) AS text
), want AS (
    SELECT text, substr(text, 1, 1) GLOB '[0-9]' AS byNumber,
           CASE WHEN text <> '' AND text NOT GLOB '*[^0-9]*' THEN ltrim(text, '0') END AS digits,
           text || char(1114111) AS textTo
      FROM arg
), hit AS (
    SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName
      FROM want a CROSS JOIN Patient_Data.tbMaster m
     WHERE a.text <> ''
       AND ((a.byNumber AND m.HospNum = a.text) OR (a.byNumber AND ltrim(m.HospNum, '0') = a.digits)
            OR (NOT a.byNumber AND m.LastName >= a.text AND m.LastName < a.textTo))
)
SELECT h.HospNum, h.LastName, h.FirstName, h.MiddleName,
       strftime('%m/%d/%Y', p.AdmDate) AS AdmDate, strftime('%m/%d/%Y', p.DcrDate) AS DcrDate,
       'IN' AS PatientType, p.AccountNum, p.IDNum
  FROM hit h CROSS JOIN Patient_Data.tbPatient p
 WHERE p.HospNum = h.HospNum
UNION ALL
SELECT h.HospNum, h.LastName, h.FirstName, h.MiddleName,
       strftime('%m/%d/%Y', o.AdmDate), strftime('%m/%d/%Y', o.DcrDate), 'OUT', o.AccountNum, o.IDNum
  FROM hit h CROSS JOIN Patient_Data.tbOutPatient o
 WHERE o.HospNum = h.HospNum
 ORDER BY 2, 1, 9 DESC;
