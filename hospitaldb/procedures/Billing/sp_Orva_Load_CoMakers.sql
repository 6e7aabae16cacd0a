-- Billing..sp_Orva_Load_CoMakers
-- The co-makers of the build file whose code is the text or whose last name begins with it;
-- every co-maker for an empty text. By last name, first name and code.
-- ?1 search text, as typed
-- Result: code, LastName, FirstName, MiddleName, Barangay, ZipCode, TelNo, Relationship,
--         "Employer Name", "Employer Address", "Employer Tel. No.", Remarks
-- One part for each way a co-maker is found, each read through an index (a condition joined by
-- OR reads the whole table): the code by its key, the last name by the range its beginning
-- allows, the whole list by the name index (its Null names apart). A co-maker whose code is the
-- text is listed once, by its code.
WITH picked (Code) AS (
    SELECT c.Code FROM Billing.tbOrvaCoMaker c
     WHERE ifnull(?1, '') = '' AND c.LastName >= ''
    UNION ALL
    SELECT c.Code FROM Billing.tbOrvaCoMaker c
     WHERE ifnull(?1, '') = '' AND c.LastName IS NULL
    UNION ALL
    SELECT c.Code FROM Billing.tbOrvaCoMaker c
     WHERE ifnull(?1, '') <> '' AND c.Code = ?1
    UNION ALL
    SELECT c.Code FROM Billing.tbOrvaCoMaker c
     WHERE ifnull(?1, '') <> ''
       AND c.LastName COLLATE NOCASE >= tsql_like_low(?1) AND c.LastName COLLATE NOCASE < tsql_like_high(?1)
       AND substr(c.LastName, 1, length(?1)) = ?1 COLLATE NOCASE
       AND c.Code <> ?1
)
SELECT c.Code AS code, c.LastName, c.FirstName, c.MiddleName, c.Barangay, c.ZipCode, c.TelNo, c.Relationship,
       c.EmployerName AS "Employer Name", c.EmployerAddress AS "Employer Address",
       c.EmployerTelNo AS "Employer Tel. No.", c.Remarks
  FROM picked p
  JOIN Billing.tbOrvaCoMaker c ON c.Code = p.Code
 ORDER BY c.LastName, c.FirstName, c.Code;
