-- Code tables of the build file that the look-up windows read: doctor categories and the doctors'
-- professional-fee bill items. The build-file applications maintain them; this client reads them.

-- Doctor categories (consultants, residents, visiting doctors, ...).
CREATE TABLE IF NOT EXISTS Build_File.tbCoDocCategory (
    CategoryID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                CONSTRAINT "CategoryID must not be empty" CHECK (trim(CategoryID) <> ''),
    Category    TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoDocCategory_Category ON tbCoDocCategory(Category);

-- A doctor's professional-fee bill items: what a charge line of revenue "MD" bills for that
-- doctor, at its usual amount. DoctorBillID is a whole number; DoctorID is the doctor's code of
-- Build_File..tbCoDoctor.
CREATE TABLE IF NOT EXISTS Build_File.tbCoDoctorBill (
    DoctorBillID  INTEGER NOT NULL PRIMARY KEY,
    DoctorID      TEXT COLLATE NOCASE NOT NULL,
    Description   TEXT COLLATE NOCASE,
    Amount        MONEY DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null'))
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoDoctorBill_Doctor ON tbCoDoctorBill(DoctorID, Description);

-- The professional fees of an examination, one per fee class A to E, kept by
-- Build_file..sp_Update_ProfFee. SectionID and ExamID are those of Build_File..tbCoExamination.
CREATE TABLE IF NOT EXISTS Build_File.tbCoExamProfFee (
    SectionID  TEXT COLLATE NOCASE NOT NULL,
    ExamID     TEXT COLLATE NOCASE NOT NULL,
    ProfFeeA   MONEY DEFAULT 0 CONSTRAINT "ProfFeeA must be a number" CHECK (typeof(ProfFeeA) IN ('integer', 'real', 'null')),
    ProfFeeB   MONEY DEFAULT 0 CONSTRAINT "ProfFeeB must be a number" CHECK (typeof(ProfFeeB) IN ('integer', 'real', 'null')),
    ProfFeeC   MONEY DEFAULT 0 CONSTRAINT "ProfFeeC must be a number" CHECK (typeof(ProfFeeC) IN ('integer', 'real', 'null')),
    ProfFeeD   MONEY DEFAULT 0 CONSTRAINT "ProfFeeD must be a number" CHECK (typeof(ProfFeeD) IN ('integer', 'real', 'null')),
    ProfFeeE   MONEY DEFAULT 0 CONSTRAINT "ProfFeeE must be a number" CHECK (typeof(ProfFeeE) IN ('integer', 'real', 'null')),
    PRIMARY KEY (SectionID, ExamID)
);
