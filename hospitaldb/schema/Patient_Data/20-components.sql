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
-- The agings by confinement date read the admissions of a period.
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatient_AdmDate ON tbPatient(AdmDate);
-- The discharges still waiting for their final bill, a few among every admission.
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatient_OpenBill ON tbPatient(DcrDate) WHERE BillingDate IS NULL;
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
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbOutPatient_AdmDate ON tbOutPatient(AdmDate);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbOutPatient_GuarantorID ON tbOutPatient(GuarantorID);

-- The patient search by name reads this table: one row per admission ("IN") and consultation
-- ("OUT") with its patient's names beside it, so that a search by surname is one range of one
-- index instead of a look-up into the admissions and the consultations for every patient of that
-- surname (a one-letter search at a hospital's size is a hundred thousand patients). Kept by the
-- triggers below whoever writes the admissions, the consultations or the patient master; nothing
-- writes it directly.
CREATE TABLE IF NOT EXISTS Patient_Data.tbPatientNameSearch (
    PatientType     TEXT NOT NULL,                -- "IN" (tbPatient) or "OUT" (tbOutPatient)
    IDNum           TEXT COLLATE NOCASE NOT NULL,
    HospNum         TEXT COLLATE NOCASE NOT NULL,
    LastName        TEXT COLLATE NOCASE,          -- tbMaster's names; Null while the patient has no master row
    FirstName       TEXT COLLATE NOCASE,
    MiddleName      TEXT COLLATE NOCASE,
    AdmDate         DATETIME,
    DcrDate         DATETIME,
    BillingDate     DATETIME,
    AccountNum      TEXT COLLATE NOCASE,
    PRIMARY KEY (PatientType, IDNum)
) WITHOUT ROWID;

-- What the table must hold, row by row: the triggers copy from it, so a search row is defined
-- once. The view and the triggers are made again at every schema pass, so that a change to them
-- reaches an older folder. The triggers remove a row before writing it again rather than write it
-- with OR REPLACE: inside a trigger the conflict rule of the statement that fired it wins, and an
-- upsert of the patient master (sp_ORVA_UpdateMasterFile) would turn the replace into a failure.
DROP VIEW IF EXISTS Patient_Data.vwPatientNameSearchSource;
CREATE VIEW Patient_Data.vwPatientNameSearchSource AS
SELECT 'IN' AS PatientType, p.IDNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName,
       p.AdmDate, p.DcrDate, p.BillingDate, p.AccountNum
  FROM tbPatient p LEFT JOIN tbMaster m ON m.HospNum = p.HospNum
UNION ALL
SELECT 'OUT', p.IDNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName,
       p.AdmDate, p.DcrDate, p.BillingDate, p.AccountNum
  FROM tbOutPatient p LEFT JOIN tbMaster m ON m.HospNum = p.HospNum;

DROP TRIGGER IF EXISTS Patient_Data.tr_tbPatient_NameSearchInsert;
CREATE TRIGGER Patient_Data.tr_tbPatient_NameSearchInsert AFTER INSERT ON tbPatient
BEGIN
    DELETE FROM tbPatientNameSearch WHERE PatientType = 'IN' AND IDNum = new.IDNum;
    INSERT INTO tbPatientNameSearch
    SELECT * FROM vwPatientNameSearchSource WHERE PatientType = 'IN' AND IDNum = new.IDNum;
END;
DROP TRIGGER IF EXISTS Patient_Data.tr_tbPatient_NameSearchUpdate;
CREATE TRIGGER Patient_Data.tr_tbPatient_NameSearchUpdate
    AFTER UPDATE OF IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum ON tbPatient
BEGIN
    DELETE FROM tbPatientNameSearch WHERE PatientType = 'IN' AND IDNum IN (old.IDNum, new.IDNum);
    INSERT INTO tbPatientNameSearch
    SELECT * FROM vwPatientNameSearchSource WHERE PatientType = 'IN' AND IDNum = new.IDNum;
END;
DROP TRIGGER IF EXISTS Patient_Data.tr_tbPatient_NameSearchDelete;
CREATE TRIGGER Patient_Data.tr_tbPatient_NameSearchDelete AFTER DELETE ON tbPatient
BEGIN
    DELETE FROM tbPatientNameSearch WHERE PatientType = 'IN' AND IDNum = old.IDNum;
END;

DROP TRIGGER IF EXISTS Patient_Data.tr_tbOutPatient_NameSearchInsert;
CREATE TRIGGER Patient_Data.tr_tbOutPatient_NameSearchInsert AFTER INSERT ON tbOutPatient
BEGIN
    DELETE FROM tbPatientNameSearch WHERE PatientType = 'OUT' AND IDNum = new.IDNum;
    INSERT INTO tbPatientNameSearch
    SELECT * FROM vwPatientNameSearchSource WHERE PatientType = 'OUT' AND IDNum = new.IDNum;
END;
DROP TRIGGER IF EXISTS Patient_Data.tr_tbOutPatient_NameSearchUpdate;
CREATE TRIGGER Patient_Data.tr_tbOutPatient_NameSearchUpdate
    AFTER UPDATE OF IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum ON tbOutPatient
BEGIN
    DELETE FROM tbPatientNameSearch WHERE PatientType = 'OUT' AND IDNum IN (old.IDNum, new.IDNum);
    INSERT INTO tbPatientNameSearch
    SELECT * FROM vwPatientNameSearchSource WHERE PatientType = 'OUT' AND IDNum = new.IDNum;
END;
DROP TRIGGER IF EXISTS Patient_Data.tr_tbOutPatient_NameSearchDelete;
CREATE TRIGGER Patient_Data.tr_tbOutPatient_NameSearchDelete AFTER DELETE ON tbOutPatient
BEGIN
    DELETE FROM tbPatientNameSearch WHERE PatientType = 'OUT' AND IDNum = old.IDNum;
END;

-- A patient's names, as registered or corrected, go to every admission and consultation of theirs
-- (found through the admissions' and consultations' own hospital-number indexes); a master row
-- removed or moved to another hospital number leaves its old admissions without names.
DROP TRIGGER IF EXISTS Patient_Data.tr_tbMaster_NameSearchInsert;
CREATE TRIGGER Patient_Data.tr_tbMaster_NameSearchInsert AFTER INSERT ON tbMaster
BEGIN
    DELETE FROM tbPatientNameSearch
     WHERE (PatientType, IDNum) IN (SELECT PatientType, IDNum FROM vwPatientNameSearchSource WHERE HospNum = new.HospNum);
    INSERT INTO tbPatientNameSearch
    SELECT * FROM vwPatientNameSearchSource WHERE HospNum = new.HospNum;
END;
DROP TRIGGER IF EXISTS Patient_Data.tr_tbMaster_NameSearchUpdate;
CREATE TRIGGER Patient_Data.tr_tbMaster_NameSearchUpdate
    AFTER UPDATE OF HospNum, LastName, FirstName, MiddleName ON tbMaster
BEGIN
    DELETE FROM tbPatientNameSearch
     WHERE (PatientType, IDNum) IN (SELECT PatientType, IDNum FROM vwPatientNameSearchSource WHERE HospNum IN (old.HospNum, new.HospNum));
    INSERT INTO tbPatientNameSearch
    SELECT * FROM vwPatientNameSearchSource WHERE HospNum IN (old.HospNum, new.HospNum);
END;
DROP TRIGGER IF EXISTS Patient_Data.tr_tbMaster_NameSearchDelete;
CREATE TRIGGER Patient_Data.tr_tbMaster_NameSearchDelete AFTER DELETE ON tbMaster
BEGIN
    DELETE FROM tbPatientNameSearch
     WHERE (PatientType, IDNum) IN (SELECT PatientType, IDNum FROM vwPatientNameSearchSource WHERE HospNum = old.HospNum);
    INSERT INTO tbPatientNameSearch
    SELECT * FROM vwPatientNameSearchSource WHERE HospNum = old.HospNum;
END;

-- A folder written before the table existed: its admissions and consultations are copied in once,
-- before the name index is made (one sort instead of an insertion into it for every row).
-- Afterwards the triggers keep it, so an empty table beside admissions means exactly that. Whether
-- it is empty is asked first, apart: an insert whose own select reads the table it fills sets
-- every row aside in a table of its own before it writes the first.
CREATE TEMP TABLE tbPatientNameSearchFill AS
SELECT NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatientNameSearch) AS IsEmpty;
INSERT INTO Patient_Data.tbPatientNameSearch
SELECT * FROM Patient_Data.vwPatientNameSearchSource WHERE (SELECT IsEmpty FROM temp.tbPatientNameSearchFill)
 ORDER BY PatientType, IDNum;
DROP TABLE temp.tbPatientNameSearchFill;
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatientNameSearch_Name
    ON tbPatientNameSearch(PatientType, LastName, FirstName, MiddleName, HospNum, AdmDate, DcrDate, BillingDate, AccountNum);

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
