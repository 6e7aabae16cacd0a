-- The companies of a business class, for a transmittal to the class.
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoCompany_Class ON tbCoCompany(Class);
