-- What the statements of account keep of an admission besides its ledger lines: the footer
-- lines the clerk writes under the statement, the procedures done with their relative values,
-- and the charges an HMO split took over.

-- One row per footer line (1 to 10) of an admission, with the clerk who last saved it.
CREATE TABLE IF NOT EXISTS Billing.tbBillSOAFooter (
    IDNum      TEXT COLLATE NOCASE NOT NULL
               CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    LineNo     INTEGER NOT NULL CONSTRAINT "LineNo must be 1 to 10" CHECK (LineNo BETWEEN 1 AND 10),
    Footer     TEXT,
    UserID     TEXT COLLATE NOCASE,
    TransDate  DATETIME,
    PRIMARY KEY (IDNum, LineNo)
);

-- The procedures done on an admission, each with its relative unit value and the multiplier of
-- the surgeon's or anaesthetist's fee, in the order they were done.
CREATE TABLE IF NOT EXISTS Billing.tbBillRUVProcedure (
    ID              INTEGER PRIMARY KEY,
    IDNum           TEXT COLLATE NOCASE NOT NULL,
    RUVDescription  TEXT COLLATE NOCASE,
    RUV             NUMERIC,
    Multiplier      MONEY
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRUVProcedure_IDNum ON tbBillRUVProcedure(IDNum, ID);

-- The share of each charge an HMO took over in a bill partition: one row per partitioned
-- hospital-charge or fee line (RevenueID, ItemID), with the primary's share (HMO), the second
-- HMO's (HMO2), what neither pays (Excess), the two accounts and their incremental costs; a line
-- of the itemized partition is Detailed.
CREATE TABLE IF NOT EXISTS Billing.tbBillHMOCharges (
    ID                INTEGER PRIMARY KEY,
    IDNum             TEXT COLLATE NOCASE NOT NULL,
    TransNum          INTEGER,
    AccountNum        TEXT COLLATE NOCASE,
    Amount            MONEY,
    RevenueID         TEXT COLLATE NOCASE,
    ItemID            TEXT COLLATE NOCASE,
    Description       TEXT COLLATE NOCASE,
    PHIC              MONEY,
    HMO               MONEY,
    Excess            MONEY,
    Discount          MONEY,
    DrCr              TEXT COLLATE NOCASE,
    LGRP              TEXT COLLATE NOCASE,
    Payment           MONEY,
    MedicareType      TEXT COLLATE NOCASE,
    HMO2              MONEY,
    PrimaryAccount    TEXT COLLATE NOCASE,
    SecondaryAccount  TEXT COLLATE NOCASE,
    PrimaryInCost     MONEY,
    SecondaryInCost   MONEY,
    Detailed          BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillHMOCharges_IDNum ON tbBillHMOCharges(IDNum);

-- Every line of the admissions and consultations as the summarized statements gather them: its
-- revenue code and department, its charge or credit, the share an HMO took over, and whether it
-- falls in the confinement or consultation itself (up to the discharge; every line while the
-- patient is not discharged) rather than after it, up to the receivable.
DROP VIEW IF EXISTS Billing.vwBillSOALines;
CREATE VIEW Billing.vwBillSOALines AS
SELECT l.IDNum, l.RevenueID, ifnull(v.ItemName, l.RevenueID) AS Department,
       CASE WHEN l.IsCredit THEN 0 ELSE l.Amount END AS Charges,
       CASE WHEN l.IsCredit THEN l.Amount ELSE 0 END AS Credits,
       ifnull((SELECT tsql_sum(ifnull(h.Amount, 0)) FROM Billing.tbBillHMOCharges AS h
                WHERE h.IDNum = l.IDNum AND h.TransNum = l.TransNum), 0) AS HMO,
       CASE WHEN l.DcrDate IS NULL OR l.TransDate <= l.DcrDate THEN 1 ELSE 0 END AS InStay
  FROM (SELECT d.IDNum, d.TransNum, ifnull(d.RevenueID, '') AS RevenueID, d.IsCredit, d.Amount, d.TransDate,
               CASE WHEN d.Part = 0 THEN p.DcrDate ELSE q.DcrDate END AS DcrDate
          FROM Billing.vwBillLedgerLines AS d
          LEFT JOIN Patient_Data.tbPatient AS p ON d.Part = 0 AND p.IDNum = d.IDNum
          LEFT JOIN Patient_Data.tbOutPatient AS q ON d.Part = 1 AND q.IDNum = d.IDNum) AS l
  LEFT JOIN Build_File.tbCoRevenueCode AS v ON v.RevenueID = l.RevenueID;

-- The national health insurer's member of an admission: who the member is, where the member
-- lives (printed on the insurer's summary at one site) and the membership type.
CREATE TABLE IF NOT EXISTS Billing.tbBillPHICMember (
    IDNum         TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    MemberName    TEXT COLLATE NOCASE,
    MemAddress    TEXT COLLATE NOCASE,
    MedicareType  TEXT COLLATE NOCASE
);
