-- BILLING..spPre_SearchPackageDetails_WithUpdate
-- Runs after a package's items are listed; the stand-in keeps nothing of its own.
-- ?1 package code
-- Result: none
SELECT 1 WHERE 0 AND ?1 IS NULL;
