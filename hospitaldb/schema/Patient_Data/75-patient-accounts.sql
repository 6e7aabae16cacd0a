-- The emergency-room findings of an out-patient consultation, shown by the ER findings viewer.
CREATE TABLE IF NOT EXISTS Patient_Data.tbERFindings (
    IDNum       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    Findings    TEXT COLLATE NOCASE,
    UserID      TEXT COLLATE NOCASE,
    TransDate   DATETIME
);
