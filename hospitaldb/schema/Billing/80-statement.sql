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

-- The work rows of the summarized statements: what a load procedure gathered of an admission's
-- lines for one clerk, one row per revenue code, replaced at the clerk's next load. Statement
-- names the procedure that filled them ("SOA", "NOHMO", "PHIC", "VER2"); Complete is "Y" for the
-- lines up to the receivable, "N" for those of the confinement or consultation itself.
CREATE TABLE IF NOT EXISTS Billing.tbBillSOAWork (
    IDNum      TEXT COLLATE NOCASE NOT NULL,
    UserID     TEXT COLLATE NOCASE NOT NULL,
    Statement  TEXT COLLATE NOCASE NOT NULL,
    RevenueID  TEXT COLLATE NOCASE NOT NULL,
    Department TEXT COLLATE NOCASE,
    Complete   TEXT COLLATE NOCASE,
    Executive  TEXT COLLATE NOCASE,
    Charges    MONEY DEFAULT 0,
    Credits    MONEY DEFAULT 0,
    HMO        MONEY DEFAULT 0,
    LoadDate   DATETIME,
    PRIMARY KEY (IDNum, UserID, Statement, RevenueID)
);

-- The national health insurer's member of an admission: who the member is, where the member
-- lives (printed on the insurer's summary at one site) and the membership type.
CREATE TABLE IF NOT EXISTS Billing.tbBillPHICMember (
    IDNum         TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    MemberName    TEXT COLLATE NOCASE,
    MemAddress    TEXT COLLATE NOCASE,
    MedicareType  TEXT COLLATE NOCASE
);
