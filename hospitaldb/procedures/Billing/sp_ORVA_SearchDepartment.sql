-- BILLING..sp_ORVA_SearchDepartment
-- Finds the departments of the companies' employees (Billing..tbOrvaDepartment). Mode "0" looks
-- one code up exactly: the department whose code is the text. Mode "1" lists, for the pick list,
-- the departments whose description or code begins with the text, by description; an empty text
-- lists them all. Case and the blanks around the text are ignored; "%" and "_" are plain letters.
-- ?1 mode: "0" exact code, "1" list
-- ?2 department code (mode 0) or search text (mode 1)
-- Result: Description, code (read by name in mode 0; the pick list shows the description first
-- and takes the code from the second field)
SELECT d.Description, d.DepartmentID AS code
  FROM Billing.tbOrvaDepartment AS d, (SELECT trim(ifnull(?1, '')) AS mode, trim(ifnull(?2, '')) AS t) AS s
 WHERE (s.mode = '0' AND d.DepartmentID = s.t COLLATE NOCASE)
    OR (s.mode = '1' AND (substr(ifnull(d.Description, ''), 1, length(s.t)) = s.t COLLATE NOCASE
                          OR substr(d.DepartmentID, 1, length(s.t)) = s.t COLLATE NOCASE))
 ORDER BY d.Description, d.DepartmentID;
