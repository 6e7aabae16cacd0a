-- The package deal of an admission: the package items its charges did not use, the charges that
-- make up the package with its two summary rows, and the package handed over to billing.

-- A package item the admission's charges did not use.
CREATE TABLE IF NOT EXISTS Billing.tbPrePackageUnused (
    IDNum        TEXT COLLATE NOCASE NOT NULL
                 CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    RevenueID    TEXT COLLATE NOCASE,
    ItemID       TEXT COLLATE NOCASE,
    Description  TEXT COLLATE NOCASE,
    Amount       TEXT COLLATE NOCASE,
    Qty          TEXT COLLATE NOCASE,
    PackageCode  TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbPrePackageUnused_IDNum ON tbPrePackageUnused(IDNum);

-- A charge of the package, or (without revenue code and item) one of its two summary rows: the
-- actual total, then the package price less the actual total.
CREATE TABLE IF NOT EXISTS Billing.tbPrePackage (
    IDNum        TEXT COLLATE NOCASE NOT NULL
                 CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    RevenueID    TEXT COLLATE NOCASE,
    ItemID       TEXT COLLATE NOCASE,
    Description  TEXT COLLATE NOCASE,
    Amount       TEXT COLLATE NOCASE,
    Qty          TEXT COLLATE NOCASE,
    PackageCode  TEXT COLLATE NOCASE,
    RefNum       TEXT COLLATE NOCASE,
    Remarks      TEXT COLLATE NOCASE,
    ChargeDate   TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbPrePackage_IDNum ON tbPrePackage(IDNum);

-- The package an admission is billed under.
CREATE TABLE IF NOT EXISTS Billing.tbBillPackage (
    IDNum        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    PackageCode  TEXT COLLATE NOCASE,
    TransDate    DATETIME
);

-- The package working rows of an admission, cleared by the package window's "ClearAll Package".
CREATE TABLE IF NOT EXISTS Billing.tbPackage_Transaction (
    IDNum        TEXT COLLATE NOCASE NOT NULL,
    PackageCode  TEXT COLLATE NOCASE,
    RevenueID    TEXT COLLATE NOCASE,
    ItemID       TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbPackage_Transaction_IDNum ON tbPackage_Transaction(IDNum);
