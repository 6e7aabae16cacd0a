-- Billing..sp_Orva_BlockListOrRevokeBlocklisting
-- Turns a patient's blocklist state over: a patient whose status is "B" is no longer blocklisted
-- (status emptied), any other patient is blocklisted (status "B"). An unknown hospital number
-- changes nothing.
-- ?1 hospital number
-- Result: PatientStatus (the state after the call), when the patient exists
UPDATE Patient_Data.tbMaster
   SET PatientStatus = CASE WHEN PatientStatus = 'B' THEN '' ELSE 'B' END
 WHERE HospNum = trim(?1)
RETURNING PatientStatus;
