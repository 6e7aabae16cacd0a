-- The companies of a business class, for the reports of one class.
CREATE INDEX IF NOT EXISTS Build_File.ix_tbCoCompany_Class ON tbCoCompany(Class, AccountNum);
