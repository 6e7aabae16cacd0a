-- Billing..sp_Orva_Update_Barangay_Captain
-- Rewrites the barangay captain of a patient's second master row; nothing when he has none.
-- ?1 hospital number
-- ?2 barangay captain
UPDATE Patient_Data.tbMaster2 SET BarangayCaptain = ?2 WHERE HospNum = ?1;
