-- Official receipts of the demo hospital's cashier.
INSERT INTO Billing.tbCashORMaster (RefNum, AccountNum, CollectorID, TransDate, Amount) VALUES
    ('OR100201', '1003', 'C01', '2024-03-05 10:20:00', 15000.00),
    ('OR100202', '00008015', 'C02', '2024-03-06 14:05:00', 2500.00),
    ('OR100203', '1002', 'C03', '2025-05-12 09:40:00', 8000.00);

-- The revenue codes of special procedures and of the materials and medicines doctors bring.
INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode,
    ARAdjustCode, isInventory, isORVA, isBilling) VALUES
    ('CA', 'LITHOTRIPTER', 'N', 'OR', 'D', 'H', '1123', '1223', 0, 1, 1),
    ('DX', 'DOCTOR''S MEDICINES', 'N', 'OR', 'D', 'H', '1124', '1224', 0, 1, 1),
    ('MT', 'DOCTOR''S MATERIALS', 'N', 'OR', 'D', 'H', '1125', '1225', 0, 1, 1),
    ('SP', 'SPECIAL PROCEDURES', 'N', 'OR', 'D', 'H', '1126', '1226', 0, 1, 1);
