-- BILLING..spPre_ClearPackageUnused
-- Clears the recorded unused package items of an admission.
-- ?1 admission number
-- Result: none
DELETE FROM Billing.tbPrePackageUnused WHERE IDNum = ?1;
