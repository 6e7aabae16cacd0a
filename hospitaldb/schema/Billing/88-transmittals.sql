-- Transmittals (billing statements, invoices) sent to a company or a business class: the
-- header of each, the admissions stamped with its number, the reprint keys, the remarks and
-- the rows of the Form 3 statement.

-- One row per transmittal. The receipt columns (receiver, dates, free text) are filled when
-- the company acknowledges it; a cancelled transmittal keeps its row, marked.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaInvoiceMaster (
    InvoiceNumber  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                   CONSTRAINT "InvoiceNumber must not be empty" CHECK (trim(InvoiceNumber) <> ''),
    InvoiceDate    DATETIME,
    Sender         TEXT COLLATE NOCASE,          -- the user's name who generated it
    Officer        TEXT COLLATE NOCASE,
    AccountNum     TEXT COLLATE NOCASE,          -- a company code or a business-class code
    PatientType    TEXT COLLATE NOCASE,          -- I, O, A; IPD or OPD at the site with two series
    Total          MONEY DEFAULT 0 CONSTRAINT "Total must be a number" CHECK (typeof(Total) IN ('integer', 'real', 'null')),
    UserID         TEXT COLLATE NOCASE,
    BegBalance     MONEY DEFAULT 0 CONSTRAINT "BegBalance must be a number" CHECK (typeof(BegBalance) IN ('integer', 'real', 'null')),
    BalanceDate    TEXT COLLATE NOCASE,
    Receiver       TEXT COLLATE NOCASE,
    DateReceived   TEXT COLLATE NOCASE,
    SecondDate     TEXT COLLATE NOCASE,
    FreeText       TEXT COLLATE NOCASE,
    Cancelled      BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaInvoiceMaster_AccountNum ON tbOrvaInvoiceMaster(AccountNum, InvoiceDate);

-- The admissions a transmittal bills: one stamp per admission and account.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaInvoiceDetail (
    IDNum          TEXT COLLATE NOCASE NOT NULL
                   CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    AccountNum     TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    InvoiceNumber  TEXT COLLATE NOCASE NOT NULL,
    PatientType    TEXT COLLATE NOCASE,
    PRIMARY KEY (IDNum, AccountNum)
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaInvoiceDetail_Invoice ON tbOrvaInvoiceDetail(InvoiceNumber);

-- The key by which a transmittal is reprinted in its endorsement form.
CREATE TABLE IF NOT EXISTS Billing.tbEndorsementReprint (
    InvoiceNumber  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    TransDate      DATETIME
);

CREATE TABLE IF NOT EXISTS Billing.tbOrvaTransmittalRemarks (
    InvoiceNumber  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Remarks        TEXT COLLATE NOCASE
);

-- What the Form 3 statement of an out-patient transmittal prints: each admission's hospital
-- bill and, when asked, its doctors' fees.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaBillingStatementForm3 (
    InvoiceNumber  TEXT COLLATE NOCASE NOT NULL,
    IDNum          TEXT COLLATE NOCASE NOT NULL,
    HospitalBill   MONEY DEFAULT 0 CONSTRAINT "HospitalBill must be a number" CHECK (typeof(HospitalBill) IN ('integer', 'real', 'null')),
    ProfFee        MONEY DEFAULT 0 CONSTRAINT "ProfFee must be a number" CHECK (typeof(ProfFee) IN ('integer', 'real', 'null')),
    PRIMARY KEY (InvoiceNumber, IDNum)
);
