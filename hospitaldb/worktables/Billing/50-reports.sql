-- The consolidated receivable of one patient, as Billing..sp_Orva_RepConsolidatedPatientsAR
-- prepares it for ConsolidatedARPatients.rpt: one row for each posted line of each of the
-- patient's receivables (a receivable without lines gets one row without a line), in the order
-- the report prints them. The procedure replaces every row at each call, so the table holds the
-- patient this workstation prepared last.
CREATE TEMP TABLE IF NOT EXISTS temp.tbOrvaRepConsolidatedAR (
    LineNum        INTEGER PRIMARY KEY,
    HospNum        TEXT COLLATE NOCASE,
    PatientName    TEXT COLLATE NOCASE,          -- "LAST, FIRST MIDDLE"
    Address        TEXT COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,          -- the receivable's admission or consultation
    PatientType    TEXT COLLATE NOCASE,          -- "IN-PATIENT" or "OUT-PATIENT"
    AdmissionDate  DATETIME,
    DischargeDate  DATETIME,
    AccountNum     TEXT COLLATE NOCASE,
    AccountName    TEXT COLLATE NOCASE,          -- the company, or "PERSONAL"
    TransDate      DATETIME,                     -- Null on the row of a receivable without lines
    RefNum         TEXT COLLATE NOCASE,
    RevenueID      TEXT COLLATE NOCASE,
    Description    TEXT COLLATE NOCASE,          -- the revenue's name, or the doctor's on a fee line
    Debit          MONEY DEFAULT 0,
    Credit         MONEY DEFAULT 0,
    Amount         MONEY DEFAULT 0               -- Debit - Credit
);
