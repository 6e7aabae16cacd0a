-- Billing..sp_Orva_Update_Billing_Date
-- Sets the billing date of an admission or consultation.
-- ?1 admission or consultation number
-- ?2 billing date
UPDATE Patient_Data.tbPatient SET BillingDate = ?2 WHERE IDNum = ?1;
UPDATE Patient_Data.tbOutPatient SET BillingDate = ?2 WHERE IDNum = ?1;
