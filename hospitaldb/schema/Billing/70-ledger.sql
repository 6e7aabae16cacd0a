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
-- The statement window of a consultation looks its confinement up by the consultation's number.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillConsolidation_OPDIDNum ON tbBillConsolidation(OPDIDNum);
