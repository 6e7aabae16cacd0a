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

-- What the payment lines ("CP", "FP") have taken of each remittance so far, kept by the lines'
-- own triggers in the transaction that writes them: the check of a new line, the receipt's
-- look-up and the list of remittances read one row, not every line of the receipt. A folder
-- whose lines were written before the table existed has it filled once, here.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaRemittanceAllocated (
    ORNum      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Allocated  MONEY NOT NULL DEFAULT 0
);
INSERT INTO Billing.tbOrvaRemittanceAllocated (ORNum, Allocated)
SELECT ORNum, round(tsql_total(Amount), 4) FROM Billing.tbOrvaAllocatedCharges
 WHERE LineCode IN ('CP', 'FP') AND NOT EXISTS (SELECT 1 FROM Billing.tbOrvaRemittanceAllocated)
 GROUP BY ORNum;

CREATE TRIGGER IF NOT EXISTS Billing.tr_tbOrvaAllocatedCharges_Allocated_Insert AFTER INSERT ON tbOrvaAllocatedCharges
WHEN NEW.LineCode IN ('CP', 'FP') AND NEW.Amount IS NOT NULL
BEGIN
    INSERT INTO tbOrvaRemittanceAllocated (ORNum, Allocated) VALUES (NEW.ORNum, round(NEW.Amount, 4))
        ON CONFLICT (ORNum) DO UPDATE SET Allocated = round(Allocated + excluded.Allocated, 4);
END;
CREATE TRIGGER IF NOT EXISTS Billing.tr_tbOrvaAllocatedCharges_Allocated_Delete AFTER DELETE ON tbOrvaAllocatedCharges
WHEN OLD.LineCode IN ('CP', 'FP') AND OLD.Amount IS NOT NULL
BEGIN
    UPDATE tbOrvaRemittanceAllocated SET Allocated = round(Allocated - OLD.Amount, 4) WHERE ORNum = OLD.ORNum;
END;
CREATE TRIGGER IF NOT EXISTS Billing.tr_tbOrvaAllocatedCharges_Allocated_Update
AFTER UPDATE OF LineCode, Amount, ORNum ON tbOrvaAllocatedCharges
BEGIN
    UPDATE tbOrvaRemittanceAllocated SET Allocated = round(Allocated - OLD.Amount, 4)
     WHERE ORNum = OLD.ORNum AND OLD.LineCode IN ('CP', 'FP') AND OLD.Amount IS NOT NULL;
    INSERT INTO tbOrvaRemittanceAllocated (ORNum, Allocated)
    SELECT NEW.ORNum, round(NEW.Amount, 4) WHERE NEW.LineCode IN ('CP', 'FP') AND NEW.Amount IS NOT NULL
        ON CONFLICT (ORNum) DO UPDATE SET Allocated = round(Allocated + excluded.Allocated, 4);
END;

-- A payment line ("CP", "FP") may not take more than is left of its remittance. The lines are
-- written under the write lock, so that two workstations never both take what is left.
DROP TRIGGER IF EXISTS Billing.tr_tbOrvaAllocatedCharges_Remittance;
CREATE TRIGGER Billing.tr_tbOrvaAllocatedCharges_Remittance BEFORE INSERT ON tbOrvaAllocatedCharges
WHEN NEW.LineCode IN ('CP', 'FP') AND NEW.Amount > 0
 AND NEW.Amount > (SELECT round(r.Amount - ifnull((SELECT t.Allocated FROM tbOrvaRemittanceAllocated t
                                                  WHERE t.ORNum = r.ORNum), 0), 4)
                     FROM tbOrvaCompanyRemittance r WHERE r.ORNum = NEW.ORNum)
BEGIN
    SELECT RAISE(ABORT, 'The allocation exceeds the remaining remittance.');
END;
