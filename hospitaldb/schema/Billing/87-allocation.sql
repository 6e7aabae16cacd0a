-- A company's lump-sum payment (remittance) under its official receipt, as the collection
-- office recorded it: what the payment allocation spreads over the patients' bills and fees.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCompanyRemittance (
    ORNum        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "ORNum must not be empty" CHECK (trim(ORNum) <> ''),
    AccountNum   TEXT COLLATE NOCASE NOT NULL,  -- the paying company's account
    CompanyID    TEXT COLLATE NOCASE,
    CheckNum     TEXT COLLATE NOCASE,
    TransDate    DATETIME,
    Amount       MONEY DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real')),
    CollectorID  TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaCompanyRemittance_AccountNum ON tbOrvaCompanyRemittance(AccountNum);

-- One allocation line: a part of a remittance booked on an admission's hospital bill or a
-- doctor's fee ("CP", "FP"), its discount and withholding tax, and the matching lines of the
-- account ("AI").
CREATE TABLE IF NOT EXISTS Billing.tbOrvaAllocatedCharges (
    LineNum         INTEGER PRIMARY KEY AUTOINCREMENT,
    PatientType     TEXT COLLATE NOCASE,
    IDNum           TEXT COLLATE NOCASE,
    HospNum         TEXT COLLATE NOCASE,
    LineCode        TEXT COLLATE NOCASE NOT NULL,
    Amount          MONEY CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null')),
    UserID          TEXT COLLATE NOCASE,
    LineFlag        TEXT COLLATE NOCASE,
    ItemCode        TEXT COLLATE NOCASE,
    BillKind        TEXT COLLATE NOCASE,
    Remarks         TEXT COLLATE NOCASE,
    GroupCode       TEXT COLLATE NOCASE,
    PayeeID         TEXT COLLATE NOCASE,
    ORNum           TEXT COLLATE NOCASE NOT NULL,
    Balance         MONEY,
    AccountNum      TEXT COLLATE NOCASE,
    DisbursementType TEXT COLLATE NOCASE,
    WithholdingTax  MONEY,
    TaxPercent      NUMERIC,
    VatDivisor      NUMERIC,
    PostingDate     DATE,
    TransDate       DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaAllocatedCharges_ORNum ON tbOrvaAllocatedCharges(ORNum, LineCode);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaAllocatedCharges_IDNum ON tbOrvaAllocatedCharges(IDNum);

-- The posting date recorded for an official receipt's allocation.
CREATE TABLE IF NOT EXISTS Billing.tbORVAARTransdate (
    RefNum     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    TransDate  DATETIME
);

-- A payment line ("CP", "FP") may not take more than is left of its remittance.
CREATE TRIGGER IF NOT EXISTS Billing.tr_tbOrvaAllocatedCharges_Remittance BEFORE INSERT ON tbOrvaAllocatedCharges
WHEN NEW.LineCode IN ('CP', 'FP') AND NEW.Amount > 0
 AND NEW.Amount > (SELECT r.Amount - ifnull((SELECT sum(a.Amount) FROM tbOrvaAllocatedCharges a
                                             WHERE a.ORNum = r.ORNum AND a.LineCode IN ('CP', 'FP')), 0)
                     FROM tbOrvaCompanyRemittance r WHERE r.ORNum = NEW.ORNum)
BEGIN
    SELECT RAISE(ABORT, 'The allocation exceeds the remaining remittance.');
END;
