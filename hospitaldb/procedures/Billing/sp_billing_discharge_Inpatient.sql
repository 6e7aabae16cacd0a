-- Billing..sp_billing_discharge_Inpatient
-- Discharges an in-patient admission at the server's time; mark "1" also makes it a receivable
-- from then (its receivable date), "2" leaves that date as it is.
-- ?1 admission number
-- ?2 discharge mark "1" or "2"
UPDATE Patient_Data.tbPatient
   SET DcrDate = getdate(), ARDate = CASE WHEN ?2 = '1' THEN getdate() ELSE ARDate END
 WHERE IDNum = ?1;
