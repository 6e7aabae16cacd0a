-- A patient's second master row: nationality, religion, barangay captain and his contacts.
CREATE TABLE IF NOT EXISTS Patient_Data.tbMaster2 (
    HospNum                 TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                            CONSTRAINT "HospNum must not be empty" CHECK (trim(HospNum) <> ''),
    Nationality             TEXT COLLATE NOCASE,
    Religion                TEXT COLLATE NOCASE,
    BarangayCaptain         TEXT COLLATE NOCASE,
    EmployerName            TEXT COLLATE NOCASE,
    EmployerAddress         TEXT COLLATE NOCASE,
    EmployerTelNum          TEXT COLLATE NOCASE,
    ContactName             TEXT COLLATE NOCASE,
    ContactAddress          TEXT COLLATE NOCASE,
    ContactTelNum           TEXT COLLATE NOCASE,
    ContactRelation         TEXT COLLATE NOCASE,
    SpouseName              TEXT COLLATE NOCASE,
    SpouseAddress           TEXT COLLATE NOCASE,
    SpouseTelNum            TEXT COLLATE NOCASE,
    FatherName              TEXT COLLATE NOCASE,
    FatherAddress           TEXT COLLATE NOCASE,
    FatherTelNum            TEXT COLLATE NOCASE,
    MotherName              TEXT COLLATE NOCASE,
    MotherAddress           TEXT COLLATE NOCASE,
    MotherTelNum            TEXT COLLATE NOCASE
);
