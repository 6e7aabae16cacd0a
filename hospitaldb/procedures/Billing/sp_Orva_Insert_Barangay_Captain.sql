-- Billing..sp_Orva_Insert_Barangay_Captain
-- The barangay captain of a patient, on his second master row (made when he has none).
-- ?1 hospital number
-- ?2 barangay captain
INSERT INTO Patient_Data.tbMaster2 (HospNum, BarangayCaptain) VALUES (?1, ?2)
    ON CONFLICT (HospNum) DO UPDATE SET BarangayCaptain = excluded.BarangayCaptain;
