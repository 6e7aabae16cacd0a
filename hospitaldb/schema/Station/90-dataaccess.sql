-- The nurses' discharge notices of admissions, one row an admission, revoked by deleting it.
CREATE TABLE IF NOT EXISTS Station.tbNurseDischargeNotice (
    IDNum        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    NoticeDate   DATETIME,
    BillingClerk TEXT COLLATE NOCASE,
    CloseBill    BIT
);
