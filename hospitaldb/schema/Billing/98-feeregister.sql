-- The medical fee collection register: each numbered collection report (period, user code or
-- "ALL", doctor category). Control numbers are eight digits drawn from the one-row counter, so a
-- later entry has a larger number.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaMedicalFeeCollection (
    ControlNo    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    UserId       TEXT COLLATE NOCASE NOT NULL,
    StartDate    DATE NOT NULL,
    EndDate      DATE NOT NULL,
    DocCategory  TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    SavedBy      TEXT COLLATE NOCASE,
    DateSaved    DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMedicalFeeCollection_Range
    ON tbOrvaMedicalFeeCollection(StartDate, EndDate, UserId, DocCategory);
CREATE TABLE IF NOT EXISTS Billing.tbOrvaMedicalFeeCollectionNumber (
    ID             INTEGER PRIMARY KEY CHECK (ID = 1),
    LastControlNo  INTEGER NOT NULL DEFAULT 0
);

-- The doctors' fees collected at the cashier: one row per fee paid on an official receipt, by
-- the user who received it.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaDoctorsFeeCollected (
    CollectionID  INTEGER PRIMARY KEY,
    ORNumber      TEXT COLLATE NOCASE NOT NULL,
    ORDate        DATE NOT NULL,
    UserID        TEXT COLLATE NOCASE NOT NULL,
    IDNum         TEXT COLLATE NOCASE NOT NULL,
    PatientName   TEXT COLLATE NOCASE,
    DoctorID      TEXT COLLATE NOCASE NOT NULL,
    AccountNum    TEXT COLLATE NOCASE,
    Amount        MONEY NOT NULL DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real'))
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsFeeCollected_ORDate ON tbOrvaDoctorsFeeCollected(ORDate, UserID);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsFeeCollected_Doctor ON tbOrvaDoctorsFeeCollected(DoctorID, ORDate);

-- The benefits given to the medical staff on their own charges: the charge and the part the
-- hospital bore.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaMedicalStaffBenefit (
    BenefitID     INTEGER PRIMARY KEY,
    TransDate     DATE NOT NULL,
    EmployeeID    TEXT COLLATE NOCASE NOT NULL,
    EmployeeName  TEXT COLLATE NOCASE,
    Position      TEXT COLLATE NOCASE,
    IDNum         TEXT COLLATE NOCASE,
    RevenueID     TEXT COLLATE NOCASE NOT NULL,
    ItemID        TEXT COLLATE NOCASE,
    Description   TEXT COLLATE NOCASE,
    Amount        MONEY NOT NULL DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real')),
    Benefit       MONEY NOT NULL DEFAULT 0 CONSTRAINT "Benefit must be a number" CHECK (typeof(Benefit) IN ('integer', 'real'))
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMedicalStaffBenefit_Date ON tbOrvaMedicalStaffBenefit(TransDate, RevenueID);

-- The commission-paid runs: the number series and each run's lines (the run itself is a row of
-- tbOrvaCommission).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCommissionNumber (
    LastCommissionNum  INTEGER
);
CREATE TABLE IF NOT EXISTS Billing.tbOrvaDoctorsCommissionPaid (
    CommissionNum  TEXT COLLATE NOCASE NOT NULL,
    DoctorID       TEXT COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    TransDate      DATE,
    RevenueID      TEXT COLLATE NOCASE,
    ItemID         TEXT COLLATE NOCASE,
    Amount         MONEY DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real')),
    Commission     MONEY DEFAULT 0 CONSTRAINT "Commission must be a number" CHECK (typeof(Commission) IN ('integer', 'real'))
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDoctorsCommissionPaid_Num ON tbOrvaDoctorsCommissionPaid(CommissionNum);
