-- What the summary of unpaid bills prints: one row for each receivable with a balance, as
-- Billing..sp_Orva_RepUnpaidBills last prepared it on this workstation for the accounts and
-- patients asked for.
CREATE TEMP TABLE IF NOT EXISTS temp.tbOrvaRepUnpaidBills (
    LineNum        INTEGER PRIMARY KEY,
    AccountNum     TEXT COLLATE NOCASE,          -- the receivable's payer account
    AccountName    TEXT COLLATE NOCASE,          -- the company, or "PERSONAL"
    IDNum          TEXT COLLATE NOCASE,          -- the admission or consultation
    HospNum        TEXT COLLATE NOCASE,
    PatientName    TEXT COLLATE NOCASE,          -- "LAST, FIRST MIDDLE"
    PatientType    TEXT COLLATE NOCASE,          -- "IN" or "OUT"
    AdmissionDate  DATETIME,
    DischargeDate  DATETIME,
    HospitalBill   MONEY DEFAULT 0,              -- the charges other than professional fees
    MedicalFee     MONEY DEFAULT 0,              -- the professional fees
    Credits        MONEY DEFAULT 0,              -- payments, discounts and shares credited
    Balance        MONEY DEFAULT 0               -- HospitalBill + MedicalFee - Credits
);
