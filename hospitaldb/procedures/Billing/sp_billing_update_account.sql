-- Billing..sp_billing_update_account
-- Puts an admission (patient type 1) or a consultation (2) on another payer account.
-- ?1 admission or consultation number
-- ?2 account number
-- ?3 patient type "1" or "2"
UPDATE Patient_Data.tbPatient SET AccountNum = ?2 WHERE IDNum = ?1 AND CAST(?3 AS INTEGER) = 1;
UPDATE Patient_Data.tbOutPatient SET AccountNum = ?2 WHERE IDNum = ?1 AND CAST(?3 AS INTEGER) = 2;
