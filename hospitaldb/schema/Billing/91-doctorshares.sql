-- Referral-discount documents: the counter of the last number issued, the header of each
-- document and its detail rows, and the admissions the doctors referred.
CREATE TABLE IF NOT EXISTS Billing.tbDoctorLastNum (
    DocNum  INTEGER
);

CREATE TABLE IF NOT EXISTS Billing.tbDoctorsReferralHeader (
    DocNum      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    UserID      TEXT COLLATE NOCASE,
    StartDate   DATE,
    EndDate     DATE,
    PostingDate DATETIME,
    Status      TEXT COLLATE NOCASE      -- "P" posted, "C" revoked
);
-- The posted check looks a period up.
CREATE INDEX IF NOT EXISTS Billing.ix_tbDoctorsReferralHeader_Period
    ON tbDoctorsReferralHeader(StartDate, EndDate, Status);

-- Admissions a doctor referred to the hospital, with the discount the referral earns.
CREATE TABLE IF NOT EXISTS Billing.tbDoctorReferredAdmission (
    IDNum          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    PatientName    TEXT COLLATE NOCASE,
    DoctorID       TEXT COLLATE NOCASE NOT NULL,
    AdmissionDate  DATE NOT NULL,
    HospitalBill   MONEY CONSTRAINT "HospitalBill must be a number" CHECK (typeof(HospitalBill) IN ('integer', 'real', 'null')),
    Discount       MONEY CONSTRAINT "Discount must be a number" CHECK (typeof(Discount) IN ('integer', 'real', 'null'))
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbDoctorReferredAdmission_Date ON tbDoctorReferredAdmission(AdmissionDate);

CREATE TABLE IF NOT EXISTS Billing.TbDoctorsReferral (
    DocNum         TEXT COLLATE NOCASE NOT NULL,
    IDNum          TEXT COLLATE NOCASE NOT NULL,
    PatientName    TEXT COLLATE NOCASE,
    DoctorID       TEXT COLLATE NOCASE,
    AdmissionDate  DATE,
    HospitalBill   MONEY CONSTRAINT "HospitalBill must be a number" CHECK (typeof(HospitalBill) IN ('integer', 'real', 'null')),
    Discount       MONEY CONSTRAINT "Discount must be a number" CHECK (typeof(Discount) IN ('integer', 'real', 'null')),
    PRIMARY KEY (DocNum, IDNum)
);

-- The hospital's server writes a document's detail rows as its header arrives: the referred
-- admissions of the period. The period comes as the workstation's short dates, read as dates.
-- (Made again at each change of this file, so that an older folder gets the trigger as it stands.)
DROP TRIGGER IF EXISTS Billing.trDoctorsReferralHeader_Details;
CREATE TRIGGER IF NOT EXISTS Billing.trDoctorsReferralHeader_Details
AFTER INSERT ON tbDoctorsReferralHeader
BEGIN
    INSERT INTO TbDoctorsReferral (DocNum, IDNum, PatientName, DoctorID, AdmissionDate, HospitalBill, Discount)
    SELECT NEW.DocNum, IDNum, PatientName, DoctorID, AdmissionDate, HospitalBill, Discount
      FROM tbDoctorReferredAdmission
     WHERE AdmissionDate BETWEEN tsql_convert('date', NEW.StartDate) AND tsql_convert('date', NEW.EndDate);
END;

-- The period comes as the workstation's short dates, of whatever form its region writes; it is
-- kept as the dates themselves (as the server's date columns keep it), so that the posted check
-- looks the period up by its index. A folder whose periods were written before is mended here.
CREATE TRIGGER IF NOT EXISTS Billing.trDoctorsReferralHeader_Period
AFTER INSERT ON tbDoctorsReferralHeader
BEGIN
    UPDATE tbDoctorsReferralHeader
       SET StartDate = tsql_convert('date', NEW.StartDate), EndDate = tsql_convert('date', NEW.EndDate)
     WHERE rowid = NEW.rowid;
END;
UPDATE Billing.tbDoctorsReferralHeader
   SET StartDate = tsql_convert('date', StartDate), EndDate = tsql_convert('date', EndDate)
 WHERE StartDate IS NOT tsql_convert('date', StartDate) OR EndDate IS NOT tsql_convert('date', EndDate);

-- ER and OB-ultrasound share lines: the charges whose share a statement reports, stamped with
-- the statement's number when one is issued for them.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaShareLine (
    LineID       INTEGER PRIMARY KEY,
    Kind         TEXT COLLATE NOCASE NOT NULL,    -- "ER" or "OB"
    IDNum        TEXT COLLATE NOCASE,
    PatientName  TEXT COLLATE NOCASE,
    AccountNum   TEXT COLLATE NOCASE,
    ClassCode    TEXT COLLATE NOCASE,             -- business class of the account; empty when personal
    Personal     TEXT COLLATE NOCASE DEFAULT 'N', -- "Y" a personal account
    TransDate    DATE NOT NULL,
    Description  TEXT COLLATE NOCASE,
    Amount       MONEY CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null')),
    Share        MONEY CONSTRAINT "Share must be a number" CHECK (typeof(Share) IN ('integer', 'real', 'null')),
    ShareNum     INTEGER
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaShareLine_Date ON tbOrvaShareLine(Kind, TransDate);
-- A statement lists its own lines in date order: the number's index carries that order, so the
-- planner never prefers walking every line of the kind by date to sorting a statement's few.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaShareLine_Num ON tbOrvaShareLine(Kind, ShareNum, TransDate, IDNum);

-- Issued share statements, listed by the reprint windows.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaShareStatement (
    Kind         TEXT COLLATE NOCASE NOT NULL,
    ShareNum     INTEGER NOT NULL,
    ShareDate    DATETIME,
    AccountNum   TEXT COLLATE NOCASE,
    ReportStart  DATE,
    ReportEnd    DATE,
    Sender       TEXT COLLATE NOCASE,
    PRIMARY KEY (Kind, ShareNum)
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaShareStatement_Account ON tbOrvaShareStatement(Kind, AccountNum);
