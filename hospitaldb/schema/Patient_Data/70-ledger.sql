-- Data of an in-patient admission kept beside its row of Patient_Data..tbPatient, its room
-- transfers and its diagnoses.

-- One row per in-patient admission: the receivable remarks the ledger keeps, the credit line,
-- the package and the senior-citizen mark.
CREATE TABLE IF NOT EXISTS Patient_Data.tbPatient2 (
    IDNum          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                   CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    CreditLine     MONEY DEFAULT 0,
    Remarks        TEXT COLLATE NOCASE,
    PackageID      TEXT COLLATE NOCASE,
    SeniorCitizen  BIT DEFAULT 0
);

-- The rooms an admission occupied, one row per stay in a room, oldest first.
CREATE TABLE IF NOT EXISTS Patient_Data.tbPatientRoomHistory (
    ID          INTEGER PRIMARY KEY,
    IDNum       TEXT COLLATE NOCASE NOT NULL,
    RoomID      TEXT COLLATE NOCASE,               -- Build_File..tbCoRoom
    StartDate   DATETIME,
    EndDate     DATETIME,                          -- Null: still in the room
    UserID      TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatientRoomHistory_IDNum ON tbPatientRoomHistory(IDNum, StartDate);

-- The diagnoses written for an admission or consultation, in the order they were made.
CREATE TABLE IF NOT EXISTS Patient_Data.tbPatientDiagnosis (
    ID          INTEGER PRIMARY KEY,
    IDNum       TEXT COLLATE NOCASE NOT NULL,
    Diagnosis   TEXT COLLATE NOCASE,
    DoctorID    TEXT COLLATE NOCASE,               -- Build_File..tbCoDoctor
    DiagnosisDate DATETIME
);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatientDiagnosis_IDNum ON tbPatientDiagnosis(IDNum);
