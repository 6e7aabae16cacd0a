-- Billing..sp_Billing_Discharges_For_The_Day_Count
-- How many in-patients were discharged on one day.
-- ?1 the day
-- Result: RecCount
SELECT count(*) AS RecCount FROM Patient_Data.tbPatient WHERE DcrDate >= ?1 AND DcrDate < date(?1, '+1 day');
