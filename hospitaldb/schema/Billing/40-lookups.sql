-- Tables of the billing database that the look-ups read: the departments of the companies'
-- employees, and the stored payer split of an admission.

-- Departments that an employee's account can belong to (salary deduction).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaDepartment (
    DepartmentID  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "DepartmentID must not be empty" CHECK (trim(DepartmentID) <> ''),
    Description   TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaDepartment_Description ON tbOrvaDepartment(Description);

-- The payer split of an admission (IDNum) that is billed to several accounts: the primary account
-- and up to five further accounts, each with its total, hospital-bill and professional-fee share.
-- An empty account slot is empty text or Null. Written whole by Billing..sp_ORVA_MultipleCompany.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaMultipleCompanyMaster (
    IDNum                 TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                          CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    PrimaryAccount        TEXT COLLATE NOCASE,
    Account1              TEXT COLLATE NOCASE,
    Account2              TEXT COLLATE NOCASE,
    Account3              TEXT COLLATE NOCASE,
    Account4              TEXT COLLATE NOCASE,
    Account5              TEXT COLLATE NOCASE,
    PrimaryAccountAmount  MONEY DEFAULT 0,
    Account1Amount        MONEY DEFAULT 0,
    Account2Amount        MONEY DEFAULT 0,
    Account3Amount        MONEY DEFAULT 0,
    Account4Amount        MONEY DEFAULT 0,
    Account5Amount        MONEY DEFAULT 0,
    UserID                TEXT COLLATE NOCASE,
    HospBillPrimary       MONEY DEFAULT 0,
    HospBill1             MONEY DEFAULT 0,
    HospBill2             MONEY DEFAULT 0,
    HospBill3             MONEY DEFAULT 0,
    HospBill4             MONEY DEFAULT 0,
    HospBill5             MONEY DEFAULT 0,
    ProfFeePrimary        MONEY DEFAULT 0,
    ProfFee1              MONEY DEFAULT 0,
    ProfFee2              MONEY DEFAULT 0,
    ProfFee3              MONEY DEFAULT 0,
    ProfFee4              MONEY DEFAULT 0,
    ProfFee5              MONEY DEFAULT 0,
    LastUpdate            DATETIME
);
-- An account's allocation lists the admissions whose split names it in any slot.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMultipleCompanyMaster_Primary ON tbOrvaMultipleCompanyMaster(PrimaryAccount) WHERE PrimaryAccount IS NOT NULL;
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMultipleCompanyMaster_1 ON tbOrvaMultipleCompanyMaster(Account1) WHERE Account1 IS NOT NULL;
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMultipleCompanyMaster_2 ON tbOrvaMultipleCompanyMaster(Account2) WHERE Account2 IS NOT NULL;
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMultipleCompanyMaster_3 ON tbOrvaMultipleCompanyMaster(Account3) WHERE Account3 IS NOT NULL;
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMultipleCompanyMaster_4 ON tbOrvaMultipleCompanyMaster(Account4) WHERE Account4 IS NOT NULL;
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMultipleCompanyMaster_5 ON tbOrvaMultipleCompanyMaster(Account5) WHERE Account5 IS NOT NULL;
