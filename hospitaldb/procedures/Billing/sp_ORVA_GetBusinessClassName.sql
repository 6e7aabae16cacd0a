-- Billing..sp_ORVA_GetBusinessClassName
-- The name of a business class.
-- ?1 business class code (trimmed)
-- Result: Classification
SELECT Description AS Classification FROM Build_File.tbCoBusinessClass WHERE Code = trim(?1);
