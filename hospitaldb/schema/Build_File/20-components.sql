-- The hospital's build file: the code tables that the code-search, patient and billing components
-- look codes up in. The build-file applications maintain them; this client only reads them.

-- Payer accounts: companies, HMOs, insurers and the like. A patient's personal account is not
-- here: its account number is his hospital number.
CREATE TABLE IF NOT EXISTS Build_File.tbCoCompany (
    AccountNum       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                     CONSTRAINT "AccountNum must not be empty" CHECK (trim(AccountNum) <> ''),
    Company          TEXT COLLATE NOCASE,
    Housestreet      TEXT COLLATE NOCASE,
    Barangay         TEXT COLLATE NOCASE,
    ZipCode          TEXT COLLATE NOCASE,
    Province         TEXT COLLATE NOCASE,
    Class            TEXT COLLATE NOCASE,       -- business class, Build_File..tbCoBusinessClass; "S" employees' benefit
    Phone            TEXT COLLATE NOCASE,
    Fax              TEXT COLLATE NOCASE,
    TIN              TEXT COLLATE NOCASE,
    VAT              TEXT COLLATE NOCASE,
    ContactPerson    TEXT COLLATE NOCASE,
    Position         TEXT COLLATE NOCASE,
    CreditLimit      MONEY DEFAULT 0,
    CompanyDiscount  NUMERIC DEFAULT 0,         -- percent
    isHMO            BIT DEFAULT 0,
    Status           TEXT COLLATE NOCASE,       -- "A" active; anything else is not (compared exactly)
    CompanyID        TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoCompany_Company ON tbCoCompany(Company);

-- Business classes of the payer accounts.
CREATE TABLE IF NOT EXISTS Build_File.tbCoBusinessClass (
    Code         TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "Code must not be empty" CHECK (trim(Code) <> ''),
    Description  TEXT COLLATE NOCASE
);

-- Doctors. Their codes are numbers written as text ("101").
CREATE TABLE IF NOT EXISTS Build_File.tbCoDoctor (
    DoctorID        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                    CONSTRAINT "DoctorID must not be empty" CHECK (trim(DoctorID) <> ''),
    LastName        TEXT COLLATE NOCASE,
    FirstName       TEXT COLLATE NOCASE,
    MiddleName      TEXT COLLATE NOCASE,
    Title           TEXT COLLATE NOCASE,
    Sex             TEXT COLLATE NOCASE,
    Specialization  TEXT COLLATE NOCASE,
    DoctorAddress   TEXT COLLATE NOCASE,
    TelNo           TEXT COLLATE NOCASE,
    License         TEXT COLLATE NOCASE,
    TinNum          TEXT COLLATE NOCASE,
    isResident      BIT DEFAULT 0,
    isCourtesy      BIT DEFAULT 0,
    Status          TEXT COLLATE NOCASE,         -- "A" active
    -- the doctor build file's own record: numbers, look-up codes, schedule, flags, rental terms
    CommonCode TEXT COLLATE NOCASE,
    PMCC TEXT COLLATE NOCASE,
    TaxNumber TEXT COLLATE NOCASE,
    BankAccount TEXT COLLATE NOCASE,
    SpecializationID TEXT COLLATE NOCASE,
    SpecializationID2 TEXT COLLATE NOCASE,
    SpecializationID3 TEXT COLLATE NOCASE,
    DrClinic TEXT COLLATE NOCASE,
    CategoryID TEXT COLLATE NOCASE,
    ClinicInfo TEXT COLLATE NOCASE,
    DoctorInfo TEXT COLLATE NOCASE,
    CardCode TEXT COLLATE NOCASE,
    WithholdingTax REAL,
    Birthday TEXT,
    EmailAdd TEXT COLLATE NOCASE,
    PhilHealthNum TEXT COLLATE NOCASE,
    PMANum TEXT COLLATE NOCASE,
    CellNum TEXT COLLATE NOCASE,
    schedday1 TEXT,
    schedday2 TEXT,
    schedday3 TEXT,
    schedday4 TEXT,
    schedday5 TEXT,
    schedday6 TEXT,
    schedday7 TEXT,
    Visiting TEXT COLLATE NOCASE,
    isForOpdCheckup TEXT COLLATE NOCASE,
    HouseCase TEXT COLLATE NOCASE,
    GrossRental MONEY,
    LightBill MONEY,
    TelBill MONEY,
    WaterBill MONEY,
    Cable MONEY,
    RoomId TEXT COLLATE NOCASE,
    RentalWTax REAL,
    ElectricRate REAL,
    RentalVAT REAL
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoDoctor_Name ON tbCoDoctor(LastName, FirstName);

-- Zip codes with their town and province.
CREATE TABLE IF NOT EXISTS Build_File.tbCoAddress (
    ZipCode   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
              CONSTRAINT "ZipCode must not be empty" CHECK (trim(ZipCode) <> ''),
    Town      TEXT COLLATE NOCASE,
    Province  TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoAddress_Town ON tbCoAddress(Town);

CREATE TABLE IF NOT EXISTS Build_File.tbCoReligion (
    ReligionID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                CONSTRAINT "ReligionID must not be empty" CHECK (trim(ReligionID) <> ''),
    Religion    TEXT COLLATE NOCASE
);

CREATE TABLE IF NOT EXISTS Build_File.tbCoNationality (
    NationalityID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                   CONSTRAINT "NationalityID must not be empty" CHECK (trim(NationalityID) <> ''),
    Nationality    TEXT COLLATE NOCASE
);

-- Room classes "A" to "H": the class is also the rate class that prices examinations and other
-- revenue items for the patients in those rooms.
CREATE TABLE IF NOT EXISTS Build_File.tbCoRoomClass (
    RoomClassID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "RoomClassID must not be empty" CHECK (trim(RoomClassID) <> ''),
    RoomClass    TEXT COLLATE NOCASE,
    RoomRate     MONEY DEFAULT 0 CONSTRAINT "RoomRate must be a number" CHECK (typeof(RoomRate) IN ('integer', 'real', 'null'))
);

-- Rooms, "OPD" included (where out-patient charges are posted from).
CREATE TABLE IF NOT EXISTS Build_File.tbCoRoom (
    RoomID       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "RoomID must not be empty" CHECK (trim(RoomID) <> ''),
    RoomClassID  TEXT COLLATE NOCASE,
    Station      TEXT COLLATE NOCASE,
    Beds         INTEGER DEFAULT 1
);

-- Revenue codes (departments). ItemName is the revenue's name. WithItems is "Y" when the code
-- takes item lines, "N" when it does not, and Null when nobody said. isORVA marks the codes this
-- client posts, isBilling those the billing department posts; isInventory the codes whose items
-- come out of stock.
CREATE TABLE IF NOT EXISTS Build_File.tbCoRevenueCode (
    RevenueID     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "RevenueID must not be empty" CHECK (trim(RevenueID) <> ''),
    ItemName      TEXT COLLATE NOCASE,
    WithItems     TEXT COLLATE NOCASE,
    LocationID    TEXT COLLATE NOCASE,
    DrCr          TEXT COLLATE NOCASE,          -- "D" debit, "C" credit, "P" doctor's fee
    LGRP          TEXT COLLATE NOCASE,          -- ledger group
    ARCode        TEXT COLLATE NOCASE,
    ARAdjustCode  TEXT COLLATE NOCASE,
    isInventory   BIT DEFAULT 0,
    isORVA        BIT DEFAULT 0,
    isBilling     BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoRevenueCode_Name ON tbCoRevenueCode(ItemName);

-- Examinations of the diagnostic sections, with one price per rate class. SectionID is the
-- section's revenue code: "AU" audiometry, "CT" CT scan, "HS" heart station, "LB" laboratory,
-- "NU" nuclear medicine, "PT" physical therapy, "PA" respiratory therapy, "US" ultrasound,
-- "XR" X-ray.
CREATE TABLE IF NOT EXISTS Build_File.tbCoExamination (
    SectionID    TEXT COLLATE NOCASE NOT NULL,
    ExamID       TEXT COLLATE NOCASE NOT NULL
                 CONSTRAINT "ExamID must not be empty" CHECK (trim(ExamID) <> ''),
    Description  TEXT COLLATE NOCASE,
    RateA        MONEY DEFAULT 0,
    RateB        MONEY DEFAULT 0,
    RateC        MONEY DEFAULT 0,
    RateD        MONEY DEFAULT 0,
    RateE        MONEY DEFAULT 0,
    RateF        MONEY DEFAULT 0,
    RateG        MONEY DEFAULT 0,
    RateH        MONEY DEFAULT 0,
    PRIMARY KEY (SectionID, ExamID)
);

-- Other priced items of a revenue code (supplies, procedures, fees), with the same eight prices.
CREATE TABLE IF NOT EXISTS Build_File.tbCoOtherRevenue (
    RevenueID  TEXT COLLATE NOCASE NOT NULL,
    ItemID     TEXT COLLATE NOCASE NOT NULL
               CONSTRAINT "ItemID must not be empty" CHECK (trim(ItemID) <> ''),
    ItemName   TEXT COLLATE NOCASE,
    RateA      MONEY DEFAULT 0,
    RateB      MONEY DEFAULT 0,
    RateC      MONEY DEFAULT 0,
    RateD      MONEY DEFAULT 0,
    RateE      MONEY DEFAULT 0,
    RateF      MONEY DEFAULT 0,
    RateG      MONEY DEFAULT 0,
    RateH      MONEY DEFAULT 0,
    PRIMARY KEY (RevenueID, ItemID)
);

-- Section heads: the signatories of reports and certifications. Active is "Y" or "N".
CREATE TABLE IF NOT EXISTS Build_File.tbCoSectionHead (
    Code    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
            CONSTRAINT "Code must not be empty" CHECK (trim(Code) <> ''),
    Name    TEXT COLLATE NOCASE,
    Title   TEXT COLLATE NOCASE,
    Active  TEXT COLLATE NOCASE DEFAULT 'Y'
);

-- Stock items of the inventory revenue codes (isInventory), by the code's location: what the
-- billing component's inventory search lists, with the unit price an item line is charged.
CREATE TABLE IF NOT EXISTS Build_File.tbCoInventoryItem (
    LocationID  TEXT COLLATE NOCASE NOT NULL,
    ItemID      TEXT COLLATE NOCASE NOT NULL
                CONSTRAINT "ItemID must not be empty" CHECK (trim(ItemID) <> ''),
    ItemName    TEXT COLLATE NOCASE,
    UnitPrice   MONEY DEFAULT 0,
    PRIMARY KEY (LocationID, ItemID)
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoInventoryItem_Name ON tbCoInventoryItem(LocationID, ItemName);
