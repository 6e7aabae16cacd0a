-- The refund-voucher series: its one row holds the last number issued (Null counts as 0).
CREATE TABLE IF NOT EXISTS Billing.tbBillRefundVoucherNumber (
    LastRVNum  INTEGER
);

-- The refund vouchers issued: the excess paid back on an admission, with the doctor and the tax
-- withheld for a professional fee. RefundAmount is net of WithholdingTax.
CREATE TABLE IF NOT EXISTS Billing.tbBillRefundVoucher (
    VoucherNum      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                    CONSTRAINT "VoucherNum must not be empty" CHECK (trim(VoucherNum) <> ''),
    IDNum           TEXT COLLATE NOCASE NOT NULL
                    CONSTRAINT "IDNum must not be empty" CHECK (trim(IDNum) <> ''),
    HospNum         TEXT COLLATE NOCASE,
    AccountNum      TEXT COLLATE NOCASE,
    RefundAmount    MONEY NOT NULL DEFAULT 0,
    RefundType      TEXT NOT NULL,
    DoctorCode      TEXT COLLATE NOCASE,
    WithholdingTax  MONEY NOT NULL DEFAULT 0,
    Recipient       TEXT,
    Relationship    TEXT,
    UserID          TEXT,
    TransDate       DATETIME
);
-- The vouchers of an admission (the refund summaries).
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillRefundVoucher_IDNum ON tbBillRefundVoucher(IDNum);
