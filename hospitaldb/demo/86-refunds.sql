-- The refund-voucher series starts where the hospital's paper vouchers ended.
INSERT INTO Billing.tbBillRefundVoucherNumber (LastRVNum)
SELECT 41 WHERE NOT EXISTS (SELECT 1 FROM Billing.tbBillRefundVoucherNumber);

-- A professional-fee refund already issued, with its tax withheld.
INSERT OR IGNORE INTO Billing.tbBillRefundVoucher (VoucherNum, IDNum, HospNum, AccountNum, RefundAmount, RefundType,
    DoctorCode, WithholdingTax, Recipient, Relationship, UserID, TransDate) VALUES
    ('R00000041', '100037', '00008041', '00008041', 4500, 'D', '101', 500, 'LIGAYA SANTOS', 'MOTHER', '1001',
     datetime('now', 'localtime', 'start of day', '-40 days', '+10 hours'));
