-- The emergency-room findings of an out-patient consultation, shown by the ER findings viewer.
CREATE TABLE IF NOT EXISTS Patient_Data.tbERFindings (
    IDNum       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    Findings    TEXT COLLATE NOCASE,
    UserID      TEXT COLLATE NOCASE,
    TransDate   DATETIME
);

-- A patient's employee number at the hospital (a patient who works there), kept with the
-- master-file information.
CREATE TABLE IF NOT EXISTS Patient_Data.tbMasterEmployeeNo (
    HospNum     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                CONSTRAINT "HospNum must not be empty" CHECK (trim(HospNum) <> ''),
    EmployeeNo  TEXT COLLATE NOCASE
);
