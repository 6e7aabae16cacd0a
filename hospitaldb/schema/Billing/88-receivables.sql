-- What the receivable reports keep and read beside the receivable rows: the remarks of a summary
-- of accounts' report date, the balances of a user's payment cut-off, and the indexes the agings
-- and the companies' statements read the receivables by.

-- One remark per report date of the summary of accounts, stored and read under the date alone.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaSummaryOfAccounts_Remarks (
    ReportDate DATE NOT NULL PRIMARY KEY,
    Remarks    TEXT COLLATE NOCASE
);

-- The balances of the summary of accounts with a payment cut-off, one set per user: each
-- receivable's charges up to the report date and its payments up to the end of that day.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaSummaryOfAccountsBalance (
    UserID     TEXT COLLATE NOCASE NOT NULL,
    IDNum      TEXT COLLATE NOCASE NOT NULL,
    AccountNum TEXT COLLATE NOCASE,
    Charges    MONEY DEFAULT 0,
    Payments   MONEY DEFAULT 0,
    PRIMARY KEY (UserID, IDNum)
);

-- The agings read the receivables of a period by their discharge, the statements of a company by
-- its account and then the period; a company's receivables, with the patient of each, lie together
-- in the account's index.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMaster_DischargeDate ON tbOrvaMaster(DischargeDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMaster_AccountNum ON tbOrvaMaster(AccountNum, DischargeDate, IDNum, HospNum);

-- The refunds report reads the vouchers of an account, or of every account, by their date.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRefundVoucher_AccountNum ON tbBillRefundVoucher(AccountNum, TransDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRefundVoucher_TransDate ON tbBillRefundVoucher(TransDate);

-- The transmittal summaries read the receivables registered in a period.
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaMaster_TransDate ON tbOrvaMaster(TransDate);
