-- The accounting department's vendors (suppliers, doctors paid as vendors, disbursing officers of
-- class "C"). This client only looks them up, through ACCOUNTING..sp_Search_Vend.
CREATE TABLE IF NOT EXISTS Accounting.VEND (
    VendorID    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                CONSTRAINT "VendorID must not be empty" CHECK (trim(VendorID) <> ''),
    Company     TEXT COLLATE NOCASE,
    Addr1       TEXT, Addr2 TEXT, Phone TEXT, VAT TEXT, City TEXT, PROV TEXT, ZIP TEXT, TIN TEXT,
    Contact     TEXT, Acct TEXT, Fax TEXT,
    Class       TEXT COLLATE NOCASE DEFAULT '',
    WTax        TEXT,
    LastName    TEXT COLLATE NOCASE, FirstName TEXT COLLATE NOCASE, MiddleName TEXT COLLATE NOCASE,
    Active      BIT DEFAULT 1,
    APType      INTEGER DEFAULT 0, APTerm INTEGER DEFAULT 0,
    WTXRate     REAL DEFAULT 0, VATRate REAL DEFAULT 0, INRate REAL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Accounting.ix_VEND_Company ON VEND(Company);
CREATE INDEX IF NOT EXISTS Accounting.ix_VEND_LastName ON VEND(LastName);
