-- What the bill partition windows and the loyalty-point redemption read besides the ledger: the
-- health insurer's group of each revenue code and its share of each group, the summary the
-- itemized partition builds from its lines, and the points of the two loyalty programmes.

-- The health insurer's charge group of a revenue code: "1" room and board, "2" drugs and
-- medicines, "3" laboratory, X-ray and others, "4" operating room; a code without a row is a
-- revenue charge.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaMedicareGroup (
    RevenueID     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "RevenueID must not be empty" CHECK (trim(RevenueID) <> ''),
    MedicareType  TEXT COLLATE NOCASE NOT NULL
);

-- The health insurer's share of one charge group of an admission.
CREATE TABLE IF NOT EXISTS Billing.tbBillPHICGroupShare (
    IDNum         TEXT COLLATE NOCASE NOT NULL,
    MedicareType  TEXT COLLATE NOCASE NOT NULL,
    Amount        MONEY DEFAULT 0,
    PRIMARY KEY (IDNum, MedicareType)
);

-- The itemized partition's lines of an admission summed by revenue code, built after each save.
CREATE TABLE IF NOT EXISTS Billing.tbBillHMOSummary (
    IDNum      TEXT COLLATE NOCASE NOT NULL,
    RevenueID  TEXT COLLATE NOCASE NOT NULL,
    Amount     MONEY DEFAULT 0,
    HMO        MONEY DEFAULT 0,
    Excess     MONEY DEFAULT 0,
    PRIMARY KEY (IDNum, RevenueID)
);

-- The points a patient's loyalty card earned or spent, one row per transaction.
CREATE TABLE IF NOT EXISTS Billing.CardTransaction (
    ID          INTEGER PRIMARY KEY,
    CardNumber  TEXT COLLATE NOCASE NOT NULL,
    Points      MONEY DEFAULT 0,
    TransDate   DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_CardTransaction_CardNumber ON CardTransaction(CardNumber);

-- The points a doctor holds in the doctors' loyalty programme: the card under the doctor's code,
-- whose redemptions take the points off (BILLING..spDoctors_LoyaltyRedeem).
DROP VIEW IF EXISTS Billing.DoctorsLoyaltyTrans;
CREATE VIEW Billing.DoctorsLoyaltyTrans AS
SELECT CardNo AS DoctorID, Points AS HospitalPoints FROM Billing.tbDoctorsLoyaltyCard;
