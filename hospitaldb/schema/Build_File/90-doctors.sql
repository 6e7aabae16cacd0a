-- The doctors' specialisations, which a doctor's record names by code (up to three).
CREATE TABLE IF NOT EXISTS Build_File.tbCoSpecialization (
    SpecializationID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                      CONSTRAINT "SpecializationID must not be empty" CHECK (trim(SpecializationID) <> ''),
    Specialization    TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoSpecialization_Name ON tbCoSpecialization(Specialization);
