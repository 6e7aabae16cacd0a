-- The account's discharged admissions of a period, as the transmittal's patient search lists them.
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbPatient_AccountDischarge ON tbPatient(AccountNum, DcrDate);
CREATE INDEX IF NOT EXISTS Patient_Data.ix_tbOutPatient_AccountDischarge ON tbOutPatient(AccountNum, DcrDate);
