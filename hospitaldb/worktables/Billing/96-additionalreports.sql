-- The receivables the report hub's preparing procedures gather for their layouts: the schedule
-- per patient (by admission or discharge within a period, its lines up to a cut-off), the day's
-- discharges of the proof list, the comparative credit and collection and the receivable summary
-- as of a date. Each procedure replaces every row, so the table holds what this workstation
-- prepared last, for the user who prepared it.
CREATE TEMP TABLE IF NOT EXISTS temp.tbOrvaRepHubReceivables (
    LineNum        INTEGER PRIMARY KEY,
    UserID         TEXT COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    HospNum        TEXT COLLATE NOCASE,
    PatientName    TEXT COLLATE NOCASE,          -- "LAST, FIRST MIDDLE"
    AccountNum     TEXT COLLATE NOCASE,
    AccountName    TEXT COLLATE NOCASE,          -- the company, or "PERSONAL"
    AccountStatus  INTEGER DEFAULT 0,
    AdmissionDate  DATETIME,
    DischargeDate  DATETIME,
    Charges        MONEY DEFAULT 0,
    Credits        MONEY DEFAULT 0,
    Balance        MONEY DEFAULT 0               -- Charges - Credits
);

-- What the preparing procedure was asked, read by the one statement they share
-- (procedures/Billing/hubreceivables.sqlpart): Mode "A" the receivables admitted in the period,
-- "D" those discharged in it, "S" every one discharged up to its end with its lines up to the cut-off, "T" the same with
-- every line.
CREATE TEMP TABLE IF NOT EXISTS temp.tbOrvaRepHubRequest (
    Mode     TEXT,
    Start    DATETIME,
    Finish   DATETIME,
    Cutoff   DATETIME,
    UserID   TEXT COLLATE NOCASE
);
