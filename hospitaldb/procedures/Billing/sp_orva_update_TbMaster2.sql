-- Billing..sp_orva_update_TbMaster2
-- Rewrites the nationality, religion and barangay captain of a patient's second master row;
-- nothing when he has none.
-- ?1 hospital number
-- ?2 nationality
-- ?3 religion
-- ?4 barangay captain
UPDATE Patient_Data.tbMaster2 SET Nationality = ?2, Religion = ?3, BarangayCaptain = ?4 WHERE HospNum = ?1;
