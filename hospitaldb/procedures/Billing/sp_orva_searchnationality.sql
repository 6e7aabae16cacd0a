-- Billing..sp_orva_searchnationality
-- The nationalities of the build file: search type 1 the one whose code is the text, any other
-- type those whose name begins with the text (every one for the empty text), by name.
-- ?1 search text (upper-trimmed by the caller)
-- ?2 search type
-- Result: NationalityID, Nationality
SELECT NationalityID, Nationality FROM Build_File.tbCoNationality
 WHERE (CAST(?2 AS INTEGER) = 1 AND NationalityID = ?1)
    OR (CAST(?2 AS INTEGER) <> 1 AND substr(Nationality, 1, length(?1)) = ?1 COLLATE NOCASE)
 ORDER BY Nationality;
