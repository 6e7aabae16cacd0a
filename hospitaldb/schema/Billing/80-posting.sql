-- Official receipts of the cashier, as the credit-and-collection office reads and corrects them.

-- One official receipt (OR): the account it was issued for (a company code, or a hospital number
-- for a personal account), the collector who brought the payment in and the OR date.
CREATE TABLE IF NOT EXISTS Billing.tbCashORMaster (
    RefNum       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                 CONSTRAINT "RefNum must not be empty" CHECK (trim(RefNum) <> ''),
    AccountNum   TEXT COLLATE NOCASE,
    CollectorID  TEXT COLLATE NOCASE,           -- Billing..tbCashCollector
    TransDate    DATETIME,
    Amount       MONEY DEFAULT 0 CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null'))
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbCashORMaster_AccountNum ON tbCashORMaster(AccountNum);

-- The description of a special-procedure or material charge line: what the procedure or
-- material was. One text per line of a charge slip (admission, reference, revenue code, request).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaSpecialProcedure (
    IDNum          TEXT COLLATE NOCASE NOT NULL
                   CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    RefNum         TEXT COLLATE NOCASE NOT NULL,
    RevenueID      TEXT COLLATE NOCASE NOT NULL,
    RequestNo      TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Specification  TEXT COLLATE NOCASE,
    Amount         MONEY CONSTRAINT "Amount must be a number" CHECK (typeof(Amount) IN ('integer', 'real', 'null')),
    PRIMARY KEY (IDNum, RefNum, RevenueID, RequestNo)
);
