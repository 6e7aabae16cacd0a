-- A patient's deposit on an admission or consultation, as the cashier received it. What is left
-- of it is the deposit less the "AF" lines (revenue "AF", flag "D") that applied it to the
-- doctors' fees.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaPatientDeposit (
    DepositNum  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                CONSTRAINT "DepositNum must not be empty" CHECK (trim(DepositNum) <> ''),
    IDNum       TEXT COLLATE NOCASE NOT NULL
                CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    HospNum     TEXT COLLATE NOCASE,
    Amount      MONEY DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real')),
    TransDate   DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaPatientDeposit_IDNum ON tbOrvaPatientDeposit(IDNum);
