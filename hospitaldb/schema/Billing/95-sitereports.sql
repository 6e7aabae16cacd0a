-- The doctors' commission of the X-ray, ultrasound and CT-scan examinations: each run's record,
-- the series of its numbers, and which transaction line each run gave commission.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCommission (
    CommissionNum  TEXT COLLATE NOCASE NOT NULL,   -- ten digits
    StartDate      DATE,
    EndingDate     DATE,
    RunDate        DATE,
    RunTime        TEXT COLLATE NOCASE,            -- "hh:mm AM"
    RevenueID      TEXT COLLATE NOCASE,            -- XR, US or CT
    ItemID         TEXT COLLATE NOCASE             -- the item of a commission-paid run
);
CREATE UNIQUE INDEX IF NOT EXISTS Billing.ux_tbOrvaCommission_CommissionNum ON tbOrvaCommission(CommissionNum);
-- The last commission number issued: one row.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaLastCommissionNum (
    LastCommissionNum  TEXT COLLATE NOCASE
);
-- A transaction line given commission: the in-patient ('I') or out-patient ('O') line and the run.
-- A line is given commission once.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCommissionTag (
    Source         TEXT COLLATE NOCASE NOT NULL,
    TransNum       INTEGER NOT NULL,
    CommissionNum  TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Source, TransNum)
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaCommissionTag_CommissionNum ON tbOrvaCommissionTag(CommissionNum);
