-- Billing..sp_orva_insert_TbMaster2
-- Adds a patient's second master row (a row he has already is rewritten).
-- ?1 hospital number
-- ?2 nationality
-- ?3 religion
-- ?4 barangay captain
INSERT INTO Patient_Data.tbMaster2 (HospNum, Nationality, Religion, BarangayCaptain) VALUES (?1, ?2, ?3, ?4)
    ON CONFLICT (HospNum) DO UPDATE SET Nationality = excluded.Nationality, Religion = excluded.Religion,
                                        BarangayCaptain = excluded.BarangayCaptain;
