-- Billing..sp_Billing_Discharges_With_Open_Bills
-- The discharged in-patients whose bill is still open (no billing date), one row each.
-- Result: IDNum, HospNum, DcrDate
SELECT IDNum, HospNum, DcrDate FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL AND BillingDate IS NULL;
