-- The monthly batch assessment of the doctors' clinic rentals (Billing..sp_Cash_RentalCharging):
-- one log row for each run, which the program reads to warn of a second run in a month, and the
-- rental each active doctor with a rental was charged by the run.
CREATE TABLE IF NOT EXISTS Billing.tbBillRentalAssessLog (
    AssessNum    INTEGER PRIMARY KEY,
    UserId       TEXT COLLATE NOCASE,
    AssessDate   DATETIME,                    -- when the run was made
    ReportDate   DATETIME                     -- the date it was made for: its month is the one assessed
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRentalAssessLog_ReportDate ON tbBillRentalAssessLog(ReportDate);

CREATE TABLE IF NOT EXISTS Billing.tbBillRentalCharges (
    ChargeNum    INTEGER PRIMARY KEY,
    AssessNum    INTEGER NOT NULL,
    DoctorID     TEXT COLLATE NOCASE NOT NULL,
    ReportDate   DATETIME,
    Amount       MONEY CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null')),
    UserID       TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRentalCharges_Doctor ON tbBillRentalCharges(DoctorID, ReportDate);

-- The hub's reports of a period read the receivables by their discharge or admission date and
-- the ledger lines by their posting date.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMaster_DischargeDate ON tbOrvaMaster(DischargeDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMaster_AdmissionDate ON tbOrvaMaster(AdmissionDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDailyBill_TransDate ON tbBillDailyBill(TransDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillOPDailyOut_TransDate ON tbBillOPDailyOut(TransDate);

-- The quality-objective aging record: a company's balance and its five aging buckets as of a
-- report date, one row for each report date and company (a second post replaces the first).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaPostedSummaryLog (
    ReportDate   DATETIME NOT NULL,
    AccountNum   TEXT COLLATE NOCASE NOT NULL,
    SendDate     DATETIME,
    Total        MONEY DEFAULT 0 CONSTRAINT "Total must be a number" CHECK (typeof(Total) IN ('integer', 'real', 'null')),
    AgeCurrent   MONEY DEFAULT 0 CONSTRAINT "AgeCurrent must be a number" CHECK (typeof(AgeCurrent) IN ('integer', 'real', 'null')),
    Age30Day     MONEY DEFAULT 0 CONSTRAINT "Age30Day must be a number" CHECK (typeof(Age30Day) IN ('integer', 'real', 'null')),
    Age60Day     MONEY DEFAULT 0 CONSTRAINT "Age60Day must be a number" CHECK (typeof(Age60Day) IN ('integer', 'real', 'null')),
    Age90Day     MONEY DEFAULT 0 CONSTRAINT "Age90Day must be a number" CHECK (typeof(Age90Day) IN ('integer', 'real', 'null')),
    Age120Day    MONEY DEFAULT 0 CONSTRAINT "Age120Day must be a number" CHECK (typeof(Age120Day) IN ('integer', 'real', 'null')),
    UserID       TEXT COLLATE NOCASE,
    TransDate    DATETIME,                    -- when it was posted
    PRIMARY KEY (ReportDate, AccountNum)
);
