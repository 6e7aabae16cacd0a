-- The promissory note of an admission: one row per admission, its number unique and drawn when
-- the note is first stored.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaPromisory (
    IDNum            TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    PnNumber         TEXT COLLATE NOCASE NOT NULL UNIQUE,
    HospNum          TEXT COLLATE NOCASE,
    DcrDate          TEXT COLLATE NOCASE,
    DueDate          DATETIME,
    PromisoryDate    DATETIME,
    Amount           MONEY,
    Remarks          TEXT COLLATE NOCASE,
    InterestRate     REAL,
    Deduction        MONEY,
    HospBill         MONEY,
    ProfFee          MONEY,
    ARBalance        MONEY,
    LOA              MONEY,
    CreditCard       MONEY,
    MBF              MONEY,
    MakerName        TEXT COLLATE NOCASE,
    MakerAddress     TEXT COLLATE NOCASE,
    MakerTelNo       TEXT COLLATE NOCASE,
    CoMakerName      TEXT COLLATE NOCASE,
    CoMakerAddress   TEXT COLLATE NOCASE,
    CoMakerTelNo     TEXT COLLATE NOCASE,
    ApprovedBy       TEXT COLLATE NOCASE,
    AdmittingStaff   TEXT COLLATE NOCASE,
    BillingStaff     TEXT COLLATE NOCASE,
    ReceivableStaff  TEXT COLLATE NOCASE,
    Collateral       TEXT COLLATE NOCASE,
    Terms            TEXT COLLATE NOCASE,
    MakerCode        TEXT COLLATE NOCASE,
    CoMakerCode      TEXT COLLATE NOCASE,
    CoMaker3         TEXT COLLATE NOCASE,
    CoMaker4         TEXT COLLATE NOCASE,
    CoMaker5         TEXT COLLATE NOCASE,
    Additional1      TEXT COLLATE NOCASE,
    Additional2      TEXT COLLATE NOCASE,
    Additional3      TEXT COLLATE NOCASE,
    Additional4      TEXT COLLATE NOCASE,
    Additional5      TEXT COLLATE NOCASE,
    Additional6      TEXT COLLATE NOCASE,
    AdditionalValue1 TEXT COLLATE NOCASE,
    AdditionalValue2 TEXT COLLATE NOCASE,
    AdditionalValue3 TEXT COLLATE NOCASE,
    AdditionalValue4 TEXT COLLATE NOCASE,
    AdditionalValue5 TEXT COLLATE NOCASE,
    AdditionalValue6 TEXT COLLATE NOCASE,
    TCT              INTEGER NOT NULL DEFAULT 0,
    RCM              INTEGER NOT NULL DEFAULT 0,
    CHM              INTEGER NOT NULL DEFAULT 0,
    PostDated        INTEGER NOT NULL DEFAULT 0,
    Others           INTEGER NOT NULL DEFAULT 0,
    LastUpdate       DATETIME
);
-- The list of notes by note date.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaPromisory_Date ON tbOrvaPromisory(PromisoryDate);

-- The collection notices of an admission, one per level: "1" first, "2" second, "3" third (the
-- final notice too), "4" demand letter, "5" reminder letter.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaNotice (
    IDNum                TEXT COLLATE NOCASE NOT NULL,
    NoticeLevel          TEXT COLLATE NOCASE NOT NULL CHECK (NoticeLevel IN ('1', '2', '3', '4', '5')),
    Address1             TEXT COLLATE NOCASE,
    Address2             TEXT COLLATE NOCASE,
    PayeeName            TEXT COLLATE NOCASE,
    DueDate              DATETIME,
    NoticeDate           DATETIME,
    Amount               MONEY,
    AccountAsOf          DATETIME,
    Settlement           TEXT COLLATE NOCASE,
    Interest             MONEY,
    TotalAmount          MONEY,
    TotalAsOf            DATETIME,
    InterestFrom         DATETIME,
    InterestTo           DATETIME,
    Doctor1              TEXT COLLATE NOCASE,
    Doctor2              TEXT COLLATE NOCASE,
    Doctor3              TEXT COLLATE NOCASE,
    Doctor4              TEXT COLLATE NOCASE,
    Doctor5              TEXT COLLATE NOCASE,
    DoctorFee1           MONEY,
    DoctorFee2           MONEY,
    DoctorFee3           MONEY,
    DoctorFee4           MONEY,
    DoctorFee5           MONEY,
    UserID               TEXT COLLATE NOCASE,
    LastUpdate           DATETIME,
    PRIMARY KEY (IDNum, NoticeLevel)
);

-- The dates the first and the second notice of an admission were printed.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaReminderDate (
    IDNum               TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    FirstReminderDate   DATETIME,
    SecondReminderDate  DATETIME
);

-- The unpaid bills of one account a user is charging interest on, as the last list he built left
-- them; two workstations of one user share it.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaUnpaidBillsWork (
    UserID   TEXT COLLATE NOCASE NOT NULL,
    IDNum    TEXT COLLATE NOCASE NOT NULL,
    HospNum  TEXT COLLATE NOCASE,
    PxName   TEXT COLLATE NOCASE,
    Amount   MONEY,
    PRIMARY KEY (UserID, IDNum)
);

-- The interest charged on unpaid bills, one row per charge.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaInterestCharge (
    ChargeID      INTEGER PRIMARY KEY,
    HospNum       TEXT COLLATE NOCASE,
    IDNum         TEXT COLLATE NOCASE NOT NULL,
    Interest      MONEY,
    UserID        TEXT COLLATE NOCASE,
    InterestDate  DATETIME,
    Rate          REAL,
    Balance       MONEY,
    TransDate     DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaInterestCharge_IDNum ON tbOrvaInterestCharge(IDNum);

-- The lines of the credit-and-collection report saved for upload, one per payer account.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCreditAndCollectionReportForQYD (
    AccountNum        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    AccountName       TEXT COLLATE NOCASE,
    Class             TEXT COLLATE NOCASE,
    BeginningBalance  MONEY,
    AR                MONEY,
    Collection        MONEY
);
