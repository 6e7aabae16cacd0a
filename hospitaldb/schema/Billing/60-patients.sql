-- The zoning of admissions and the history of their changes of payer account.

-- The collection zone an admission or out-patient consultation was assigned to, with its
-- discharge date and bill amounts as they stood then. One row per admission; zoning it again
-- replaces the row.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaZoning (
    IDNum          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                   CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    Zone           TEXT COLLATE NOCASE NOT NULL
                   CONSTRAINT "Zone must not be empty" CHECK (trim(Zone) <> ''),  -- Billing..tbOrvaBarangayZone
    DischargeDate  DATE,                          -- Null: not discharged when zoned
    HospitalBill   MONEY DEFAULT 0 CONSTRAINT "HospitalBill must be a number" CHECK (typeof(HospitalBill) IN ('integer', 'real', 'null')),
    MedicalFee     MONEY DEFAULT 0 CONSTRAINT "MedicalFee must be a number" CHECK (typeof(MedicalFee) IN ('integer', 'real', 'null')),
    TransDate      DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaZoning_Zone ON tbOrvaZoning(Zone);

-- Every change of an admission's or consultation's payer account: from which account to which,
-- by whom and when.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaAccountNumHistory (
    ID             INTEGER PRIMARY KEY,
    IDNum          TEXT COLLATE NOCASE NOT NULL,
    OldAccountNum  TEXT COLLATE NOCASE,
    NewAccountNum  TEXT COLLATE NOCASE NOT NULL
                   CONSTRAINT "The account code must not be empty" CHECK (trim(NewAccountNum) <> ''),
    UserID         TEXT COLLATE NOCASE,
    TransDate      DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaAccountNumHistory_IDNum ON tbOrvaAccountNumHistory(IDNum);
