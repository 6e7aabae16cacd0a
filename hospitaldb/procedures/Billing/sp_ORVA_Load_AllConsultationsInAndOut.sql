-- Billing..sp_ORVA_Load_AllConsultationsInAndOut
-- Every confinement and out-patient consultation of the patients a text names: a text that
-- begins with a digit is a hospital number (also matching it written with leading zeros), any
-- other text the beginning of the last name. An empty text finds nothing. By patient, then by
-- admission or consultation number, highest first.
-- ?1 hospital number or last name
-- Result: HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, PatientType ("IN" or
--         "OUT"), AccountNum, IDNum
WITH arg AS (
    SELECT trim(ifnull(?1, '')) AS text
), hit AS (
    SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName
      FROM Patient_Data.tbMaster m, arg a
     WHERE a.text <> ''
       AND CASE WHEN substr(a.text, 1, 1) GLOB '[0-9]'
                THEN m.HospNum = a.text
                     OR (a.text NOT GLOB '*[^0-9]*' AND ltrim(m.HospNum, '0') = ltrim(a.text, '0'))
                ELSE substr(m.LastName, 1, length(a.text)) = a.text COLLATE NOCASE END
)
SELECT h.HospNum, h.LastName, h.FirstName, h.MiddleName,
       strftime('%m/%d/%Y', p.AdmDate) AS AdmDate, strftime('%m/%d/%Y', p.DcrDate) AS DcrDate,
       'IN' AS PatientType, p.AccountNum, p.IDNum
  FROM hit h JOIN Patient_Data.tbPatient p ON p.HospNum = h.HospNum
UNION ALL
SELECT h.HospNum, h.LastName, h.FirstName, h.MiddleName,
       strftime('%m/%d/%Y', o.AdmDate), strftime('%m/%d/%Y', o.DcrDate), 'OUT', o.AccountNum, o.IDNum
  FROM hit h JOIN Patient_Data.tbOutPatient o ON o.HospNum = h.HospNum
 ORDER BY 2, 1, 9 DESC;
