-- Billing..sp_billing_show_list_of_confinements
-- The confinements of one patient, the latest first.
-- ?1 hospital number
-- Result: IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, RoomID
SELECT IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, RoomID
  FROM Patient_Data.tbPatient WHERE HospNum = ?1 ORDER BY AdmDate DESC, IDNum DESC;
