-- The assessment lines of the doctors' clinic accounts: each charge (rental, light bill,
-- miscellaneous) under its assessment number (the reference number built from the doctor code and
-- the period) and revenue code. A line is open until an official receipt pays it (RecordStatus
-- '1', its ORNumber) or it is revoked (ORNumber 'REVOKED', RecordStatus 'R').
CREATE TABLE IF NOT EXISTS Billing.tbCashassessment (
    LineID       INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum      TEXT COLLATE NOCASE NOT NULL,
    IDNum        TEXT COLLATE NOCASE NOT NULL,
    Name         TEXT COLLATE NOCASE,
    RefNum       TEXT COLLATE NOCASE NOT NULL
                 CONSTRAINT "RefNum must not be empty" CHECK (trim(RefNum) <> ''),
    RevenueID    TEXT COLLATE NOCASE NOT NULL
                 CONSTRAINT "RevenueID must not be empty" CHECK (trim(RevenueID) <> ''),
    TransDate    DATETIME,
    UserID       TEXT COLLATE NOCASE,
    Amount       MONEY DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real')),
    Quantity     REAL DEFAULT 0,
    ORNumber     TEXT COLLATE NOCASE,
    RecordStatus TEXT COLLATE NOCASE,
    isPartial    INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbCashassessment_RefNum ON tbCashassessment(RefNum, RevenueID);
