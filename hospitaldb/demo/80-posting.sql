-- Official receipts of the demo hospital's cashier.
INSERT INTO Billing.tbCashORMaster (RefNum, AccountNum, CollectorID, TransDate, Amount) VALUES
    ('OR100201', '1003', 'C01', '2024-03-05 10:20:00', 15000.00),
    ('OR100202', '00008015', 'C02', '2024-03-06 14:05:00', 2500.00),
    ('OR100203', '1002', 'C03', '2025-05-12 09:40:00', 8000.00);
