-- The doctors' clinic accounts: the rental codes, the November 2026 assessments of four clinics
-- (rental balance with its withholding tax line, light bill, miscellaneous), one line already
-- paid and one revoked, and the official receipts the clinics paid with.
INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode,
    ARAdjustCode, isInventory, isORVA, isBilling) VALUES
    ('13', 'LIGHT BILL', 'N', 'BILL', 'D', 'H', '1301', '1401', 0, 1, 1),
    ('28', 'CLINIC RENTAL', 'N', 'BILL', 'D', 'H', '1302', '1402', 0, 1, 1),
    ('WT', 'RENTAL WITHHOLDING TAX', 'N', 'BILL', 'C', 'H', '1303', '1403', 0, 1, 1),
    ('BB', 'BALANCE BROUGHT FORWARD', 'N', 'BILL', 'D', 'H', '1304', '1404', 0, 1, 1);

INSERT INTO Billing.tbCashassessment (HospNum, IDNum, Name, RefNum, RevenueID, TransDate, UserID, Amount, Quantity,
    ORNumber, RecordStatus, isPartial) VALUES
    ('0101R', '0101B', 'ABELLANA, RODRIGO SISON', '1011126R', '28', '2026-11-01', 'ADMIN', 15000.00, 0, NULL, NULL, 0),
    ('0101R', '0101B', 'ABELLANA, RODRIGO SISON', '1011126R', 'WT', '2026-11-01', 'ADMIN', -750.00, 0, NULL, NULL, 0),
    ('0101R', '0101B', 'ABELLANA, RODRIGO SISON', '1011126R', '13', '2026-11-01', 'ADMIN', 2340.50, 215, NULL, NULL, 0),
    ('0102R', '0102B', 'BAUTISTA-LIM, CORAZON DIZON', '1021126R', '28', '2026-11-01', 'ADMIN', 12000.00, 0, NULL, NULL, 0),
    ('0102R', '0102B', 'BAUTISTA-LIM, CORAZON DIZON', '1021126R', 'WT', '2026-11-01', 'ADMIN', -600.00, 0, NULL, NULL, 0),
    ('0102R', '0102B', 'BAUTISTA-LIM, CORAZON DIZON', '1021126R', '13', '2026-11-01', 'ADMIN', 1875.25, 172, 'OR-R0001', '1', 1),
    ('0103R', '0103B', 'CALIMLIM, ERNESTO VALDEZ', '1031126R', '28', '2026-11-01', 'ADMIN', 15000.00, 0, NULL, NULL, 0),
    ('0103R', '0103B', 'CALIMLIM, ERNESTO VALDEZ', '1031126R', 'WT', '2026-11-01', 'ADMIN', -750.00, 0, NULL, NULL, 0),
    ('0103R', '0103B', 'CALIMLIM, ERNESTO VALDEZ', '1031126R', 'BB', '2026-11-01', 'ADMIN', 500.00, 0, 'REVOKED', 'R', 0),
    ('0104R', '0104B', NULL, '1041126R', '13', '2026-11-01', 'ADMIN', 990.00, 91, NULL, '1', 0);
UPDATE Billing.tbCashassessment SET Name = (SELECT LastName || ', ' || FirstName || ' ' || MiddleName
                                              FROM Build_File.tbCoDoctor WHERE DoctorID = '104')
 WHERE RefNum = '1041126R';

INSERT INTO Billing.tbCashORMaster (RefNum, AccountNum, CollectorID, TransDate, Amount) VALUES
    ('OR-R0001', '0102R', NULL, '2026-11-20', 1875.25),
    ('OR-R0002', '0101R', NULL, '2026-11-25', 14250.00);
