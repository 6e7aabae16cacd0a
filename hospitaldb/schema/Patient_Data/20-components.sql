-- Admissions, out-patient consultations and guarantors, as the patient component reads them and
-- the credit-and-collection client reads and marks them. The admitting office writes the rows;
-- this client only changes its own flags and remarks.

-- In-patient admissions (confinements): one row per admission number. Admission numbers of
-- in-patients are all digits ("100001"); that is how the whole system tells them from
-- out-patient consultations.
CREATE TABLE IF NOT EXISTS Patient_Data.tbPatient (
    IDNum           TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                    CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    HospNum         TEXT COLLATE NOCASE NOT NULL,
    AdmDate         DATETIME,
    DcrDate         DATETIME,                     -- discharge; Null while the patient is admitted
    BillingDate     DATETIME,                     -- when the final bill was made; Null before
    Age             NUMERIC,                      -- years at admission
    AccountNum      TEXT COLLATE NOCASE,          -- payer: a company code, or the HospNum for a personal account
    RoomID          TEXT COLLATE NOCASE,          -- Build_File..tbCoRoom
    AttendingDr1    TEXT COLLATE NOCASE,          -- Build_File..tbCoDoctor
    AdmittingClerk  TEXT COLLATE NOCASE,          -- employee ids of Password..tbPasswordMain
    BillingClerk    TEXT COLLATE NOCASE,
    DischargeClerk  TEXT COLLATE NOCASE,
    GuarantorID     TEXT COLLATE NOCASE,          -- Patient_Data..tbPatientGuarantor
    CreditLine      MONEY DEFAULT 0 CONSTRAINT "CreditLine must be a number" CHECK (typeof(CreditLine) IN ('integer', 'real', 'null')),
    Remarks         TEXT COLLATE NOCASE,          -- the credit-investigation remark
    ApprovedBy      TEXT COLLATE NOCASE,          -- who approved that remark
    isPHIC          BIT DEFAULT 0,
    BadDebt         BIT DEFAULT 0,
    isMultiple      BIT DEFAULT 0,                -- the bill is split over several payers
    isAdjust        BIT DEFAULT 0,
    ControlNum      TEXT COLLATE NOCASE,
    ARDate          DATETIME,                     -- when it became a receivable
    LastUpdatedAR   DATETIME
);
-- A patient's admissions with every field the search window lists, read from the index alone.
DROP INDEX IF EXISTS Patient_Data.ix_tbPatient_HospNum;
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatient_HospNumList ON tbPatient(HospNum, IDNum, AdmDate, DcrDate, BillingDate, AccountNum);
-- A hospital number of digits is found also when typed without (or with other) leading zeros.
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatient_HospNumDigits ON tbPatient(ltrim(HospNum, '0'));
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatient_DcrDate ON tbPatient(DcrDate);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatient_GuarantorID ON tbPatient(GuarantorID);

-- Out-patient consultations: one row per consultation number, which is never all digits: "P" and
-- six digits from the out-patient series ("P004001"), or digits followed by "B" for an
-- emergency-room visit ("4501B").
CREATE TABLE IF NOT EXISTS Patient_Data.tbOutPatient (
    IDNum           TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                    CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    HospNum         TEXT COLLATE NOCASE NOT NULL,
    AdmDate         DATETIME,
    DcrDate         DATETIME,
    BillingDate     DATETIME,
    Age             NUMERIC,
    AccountNum      TEXT COLLATE NOCASE,
    AttendingDr1    TEXT COLLATE NOCASE,
    AdmittingClerk  TEXT COLLATE NOCASE,
    BillingClerk    TEXT COLLATE NOCASE,
    DischargeClerk  TEXT COLLATE NOCASE,
    GuarantorID     TEXT COLLATE NOCASE,
    Remarks         TEXT COLLATE NOCASE,          -- the receivable remarks of the ledger
    isPHIC          BIT DEFAULT 0,
    BadDebt         BIT DEFAULT 0,
    isMultiple      BIT DEFAULT 0,
    isAdjust        BIT DEFAULT 0,
    ControlNum      TEXT COLLATE NOCASE,
    PackageID       TEXT COLLATE NOCASE,
    ARDate          DATETIME,
    LastUpdatedAR   DATETIME
);
DROP INDEX IF EXISTS Patient_Data.ix_tbOutPatient_HospNum;
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbOutPatient_HospNumList ON tbOutPatient(HospNum, IDNum, AdmDate, DcrDate, BillingDate, AccountNum);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbOutPatient_HospNumDigits ON tbOutPatient(ltrim(HospNum, '0'));
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbOutPatient_DcrDate ON tbOutPatient(DcrDate);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbOutPatient_GuarantorID ON tbOutPatient(GuarantorID);

-- The people who answer for a patient's bill. An admission or consultation names its guarantor
-- by GuarantorID.
CREATE TABLE IF NOT EXISTS Patient_Data.tbPatientGuarantor (
    GuarantorID        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                       CONSTRAINT "GuarantorID must not be empty" CHECK (trim(GuarantorID) <> ''),
    GuarantorName      TEXT COLLATE NOCASE,
    GuarantorAddress   TEXT COLLATE NOCASE,
    GuarantorTelNum    TEXT COLLATE NOCASE,
    GuarantorEmployer  TEXT COLLATE NOCASE,
    EmployerAddress    TEXT COLLATE NOCASE,
    Relationship       TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatientGuarantor_Name ON tbPatientGuarantor(GuarantorName);
