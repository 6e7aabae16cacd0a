-- Billing..sp_BILLING_UnConsolidate
-- Undoes the consolidations of a confinement of the patient: its consultations are billed on
-- their own again, each taking back the lines it brought. A confinement of another patient is
-- left alone.
-- ?1 admission number
-- ?2 hospital number of the patient
-- ?3 user id of the clerk
-- Result: none
UPDATE Billing.tbBillOPDailyOut
   SET IDNum = ExtraCode, ExtraCode = NULL
 WHERE IDNum = ?1
   AND ExtraCode IN (SELECT OPDIDNum FROM Billing.tbBillConsolidation WHERE IDNum = ?1)
   AND EXISTS (SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1 AND HospNum = ?2)
   AND ?3 IS NOT NULL;
DELETE FROM Billing.tbBillConsolidation
 WHERE IDNum = ?1
   AND EXISTS (SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1 AND HospNum = ?2)
   AND ?3 IS NOT NULL;
