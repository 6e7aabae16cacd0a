-- Billing..sp_Orva_Load_CoMakers
-- The co-makers of the build file whose code is the text or whose last name begins with it;
-- every co-maker for an empty text. By last name, first name and code.
-- ?1 search text, as typed
-- Result: code, LastName, FirstName, MiddleName, Barangay, ZipCode, TelNo, Relationship,
--         "Employer Name", "Employer Address", "Employer Tel. No.", Remarks
SELECT c.Code AS code, c.LastName, c.FirstName, c.MiddleName, c.Barangay, c.ZipCode, c.TelNo, c.Relationship,
       c.EmployerName AS "Employer Name", c.EmployerAddress AS "Employer Address",
       c.EmployerTelNo AS "Employer Tel. No.", c.Remarks
  FROM Billing.tbOrvaCoMaker c
 WHERE ifnull(?1, '') = ''
    OR c.Code = ?1
    OR substr(c.LastName, 1, length(?1)) = ?1 COLLATE NOCASE
 ORDER BY c.LastName, c.FirstName, c.Code;
