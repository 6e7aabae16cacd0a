-- The doctors' professional-fee disbursement: each fee a patient settled (in cash, by card or by
-- check) with what the disbursement deducts from it, the posted disbursements' headers, the record
-- of each posted period, the remittance-date log, and the bank's diskette lines.

-- A doctor's fee settled by a patient. PayType CC cash, CD card, CH check; PatientType I, O, C
-- (cash patient) or A (AR patient). WithholdingTax and ChargePercentage are percentages of
-- Amount. PostingDate is set when the fee is posted for disbursement, DocNumber names the posted
-- disbursement it went into.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaDoctorsFeePaid (
    FeeID             INTEGER PRIMARY KEY,
    PatientType       TEXT COLLATE NOCASE NOT NULL,
    PayType           TEXT COLLATE NOCASE NOT NULL,
    IDNum             TEXT COLLATE NOCASE NOT NULL,
    ItemID            TEXT COLLATE NOCASE NOT NULL,   -- the doctor's code
    TransDate         DATE NOT NULL,
    Amount            REAL NOT NULL,
    WithholdingTax    REAL NOT NULL DEFAULT 0,
    ChargePercentage  REAL NOT NULL DEFAULT 0,
    PayDate           DATE,                           -- the card or check date
    ClearingDays      INTEGER,
    Remarks           TEXT COLLATE NOCASE,
    PostingDate       DATE,
    DocNumber         TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsFeePaid_Pay ON tbOrvaDoctorsFeePaid(PayType, PatientType, TransDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsFeePaid_Fee ON tbOrvaDoctorsFeePaid(ItemID, IDNum);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsFeePaid_Doc ON tbOrvaDoctorsFeePaid(DocNumber);
-- The bank file reads a kind's fees posted within a period, whatever years of fees lie before it.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsFeePaid_Posted ON tbOrvaDoctorsFeePaid(PayType, PatientType, PostingDate);

-- A posted disbursement: one row per document number (patient letter, yymmdd of the period's
-- end, transaction code), made by the posting; the office records its remittance date.
CREATE TABLE IF NOT EXISTS Billing.tbbillPostedDisbHeader (
    DocNumber       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    StartDate       DATE,
    EndDate         DATE,
    TransType       TEXT COLLATE NOCASE,
    PatientType     TEXT COLLATE NOCASE,
    Amount          REAL,
    UserID          TEXT COLLATE NOCASE,
    DatePosted      DATETIME,
    RemittanceDate  DATE
);
-- The accounting reports read the disbursements posted for a period, or remitted on a day.
CREATE INDEX IF NOT EXISTS Billing.ix_tbbillPostedDisbHeader_Period ON tbbillPostedDisbHeader(PatientType, TransType, EndDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbbillPostedDisbHeader_Remitted ON tbbillPostedDisbHeader(RemittanceDate);

-- Each period posted for a transaction code and patient letter: who posted it and when.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaDoctorsReportPosted (
    StartDate    DATE NOT NULL,
    EndDate      DATE NOT NULL,
    TransType    TEXT COLLATE NOCASE NOT NULL,
    PatientType  TEXT COLLATE NOCASE NOT NULL,
    UserID       TEXT COLLATE NOCASE,
    DatePosted   DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsReportPosted ON tbOrvaDoctorsReportPosted(TransType, PatientType, StartDate);

-- One row per remittance-date update.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaRemittanceLog (
    Transdate       DATETIME,
    DocNum          TEXT COLLATE NOCASE,
    RemittanceDate  DATE,
    UserID          TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaRemittanceLog_DocNum ON tbOrvaRemittanceLog(DocNum);

-- The bank's lines of the last diskette prepared for each source (I, O, C, A, CH, CD): one
-- record per doctor, in the bank's fixed layout.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaBankDiskette (
    Source      TEXT COLLATE NOCASE NOT NULL,
    LineNo      INTEGER NOT NULL,
    BankRecord  TEXT COLLATE NOCASE,
    PRIMARY KEY (Source, LineNo)
);
