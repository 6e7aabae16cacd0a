-- The admissions whose promissory note a co-maker signed, as the co-maker build file lists them.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCoMakerPatient (
    CoMakerCode  TEXT COLLATE NOCASE NOT NULL,
    IDNum        TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (CoMakerCode, IDNum)
);

-- The doctors' fees of an admission moved from its primary account to a partition's account.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaProfFeeTransfer (
    IDNum           TEXT COLLATE NOCASE NOT NULL,
    DoctorID        TEXT COLLATE NOCASE NOT NULL,
    AccountNum      TEXT COLLATE NOCASE NOT NULL,
    PrimaryAccount  TEXT COLLATE NOCASE,
    Amount          MONEY,
    RevenueID       TEXT COLLATE NOCASE,
    UserID          TEXT COLLATE NOCASE,
    LastUpdate      DATETIME,
    PRIMARY KEY (IDNum, DoctorID, AccountNum)
);
