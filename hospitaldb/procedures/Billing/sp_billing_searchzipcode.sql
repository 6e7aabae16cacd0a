-- Billing..sp_billing_searchzipcode
-- The town and province of a zip code (search type 3).
-- ?1 zip code
-- ?2 second criterion (not used with 3)
-- ?3 search type (3)
-- Result: ZipCode, Town, Province
SELECT ZipCode, Town, Province FROM Build_File.tbCoAddress WHERE ZipCode = ?1 AND CAST(?3 AS INTEGER) = 3;
