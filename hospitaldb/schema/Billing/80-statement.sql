-- What the statements of account keep of an admission besides its ledger lines: the footer
-- lines the clerk writes under the statement, the procedures done with their relative values,
-- and the charges an HMO split took over.

-- One row per footer line (1 to 10) of an admission, with the clerk who last saved it.
CREATE TABLE IF NOT EXISTS Billing.tbBillSOAFooter (
    IDNum      TEXT COLLATE NOCASE NOT NULL
               CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    LineNo     INTEGER NOT NULL CONSTRAINT "LineNo must be 1 to 10" CHECK (LineNo BETWEEN 1 AND 10),
    Footer     TEXT,
    UserID     TEXT COLLATE NOCASE,
    TransDate  DATETIME,
    PRIMARY KEY (IDNum, LineNo)
);

-- The procedures done on an admission, each with its relative unit value and the multiplier of
-- the surgeon's or anaesthetist's fee, in the order they were done.
CREATE TABLE IF NOT EXISTS Billing.tbBillRUVProcedure (
    ID              INTEGER PRIMARY KEY,
    IDNum           TEXT COLLATE NOCASE NOT NULL,
    RUVDescription  TEXT COLLATE NOCASE,
    RUV             NUMERIC,
    Multiplier      MONEY
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRUVProcedure_IDNum ON tbBillRUVProcedure(IDNum, ID);

-- The share of each charge an HMO took over in a bill partition.
CREATE TABLE IF NOT EXISTS Billing.tbBillHMOCharges (
    ID          INTEGER PRIMARY KEY,
    IDNum       TEXT COLLATE NOCASE NOT NULL,
    TransNum    INTEGER,
    AccountNum  TEXT COLLATE NOCASE,
    Amount      MONEY
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillHMOCharges_IDNum ON tbBillHMOCharges(IDNum);
