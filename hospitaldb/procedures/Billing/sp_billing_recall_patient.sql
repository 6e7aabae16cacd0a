-- Billing..sp_billing_recall_patient
-- Takes a discharge back: code "1" an in-patient's receivable (its receivable date), "3" an
-- in-patient's discharge and billing dates, "2" an out-patient's discharge date.
-- ?1 admission or consultation number
-- ?2 recall code "1", "2" or "3"
UPDATE Patient_Data.tbPatient SET ARDate = NULL WHERE IDNum = ?1 AND ?2 = '1';
UPDATE Patient_Data.tbPatient SET DcrDate = NULL, BillingDate = NULL WHERE IDNum = ?1 AND ?2 = '3';
UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL WHERE IDNum = ?1 AND ?2 = '2';
