-- Billing..sp_BILLING_UnConsolidate
-- Undoes the consolidations of a confinement of the patient: its consultations are billed on
-- their own again. A confinement of another patient is left alone.
-- ?1 admission number
-- ?2 hospital number of the patient
-- ?3 user id of the clerk
-- Result: none
DELETE FROM Billing.tbBillConsolidation
 WHERE IDNum = ?1
   AND EXISTS (SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1 AND HospNum = ?2)
   AND ?3 IS NOT NULL;
