-- Billing..sp_Billing_Admissions_With_Closed_Bills
-- The in-patients still admitted whose bill is closed (a billing date), one row each.
-- Result: IDNum, HospNum, BillingDate
SELECT IDNum, HospNum, BillingDate FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND BillingDate IS NOT NULL;
