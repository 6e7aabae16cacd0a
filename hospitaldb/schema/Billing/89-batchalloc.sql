-- The batch allocation of one company receipt over the patients of one billing statement: the
-- clerk's work list (one row per patient and one per doctor of each admission, kept under the
-- user id, so that two clerks never share one) and the receipts the cashier cancelled.

-- One patient of the statement being allocated. The hospital bill and the doctors' fees are the
-- open amounts when the statement was loaded.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaBatchPatientWork (
    UserID         TEXT COLLATE NOCASE NOT NULL,
    IDNum          TEXT COLLATE NOCASE NOT NULL,
    HospNum        TEXT COLLATE NOCASE,
    PxName         TEXT COLLATE NOCASE,
    PatientType    TEXT COLLATE NOCASE,   -- "I" admission, "O" consultation
    InvoiceNumber  TEXT COLLATE NOCASE,
    AccountNum     TEXT COLLATE NOCASE,
    HospFee        MONEY DEFAULT 0,
    MedFee         MONEY DEFAULT 0,
    PRIMARY KEY (UserID, IDNum)
);

-- One doctor of an admission of the work list: the open fee and what the clerk settled on it
-- (payment, discount and withheld tax, with the percentages they came from).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaBatchDoctorWork (
    UserID      TEXT COLLATE NOCASE NOT NULL,
    IDNum       TEXT COLLATE NOCASE NOT NULL,
    ItemID      TEXT COLLATE NOCASE NOT NULL,
    DoctorName  TEXT COLLATE NOCASE,
    MedFee      MONEY DEFAULT 0,
    FP          MONEY DEFAULT 0,
    FD          MONEY DEFAULT 0,
    ProfTax     MONEY DEFAULT 0,
    DiscPer     NUMERIC DEFAULT 0,
    WTPer       NUMERIC DEFAULT 0,
    NetAmount   BIT DEFAULT 0,
    Posted      INTEGER DEFAULT 0,     -- the order the doctor's fee was first posted in
    PRIMARY KEY (UserID, IDNum, ItemID)
);

-- A company receipt the cashier cancelled; it may no longer be allocated.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaCancelledRemittance (
    ORNum       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    CancelDate  DATETIME,
    UserID      TEXT COLLATE NOCASE
);

-- The lines the posting of the user's doctors' fees writes, in posting order (Seq within a
-- doctor): the payment ("FP") and the account's "AI" line, the withheld tax ("66") and the
-- discount ("FD"), each only when not 0.
DROP VIEW IF EXISTS Billing.vwOrvaBatchDoctorLines;
CREATE VIEW Billing.vwOrvaBatchDoctorLines AS
SELECT d.UserID, d.IDNum, p.HospNum, p.PatientType, p.AccountNum, p.HospFee + p.MedFee AS BillTotal, d.ItemID,
       d.Posted, d.WTPer, d.ProfTax AS DoctorTax, k.Seq, k.LineCode, k.ItemCode, k.GroupCode,
       CASE k.LineCode WHEN 'FP' THEN d.FP WHEN 'AI' THEN d.FP WHEN '66' THEN d.ProfTax ELSE d.FD END AS Amount
  FROM Billing.tbOrvaBatchDoctorWork d
  JOIN Billing.tbOrvaBatchPatientWork p ON p.UserID = d.UserID AND p.IDNum = d.IDNum
  JOIN (SELECT 1 AS Seq, 'FP' AS LineCode, 'MM506' AS ItemCode, 'AR' AS GroupCode
        UNION ALL SELECT 2, 'AI', 'HA801', 'AR'
        UNION ALL SELECT 3, '66', 'MM504', 'WT'
        UNION ALL SELECT 4, 'FD', 'MM500', 'DS') AS k
    ON (k.LineCode IN ('FP', 'AI') AND d.FP <> 0) OR (k.LineCode = '66' AND d.ProfTax <> 0)
       OR (k.LineCode = 'FD' AND d.FD <> 0);
