-- Collectors, the zones they cover, co-makers of promissory notes and the approvers of credit
-- decisions: the lists the billing component searches.

-- Collectors of the credit-and-collection office. Active is "Y" or "N".
CREATE TABLE IF NOT EXISTS Billing.tbCashCollector (
    CollectorID    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                   CONSTRAINT "CollectorID must not be empty" CHECK (trim(CollectorID) <> ''),
    CollectorName  TEXT COLLATE NOCASE,
    ShortName      TEXT COLLATE NOCASE,
    Active         TEXT COLLATE NOCASE DEFAULT 'Y'
);

-- Collection zones: each zone code stands for one barangay and the collector who covers it.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaBarangayZone (
    Zone         TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "Zone must not be empty" CHECK (trim(Zone) <> ''),
    Barangay     TEXT COLLATE NOCASE,
    Town         TEXT COLLATE NOCASE,
    CollectorID  TEXT COLLATE NOCASE            -- Billing..tbCashCollector
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaBarangayZone_Barangay ON tbOrvaBarangayZone(Barangay);

-- Co-makers who sign promissory notes with a patient.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCoMaker (
    Code             TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                     CONSTRAINT "Code must not be empty" CHECK (trim(Code) <> ''),
    LastName         TEXT COLLATE NOCASE,
    FirstName        TEXT COLLATE NOCASE,
    MiddleName       TEXT COLLATE NOCASE,
    Barangay         TEXT COLLATE NOCASE,       -- street and barangay
    ZipCode          TEXT COLLATE NOCASE,
    TelNo            TEXT COLLATE NOCASE,
    Relationship     TEXT COLLATE NOCASE,
    EmployerName     TEXT COLLATE NOCASE,
    EmployerAddress  TEXT COLLATE NOCASE,
    EmployerTelNo    TEXT COLLATE NOCASE,
    Remarks          TEXT COLLATE NOCASE,
    UserID           TEXT COLLATE NOCASE,
    LastUpdate       DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaCoMaker_Name ON tbOrvaCoMaker(LastName, FirstName);
-- A new co-maker's code is the highest "CM" number plus one: read from this index's last entry,
-- not from every co-maker.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaCoMaker_Number ON tbOrvaCoMaker(CAST(substr(Code, 3) AS INTEGER))
    WHERE Code GLOB 'CM[0-9]*';

-- The officers who may approve a credit arrangement. Active is "Y" or "N".
CREATE TABLE IF NOT EXISTS Billing.tbOrvaApprover (
    Code      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
              CONSTRAINT "Code must not be empty" CHECK (trim(Code) <> ''),
    Name      TEXT COLLATE NOCASE,
    Position  TEXT COLLATE NOCASE,
    Active    TEXT COLLATE NOCASE DEFAULT 'Y'
);
