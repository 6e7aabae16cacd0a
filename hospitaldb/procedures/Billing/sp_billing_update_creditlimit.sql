-- Billing..sp_billing_update_creditlimit
-- Sets the credit line of an in-patient admission.
-- ?1 admission number
-- ?2 credit limit
UPDATE Patient_Data.tbPatient SET CreditLine = orva_amount(?2) WHERE IDNum = ?1;
