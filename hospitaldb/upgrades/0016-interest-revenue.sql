-- The settings row names the revenue code interest charges are posted under.
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN InterestRevenueID TEXT COLLATE NOCASE;
