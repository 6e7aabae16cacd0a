-- The login audit log, the document number series, the user rights, the receivable header of an
-- admission and its posted transaction lines.

-- One row per run of the program: opened at login, collects remarks while the program runs,
-- closed at logout. A row whose LogOutDate is Null is the user's open run.
CREATE TABLE IF NOT EXISTS Billing.tbBilling_UserLogin (
    logsequence    INTEGER PRIMARY KEY,
    EmployeeID     TEXT COLLATE NOCASE,
    LogText        TEXT COLLATE NOCASE,        -- what was logged in to, e.g. "LogIn (ORVA):"
    LoginDate      DATETIME,                   -- the workstation's time when the program started
    LoginTimeText  TEXT COLLATE NOCASE,        -- that time exactly as the workstation sent it
    LogOutDate     DATETIME,
    Remarks        TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBilling_UserLogin_Open ON tbBilling_UserLogin(EmployeeID, LogOutDate);

-- Last numbers given of the share-statement series and of the discount control numbers. One row;
-- the advancing procedures do nothing while the table is empty.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaLastNumber (
    OBShareNum  INTEGER,
    ERShareNum  INTEGER,
    ControlNum  INTEGER
);

-- Last numbers given of the billing-statement (transmittal) series: general, in-patient and
-- out-patient. One row, as above.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaBSNum (
    BSNum     INTEGER,
    BSIPDNum  INTEGER,
    BSOPDNum  INTEGER
);

-- Last charge-slip number given. One row.
CREATE TABLE IF NOT EXISTS Billing.tbBillChargeSlip (
    LastChargeSlipNumber  INTEGER
);

-- User rights: one row per user and form type ("1" cashier, "2" billing department, "3" credit
-- and collection). A right is granted when its column is 1. Written only through
-- spBilling_SaveUserSettings.
CREATE TABLE IF NOT EXISTS Billing.tbFinancialUserSettings (
    ID                 INTEGER PRIMARY KEY,
    UserID             TEXT COLLATE NOCASE NOT NULL,
    FormType           TEXT COLLATE NOCASE NOT NULL,
    Verify             BIT DEFAULT 0,
    Reports            BIT DEFAULT 0,
    BuildFile          BIT DEFAULT 0,
    Discharge          BIT DEFAULT 0,
    Consolidate        BIT DEFAULT 0,
    PartitionAccount   BIT DEFAULT 0,
    UpdateAccount      BIT DEFAULT 0,
    SOA                BIT DEFAULT 0,
    UpdateBill         BIT DEFAULT 0,
    AdjustBill         BIT DEFAULT 0,
    ClearanceSlip      BIT DEFAULT 0,
    ClearanceOverride  BIT DEFAULT 0,
    HPBS               BIT DEFAULT 0,
    RevokeHBPS         BIT DEFAULT 0,
    PaymentRequest     BIT DEFAULT 0,
    ComputeDiscount    BIT DEFAULT 0,
    ORCancellation     BIT DEFAULT 0,
    Refund             BIT DEFAULT 0,
    ComputerizedOR     BIT DEFAULT 0,
    ManualOR           BIT DEFAULT 0,
    TemporaryOR        BIT DEFAULT 0,
    MasterFile         BIT DEFAULT 0,
    PatientLedger      BIT DEFAULT 0,
    Allocation         BIT DEFAULT 0,
    Blocklist          BIT DEFAULT 0,
    ManualAR           BIT DEFAULT 0,
    CIFile             BIT DEFAULT 0,
    RecomputeBill      BIT DEFAULT 0,
    -- Three further flags of the save statement; the credit-and-collection client always sends 0
    -- and reads none of them.
    Flag31             BIT DEFAULT 0,
    Flag32             BIT DEFAULT 0,
    Flag33             BIT DEFAULT 0,
    OpenLateCharge     BIT DEFAULT 0,
    LastUpdate         DATETIME,
    UNIQUE (UserID, FormType)
);

-- The receivable row of an admission or out-patient visit: its presence makes the admission a
-- receivable. Manual posting creates or completes it; the ledger keeps its status and remarks.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaMaster (
    IDNum             TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                      CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    HospNum           TEXT COLLATE NOCASE,
    AccountNum        TEXT COLLATE NOCASE,          -- payer: a company code, or the HospNum for a personal account
    AdmissionDate     DATETIME,
    DischargeDate     DATETIME,
    BillingDate       DATETIME,
    DueDate           DATE,
    Age               NUMERIC,
    GuarantorName     TEXT COLLATE NOCASE,
    GuarantorAddress  TEXT COLLATE NOCASE,
    GuarantorEmployer TEXT COLLATE NOCASE,
    GuarantorTelNum   TEXT COLLATE NOCASE,
    EmployerAddress   TEXT COLLATE NOCASE,
    -- The credit line and its parts (card, check, letter of authority).
    CreditLine        MONEY DEFAULT 0 CONSTRAINT "CreditLine must be a number" CHECK (typeof(CreditLine) IN ('integer', 'real', 'null')),
    CardAmount        MONEY DEFAULT 0 CONSTRAINT "CardAmount must be a number" CHECK (typeof(CardAmount) IN ('integer', 'real', 'null')),
    CheckAmount       MONEY DEFAULT 0 CONSTRAINT "CheckAmount must be a number" CHECK (typeof(CheckAmount) IN ('integer', 'real', 'null')),
    LOAAmount         MONEY DEFAULT 0 CONSTRAINT "LOAAmount must be a number" CHECK (typeof(LOAAmount) IN ('integer', 'real', 'null')),
    isManual          BIT DEFAULT 0,                -- registered by manual posting
    AccountStatus     INTEGER DEFAULT 0,            -- 0 "O.K.", 1 "D.A.", 2 "B.D."
    Remarks           TEXT COLLATE NOCASE,
    lateCharges       BIT DEFAULT 0,                -- open for late charges
    UserID            TEXT COLLATE NOCASE,          -- who registered the receivable
    TransDate         DATETIME,                     -- when it was registered
    LastUpdateAR      DATETIME,
    LastUpdateUser    TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMaster_HospNum ON tbOrvaMaster(HospNum);
-- The receivables still without a payer account (the report of them reads this very expression).
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMaster_NoAccount ON tbOrvaMaster(ltrim(rtrim(ifnull(AccountNum, ''))));

-- Posted transaction lines (charges, credits, doctors' fees, payments) of in-patient admissions.
-- The out-patient table below has the same columns.
CREATE TABLE IF NOT EXISTS Billing.tbBillDailyBill (
    TransNum          INTEGER PRIMARY KEY,
    IDNum             TEXT COLLATE NOCASE NOT NULL
                      CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    HospNum           TEXT COLLATE NOCASE,
    RefNum            TEXT COLLATE NOCASE,          -- charge slip or document number
    RevenueID         TEXT COLLATE NOCASE,
    ItemID            TEXT COLLATE NOCASE,          -- item, or the doctor's code on a fee line
    Quantity          NUMERIC CONSTRAINT "Quantity must be a number" CHECK (typeof(Quantity) IN ('integer', 'real', 'null')),
    Amount            MONEY CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null')),
    UserID            TEXT COLLATE NOCASE,
    RoomID            TEXT COLLATE NOCASE,
    DrCr              TEXT COLLATE NOCASE,          -- "D" debit, "C" credit, "P" doctor's fee
    ARCode            TEXT COLLATE NOCASE,          -- receivable (or receivable adjustment) code of the revenue
    ExtraCode         TEXT COLLATE NOCASE,          -- a further code the client sends empty
    AccountNum        TEXT COLLATE NOCASE,          -- payer account of the line
    PackageMark       TEXT COLLATE NOCASE,          -- "PK" on a package line
    PackageCode       TEXT COLLATE NOCASE,
    DisbursementType  TEXT COLLATE NOCASE,          -- "AR" when disbursed through receivables
    PostingDate       DATE,
    ORDate            DATE,
    TransDate         DATETIME
);
-- An admission's lines with what its balance is summed from (kind, amount, date), so that a
-- receivable's figure is read from the index's few pages without a page of the table per line.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDailyBill_IDNum ON tbBillDailyBill(IDNum, RevenueID, DrCr, Amount, TransDate);
-- A doctor's fee lines over a period (the doctor's code stands in ItemID on a fee line), with what
-- a fee report reads of each line (admission, revenue code, amount, kind), so that a month's fees
-- are read from the index's pages without a page of the table per line.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDailyBill_ItemDate ON tbBillDailyBill(ItemID, TransDate, IDNum, RevenueID, Amount, DrCr);

CREATE TABLE IF NOT EXISTS Billing.tbBillOPDailyOut (
    TransNum          INTEGER PRIMARY KEY,
    IDNum             TEXT COLLATE NOCASE NOT NULL
                      CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    HospNum           TEXT COLLATE NOCASE,
    RefNum            TEXT COLLATE NOCASE,
    RevenueID         TEXT COLLATE NOCASE,
    ItemID            TEXT COLLATE NOCASE,
    Quantity          NUMERIC CONSTRAINT "Quantity must be a number" CHECK (typeof(Quantity) IN ('integer', 'real', 'null')),
    Amount            MONEY CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null')),
    UserID            TEXT COLLATE NOCASE,
    RoomID            TEXT COLLATE NOCASE,
    DrCr              TEXT COLLATE NOCASE,
    ARCode            TEXT COLLATE NOCASE,
    ExtraCode         TEXT COLLATE NOCASE,
    AccountNum        TEXT COLLATE NOCASE,
    PackageMark       TEXT COLLATE NOCASE,
    PackageCode       TEXT COLLATE NOCASE,
    DisbursementType  TEXT COLLATE NOCASE,
    PostingDate       DATE,
    ORDate            DATE,
    TransDate         DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillOPDailyOut_IDNum ON tbBillOPDailyOut(IDNum, RevenueID, DrCr, Amount, TransDate);
-- A doctor's fee lines over a period (the doctor's code stands in ItemID on a fee line), with what
-- a fee report reads of each line (admission, revenue code, amount, kind), so that a month's fees
-- are read from the index's pages without a page of the table per line.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillOPDailyOut_ItemDate ON tbBillOPDailyOut(ItemID, TransDate, IDNum, RevenueID, Amount, DrCr);
