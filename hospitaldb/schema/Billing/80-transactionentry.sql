-- Doctors' payments recorded on a bill (in-patient admissions; OPBillingOthersSOA for
-- out-patient consultations): a row of DrCr "P" and ledger group "S" is a payment of the doctor
-- ItemID, its RefNum the official receipt. A doctor paid this way keeps his fee lines.
CREATE TABLE IF NOT EXISTS Billing.BillingOthersSOA (
    ID       INTEGER PRIMARY KEY,
    IDNUM    TEXT COLLATE NOCASE NOT NULL,
    DrCr     TEXT COLLATE NOCASE,
    ItemID   TEXT COLLATE NOCASE,
    Lgrp     TEXT COLLATE NOCASE,
    RefNum   TEXT COLLATE NOCASE,
    Amount   MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Billing.ix_BillingOthersSOA_IDNum ON BillingOthersSOA(IDNUM, ItemID);

CREATE TABLE IF NOT EXISTS Billing.OPBillingOthersSOA (
    ID       INTEGER PRIMARY KEY,
    IDNUM    TEXT COLLATE NOCASE NOT NULL,
    DrCr     TEXT COLLATE NOCASE,
    ItemID   TEXT COLLATE NOCASE,
    Lgrp     TEXT COLLATE NOCASE,
    RefNum   TEXT COLLATE NOCASE,
    Amount   MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Billing.ix_OPBillingOthersSOA_IDNum ON OPBillingOthersSOA(IDNUM, ItemID);

-- Doctors' loyalty cards and their points; a redemption may not take a card below 0 points.
CREATE TABLE IF NOT EXISTS Billing.tbDoctorsLoyaltyCard (
    CardNo      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DoctorID    TEXT COLLATE NOCASE,
    Points      MONEY DEFAULT 0 CONSTRAINT "Not enough points on the card" CHECK (Points >= 0)
);

-- Every redemption of points, with the admission it paid.
CREATE TABLE IF NOT EXISTS Billing.tbDoctorsLoyaltyRedemption (
    ID           INTEGER PRIMARY KEY,
    CardNo       TEXT COLLATE NOCASE NOT NULL,
    IDNum        TEXT COLLATE NOCASE NOT NULL,
    PatientType  TEXT COLLATE NOCASE,
    Points       MONEY,
    Bonus        MONEY,
    TransDate    DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbDoctorsLoyaltyRedemption_IDNum ON tbDoctorsLoyaltyRedemption(IDNum);
