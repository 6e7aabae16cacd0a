-- Site settings, the patient master and the number series of new patients and visits.

-- One row of hospital settings, read once when the program starts. Columns that start-up refuses
-- to see Null (Company, Address1, MTSServerName, ReceivablePassword and the switches other than
-- isSOAColumnar) are left nullable on purpose: the row is the hospital's, and the program reports
-- a bad row rather than the database refusing to store it.
CREATE TABLE IF NOT EXISTS Patient_Data.tbHospitalInfo (
    HospitalID                  INTEGER PRIMARY KEY,
    Company                     TEXT COLLATE NOCASE,
    Address1                    TEXT COLLATE NOCASE,
    TinNo                       TEXT COLLATE NOCASE,
    ContactNo                   TEXT COLLATE NOCASE,
    FinanceOfficer              TEXT COLLATE NOCASE,
    MTSServerName               TEXT COLLATE NOCASE,
    -- Kept in the form the hospital's other applications store and read; compared, never shown.
    ReceivablePassword          TEXT COLLATE NOCASE,
    MIRTOLimit                  FLOAT,
    ClientName                  TEXT COLLATE NOCASE,   -- the site code; also names the report folder
    isChargeUnusedPackageItems  BIT,
    isHMOItemized               BIT,
    isHMOTabular                BIT,
    isLoyaltyCard               BIT,
    isSOAColumnar               BIT,
    ActivatePHICPNF             BIT,
    isAllowManual               BIT,
    InterestRevenueID           TEXT COLLATE NOCASE    -- revenue code interest charges are posted under
);

-- The patient master: one row per patient (hospital number). Written by the registration
-- procedures; the blocklist mark, the linked patient number and the senior citizen's ID are also
-- written directly by the program.
CREATE TABLE IF NOT EXISTS Patient_Data.tbMaster (
    HospNum          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                     CONSTRAINT "HospNum must not be empty" CHECK (trim(HospNum) <> ''),
    LastName         TEXT COLLATE NOCASE,
    FirstName        TEXT COLLATE NOCASE,
    MiddleName       TEXT COLLATE NOCASE,
    Housestreet      TEXT COLLATE NOCASE,
    Barangay         TEXT COLLATE NOCASE,
    Town             TEXT COLLATE NOCASE,
    Province         TEXT COLLATE NOCASE,
    ZipCode          TEXT COLLATE NOCASE,
    Sex              TEXT COLLATE NOCASE,          -- "M", "F" or empty
    BirthDate        DATE,
    BirthPlace       TEXT COLLATE NOCASE,
    Age              NUMERIC,                      -- years as registered; 0 or Null when unknown
    CivilStatus      TEXT COLLATE NOCASE,          -- "0" child, "1" single, "2" married, "3" widow, "4" separated, "5" divorced
    SSSGSISNum       TEXT COLLATE NOCASE,
    TelNum           TEXT COLLATE NOCASE,
    Occupation       TEXT COLLATE NOCASE,
    Nationality      TEXT COLLATE NOCASE,
    Religion         TEXT COLLATE NOCASE,
    AccountNum       TEXT COLLATE NOCASE,          -- the patient's usual payer account
    SeniorCitizen    BIT,
    SeniorCitizenID  TEXT COLLATE NOCASE,
    Spouse           TEXT COLLATE NOCASE,
    SpouseAddress    TEXT COLLATE NOCASE,
    SpouseTelNum     TEXT COLLATE NOCASE,
    Employer         TEXT COLLATE NOCASE,
    EmployerAddress  TEXT COLLATE NOCASE,
    EmployerTelNum   TEXT COLLATE NOCASE,
    ContactName      TEXT COLLATE NOCASE,
    ContactAddress   TEXT COLLATE NOCASE,
    ContactTelNum    TEXT COLLATE NOCASE,
    ContactRelation  TEXT COLLATE NOCASE,
    BarangayCaptain  TEXT COLLATE NOCASE,
    Father           TEXT COLLATE NOCASE,
    FatherAddress    TEXT COLLATE NOCASE,
    FatherTelNum     TEXT COLLATE NOCASE,
    Mother           TEXT COLLATE NOCASE,
    MotherAddress    TEXT COLLATE NOCASE,
    MotherTelNum     TEXT COLLATE NOCASE,
    PatientStatus    TEXT COLLATE NOCASE,          -- "B" blocklisted, else empty
    SeqNum           TEXT COLLATE NOCASE,          -- linked patient number
    LastUpdate       DATETIME
);
-- The search by name reads the hospital number from the index itself, without visiting each patient's row.
DROP INDEX IF EXISTS Patient_Data.ix_tbMaster_Name;
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_NameHospNum ON tbMaster(LastName, FirstName, MiddleName, HospNum);
-- The blocklisted patients are a few among a million.
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_PatientStatus ON tbMaster(PatientStatus);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_MiddleName ON tbMaster(MiddleName);
-- A hospital number of digits is found also when typed without (or with other) leading zeros.
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_HospNumDigits ON tbMaster(ltrim(HospNum, '0'));
-- The master search starts from any one criterion: a first name, the birth date as it matches it
-- ("yyyy.mm.dd" from its beginning, or ".mm.dd" for a month of any year) or the age.
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_FirstName ON tbMaster(FirstName);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_BirthDateText ON tbMaster(strftime('%Y.%m.%d', BirthDate));
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_BirthMonthDay ON tbMaster(substr(strftime('%Y.%m.%d', BirthDate), 5));
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbMaster_Age ON tbMaster(Age);

-- Last numbers given of the patient series: hospital numbers, out-patient visit numbers and
-- temporary admission numbers. One row (ID 1); the procedures create it on first use and advance
-- a column in the same statement that hands the number out, so two workstations never get the
-- same number.
CREATE TABLE IF NOT EXISTS Patient_Data.tbAdmLastNumber (
    ID             INTEGER PRIMARY KEY CHECK (ID = 1),
    LastHospNum    INTEGER,
    LastOPDNum     INTEGER,
    LastTempIDNum  INTEGER
);
