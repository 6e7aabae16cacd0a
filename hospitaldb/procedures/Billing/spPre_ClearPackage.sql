-- BILLING..spPre_ClearPackage
-- Clears the recorded package rows of an admission.
-- ?1 admission number
-- Result: none
DELETE FROM Billing.tbPrePackage WHERE IDNum = ?1;
