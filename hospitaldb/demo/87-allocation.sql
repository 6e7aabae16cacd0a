-- Company remittances for the payment allocation: SAGIP HEALTH SYSTEMS INC. (1003) paid three
-- times, one of them already partly allocated; the employees' benefit (0101) once, a small one.
INSERT INTO Billing.tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, CheckNum, TransDate, Amount, CollectorID) VALUES
    ('OR700101', '1003', 'C004', 'CHK-558101', '2024-03-20 10:00:00', 50000.00, 'C01'),
    ('OR700102', '1003', 'C004', 'CHK-558102', '2024-04-02 11:30:00', 12000.00, 'C02'),
    ('OR700103', '1003', 'C004', 'CHK-558240', '2024-05-15 09:15:00', 150000.00, 'C01'),
    ('OR700104', '0101', 'C001', 'CHK-770015', '2024-06-01 14:45:00', 2500.50, 'C03');
INSERT INTO Billing.tbCashORMaster (RefNum, AccountNum, CollectorID, TransDate, Amount) VALUES
    ('OR700101', '1003', 'C01', '2024-03-20 10:00:00', 50000.00),
    ('OR700102', '1003', 'C02', '2024-04-02 11:30:00', 12000.00),
    ('OR700103', '1003', 'C01', '2024-05-15 09:15:00', 150000.00),
    ('OR700104', '0101', 'C03', '2024-06-01 14:45:00', 2500.50);

-- Admission 100008 is billed to SAGIP as well, with two doctors' fees (the second posted late).
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, PostingDate, TransDate) VALUES
    ('100008', '00008010', 'C1490AR', 'MD', '105', 1, 3000.00, '3001', 'OPD', 'P', '00008010', '2024-07-02', '2024-07-02 09:00:00');
INSERT INTO Billing.tbOrvaMultipleCompanyMaster (IDNum, PrimaryAccount, PrimaryAccountAmount, UserID, HospBillPrimary,
    ProfFeePrimary, LastUpdate) VALUES
    ('100008', '1003', 16100.00, '1002', 4600.00, 11500.00, '2024-05-26 14:00:00');

-- 4,000.00 of the second remittance already went to admission 100003's hospital bill.
INSERT INTO Billing.tbORVAARTransdate (RefNum, TransDate) VALUES ('OR700102', '2024-04-03 00:00:00');
INSERT INTO Billing.tbOrvaAllocatedCharges (PatientType, IDNum, HospNum, LineCode, Amount, UserID, LineFlag, ItemCode,
    BillKind, Remarks, GroupCode, PayeeID, ORNum, Balance, AccountNum, DisbursementType, WithholdingTax, TaxPercent,
    VatDivisor, PostingDate, TransDate) VALUES
    ('I', '100003', '00008015', 'CP', 4000.00, '1002', 'C', 'HM801', 'H', '', 'AR', 'C004', 'OR700102', 30000, '1003', '', 0, 0, 0, NULL, '2024-04-03 09:00:00'),
    ('I', '', '00008015', 'AI', 4000.00, '1002', 'C', 'HA801', 'H', '', 'AR', 'C004', 'OR700102', 30000, '1003', '', 0, 0, 0, NULL, '2024-04-03 09:00:00');
-- The allocation's company payment on the ledger, as the allocation posts it.
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, TransDate) VALUES
    ('100003', '00008015', 'OR700102', 'CP', '', 1, 4000.00, '1002', '', 'C', '1003', '2024-04-03 09:00:00');
