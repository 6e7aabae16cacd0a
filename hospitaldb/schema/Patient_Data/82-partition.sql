-- The patients' loyalty cards: one per patient, under the patient's hospital number.
CREATE TABLE IF NOT EXISTS Patient_Data.tbCardMaster (
    HospNum    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
               CONSTRAINT "HospNum must not be empty" CHECK (trim(HospNum) <> ''),
    IssueDate  DATETIME
);
