-- What the patient's ledger keeps beside the receivable row: the log of the openings and closings
-- of an account for late charges, and the consolidations of out-patient charges into a
-- confinement's bill.

-- One row each time a clerk opens an account for late charges or closes it again.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaLateChargesLog (
    LogID      INTEGER PRIMARY KEY,
    IDNum      TEXT COLLATE NOCASE NOT NULL
               CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    UserID     TEXT COLLATE NOCASE,
    Action     TEXT COLLATE NOCASE NOT NULL
               CONSTRAINT "Action must be OPEN or CLOSE" CHECK (Action IN ('OPEN', 'CLOSE')),
    TransDate  DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaLateChargesLog_IDNum ON tbOrvaLateChargesLog(IDNum);

-- A confinement (IDNum) whose bill took over the charges of one of the patient's out-patient
-- consultations (OPDIDNum). A confinement with a row counts as consolidated.
CREATE TABLE IF NOT EXISTS Billing.tbBillConsolidation (
    IDNum      TEXT COLLATE NOCASE NOT NULL
               CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    OPDIDNum   TEXT COLLATE NOCASE NOT NULL,
    HospNum    TEXT COLLATE NOCASE,
    Amount     MONEY DEFAULT 0,
    UserID     TEXT COLLATE NOCASE,
    TransDate  DATETIME,
    PRIMARY KEY (IDNum, OPDIDNum)
);

-- Every posted line of both ledgers with the one rule for what it does to the bill: a "C" line is
-- a credit (the revenue "MC" the national health insurer's share, any other a payment), a "P"
-- line a doctor's fee when its revenue code's ledger group is "F" and a credit against the fees
-- otherwise (a doctor's payment, a discount of a fee, a withholding), and every other line a
-- hospital charge. BillPart says which figure of the bill it belongs to ("H" hospital bill, "F"
-- professional fees, "M" Medicare, "Y" payments); IsCredit whether it counts against the balance,
-- Signed what it adds to the balance, AccountNum the payer account the line was posted under. Every
-- stand-in procedure that sums a bill, a fee or a payment reads its lines here.
--
-- The rule stands once for each ledger (column Part: 0 the in-patients', 1 the out-patients'), and
-- Billing.vwBillLedgerLines is their union. SQLite takes a search by a bound admission number into
-- the union's arms, but neither a correlated condition (`l.IDNum = h.IDNum` of a sub-select) nor
-- an IN list: a text that sums the lines of many admissions reads each ledger's own view, which
-- is a plain join and reads the ledger's IDNum index, and adds the two.
DROP VIEW IF EXISTS Billing.vwBillLedgerLines;
DROP VIEW IF EXISTS Billing.vwBillDailyBillLines;
DROP VIEW IF EXISTS Billing.vwBillOPDailyOutLines;
CREATE VIEW Billing.vwBillDailyBillLines AS
SELECT 0 AS Part, l.TransNum, l.IDNum, l.HospNum, l.TransDate, l.RefNum, l.RevenueID, l.ItemID, l.Quantity, l.UserID,
       l.DrCr, ifnull(l.Amount, 0) AS Amount,
       CASE WHEN l.DrCr = 'C' AND l.RevenueID = 'MC' THEN 'M'
            WHEN l.DrCr = 'C' THEN 'Y'
            WHEN l.DrCr = 'P' THEN 'F'
            ELSE 'H' END AS BillPart,
       l.DrCr = 'C' OR (l.DrCr = 'P' AND ifnull(v.LGRP, '') <> 'F') AS IsCredit,
       CASE WHEN l.DrCr = 'C' OR (l.DrCr = 'P' AND ifnull(v.LGRP, '') <> 'F') THEN -ifnull(l.Amount, 0)
            ELSE ifnull(l.Amount, 0) END AS Signed,
       l.AccountNum
  FROM Billing.tbBillDailyBill AS l
  LEFT JOIN Build_File.tbCoRevenueCode AS v ON v.RevenueID = l.RevenueID;
CREATE VIEW Billing.vwBillOPDailyOutLines AS
SELECT 1 AS Part, l.TransNum, l.IDNum, l.HospNum, l.TransDate, l.RefNum, l.RevenueID, l.ItemID, l.Quantity, l.UserID,
       l.DrCr, ifnull(l.Amount, 0) AS Amount,
       CASE WHEN l.DrCr = 'C' AND l.RevenueID = 'MC' THEN 'M'
            WHEN l.DrCr = 'C' THEN 'Y'
            WHEN l.DrCr = 'P' THEN 'F'
            ELSE 'H' END AS BillPart,
       l.DrCr = 'C' OR (l.DrCr = 'P' AND ifnull(v.LGRP, '') <> 'F') AS IsCredit,
       CASE WHEN l.DrCr = 'C' OR (l.DrCr = 'P' AND ifnull(v.LGRP, '') <> 'F') THEN -ifnull(l.Amount, 0)
            ELSE ifnull(l.Amount, 0) END AS Signed,
       l.AccountNum
  FROM Billing.tbBillOPDailyOut AS l
  LEFT JOIN Build_File.tbCoRevenueCode AS v ON v.RevenueID = l.RevenueID;
CREATE VIEW Billing.vwBillLedgerLines AS
SELECT * FROM Billing.vwBillDailyBillLines
UNION ALL
SELECT * FROM Billing.vwBillOPDailyOutLines;

-- The statement window of a consultation looks its confinement up by the consultation's number.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillConsolidation_OPDIDNum ON tbBillConsolidation(OPDIDNum);
