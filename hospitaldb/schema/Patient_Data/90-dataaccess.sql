-- A patient's second master row: his nationality, religion and barangay captain.
CREATE TABLE IF NOT EXISTS Patient_Data.tbMaster2 (
    HospNum          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                     CONSTRAINT "HospNum must not be empty" CHECK (trim(HospNum) <> ''),
    Nationality      TEXT COLLATE NOCASE,
    Religion         TEXT COLLATE NOCASE,
    BarangayCaptain  TEXT COLLATE NOCASE
);
