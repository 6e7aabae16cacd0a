-- Billing..sp_billing_searchcompany
-- The payer accounts (companies) of the build file. Search type 1: the account whose code is the
-- text; 2: the account whose name is the text; 3: the accounts whose code or name begins with
-- the text (every account for the empty text), by name.
-- ?1 search text (upper-trimmed by the caller)
-- ?2 search type 1, 2 or 3
-- Result: Dumm, Company, AccountNum, Housestreet, Barangay, ZipCode (the list reads the name
--         second and the code third)
-- The typed text matches as it stands: its own % and _ are letters.
WITH typed AS (SELECT replace(replace(replace(ifnull(?1, ''), '\', '\\'), '%', '\%'), '_', '\_') || '%' AS pattern)
SELECT '' AS Dumm, Company, AccountNum, Housestreet, Barangay, ZipCode
  FROM Build_File.tbCoCompany
 WHERE (CAST(?2 AS INTEGER) = 1 AND AccountNum = ?1)
    OR (CAST(?2 AS INTEGER) = 2 AND Company = ?1)
    OR (CAST(?2 AS INTEGER) = 3 AND (AccountNum LIKE (SELECT pattern FROM typed) ESCAPE '\'
                                     OR Company LIKE (SELECT pattern FROM typed) ESCAPE '\'))
 ORDER BY Company, AccountNum;
