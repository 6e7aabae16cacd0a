-- The days on which the automatic postings ran: one row a day, written by the data-access
-- classes' log members and looked up by the day.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaAutoReceivableLog (
    LastLog  DATE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaAutoReceivableLog_LastLog ON tbOrvaAutoReceivableLog(LastLog);
-- The room charging's day, kept as the caller wrote it.
CREATE TABLE IF NOT EXISTS Billing.tbBillAutoRoomLog (
    LastLog  TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillAutoRoomLog_LastLog ON tbBillAutoRoomLog(LastLog);
-- The endorsement series: the last number issued, advanced by one statement.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaLastEndorsementNumber (
    LastInvoiceNum  INTEGER
);
-- The in-patients' total bills as the billing office prints them; emptied before a new run.
CREATE TABLE IF NOT EXISTS Billing.tbBillInpatientTotalBill (
    IDNum                 TEXT COLLATE NOCASE,
    PatientName           TEXT COLLATE NOCASE,
    Room                  TEXT COLLATE NOCASE,
    AttendingDoctor       TEXT COLLATE NOCASE,
    CreditLine            MONEY,
    Balance               MONEY,
    AccountNum            TEXT COLLATE NOCASE,
    TotalDeposit          MONEY,
    TotalPayment          MONEY,
    Station               TEXT COLLATE NOCASE,
    CreditMemoAndDeposit  MONEY,
    Remarks               TEXT COLLATE NOCASE,
    AdmDate               DATE,
    HospNum               TEXT COLLATE NOCASE,
    UserID                TEXT COLLATE NOCASE
);
