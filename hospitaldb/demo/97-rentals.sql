-- The clinic rentals of the dozen doctors of the medical arts building (101 to 112): their
-- November 2026 readings, their December 2026 readings for the seven clinics already read, the
-- miscellaneous and goodwill charges, a balance carried in (one of them a credit), and two
-- October assessments partly paid, whose remainders wait to be re-assessed.
INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode,
    isInventory, isORVA, isBilling)
SELECT v.RevenueID, v.ItemName, 'N', 'BILL', 'D', 'H', v.ARCode, v.ARAdjustCode, 0, 1, 1
  FROM (SELECT 'MC' AS RevenueID, 'MISCELLANEOUS CHARGES' AS ItemName, '1305' AS ARCode, '1405' AS ARAdjustCode
        UNION ALL SELECT 'MH', 'GOODWILL', '1306', '1406') v
 WHERE NOT EXISTS (SELECT 1 FROM Build_File.tbCoRevenueCode R WHERE R.RevenueID = v.RevenueID);

INSERT INTO Billing.tbOrvaRentalReading (DoctorID, RentalMonth, PerWatt, Watts, LightBill, Miscellaneous, Balance,
    MonthlyDues, CCTV, GoodWill) VALUES
    ('101', '2026-11-01', 11.25, 215, 2418.75, 0, 0, 1500, 200, 0),
    ('102', '2026-11-01', 11.25, 172, 1935.00, 350, 0, 1500, 200, 500),
    ('103', '2026-11-01', 11.25, 198, 2227.50, 0, 500, 1500, 200, 0),
    ('104', '2026-11-01', 11.25, 91, 1023.75, 0, 0, 1500, 200, 0),
    ('105', '2026-11-01', 11.25, 240, 2700.00, 125.50, 0, 1500, 200, 0),
    ('106', '2026-11-01', 11.25, 310, 3487.50, 0, 1200, 1500, 200, 500),
    ('107', '2026-11-01', 11.25, 0, 0, 0, 0, 1500, 200, 0),
    ('108', '2026-11-01', 11.25, 155, 1743.75, 0, 0, 1500, 200, 0),
    ('109', '2026-11-01', 11.25, 128, 1440.00, 80, 0, 1500, 200, 0),
    ('110', '2026-11-01', 11.25, 205, 2306.25, 0, -250, 1500, 200, 0),
    ('111', '2026-11-01', 11.25, 187, 2103.75, 0, 0, 1500, 200, 750),
    ('112', '2026-11-01', 11.25, 164, 1845.00, 0, 0, 1500, 200, 0),
    ('101', '2026-12-01', 11.50, 222, 2553.00, 0, 0, 1500, 200, 0),
    ('102', '2026-12-01', 11.50, 168, 1932.00, 350, 0, 1500, 200, 500),
    ('103', '2026-12-01', 11.50, 0, 0, 0, 0, 1500, 200, 0),
    ('105', '2026-12-01', 11.50, 251, 2886.50, 0, 0, 1500, 200, 0),
    ('106', '2026-12-01', 11.50, 296, 3404.00, 0, 0, 1500, 200, 500),
    ('108', '2026-12-01', 11.50, 149, 1713.50, 60, 0, 1500, 200, 0),
    ('110', '2026-12-01', 11.50, 211, 2426.50, 0, -250, 1500, 200, 0);

-- October: doctor 105 paid the light bill, doctor 106 the rental; the rest is open.
INSERT INTO Billing.tbCashassessment (HospNum, IDNum, Name, RefNum, RevenueID, TransDate, UserID, Amount, Quantity,
    ORNumber, RecordStatus, isPartial) VALUES
    ('0105R', '0105B', 'ESCALANTE, VIRGILIO RAMOS', '1051026R', '28', '2026-10-01', 'ADMIN', 9000.00, 0, NULL, NULL, 0),
    ('0105R', '0105B', 'ESCALANTE, VIRGILIO RAMOS', '1051026R', 'WT', '2026-10-01', 'ADMIN', -450.00, 0, NULL, NULL, 0),
    ('0105R', '0105B', 'ESCALANTE, VIRGILIO RAMOS', '1051026R', '13', '2026-10-01', 'ADMIN', 2610.00, 232, 'OR-R0003', '1', 1),
    ('0105R', '0105B', 'ESCALANTE, VIRGILIO RAMOS', '1051026R', 'MC', '2026-10-01', 'ADMIN', 125.50, 0, NULL, NULL, 0),
    ('0106R', '0106B', 'FLORENDO, ISIDRA MACASAET', '1061026R', '28', '2026-10-01', 'ADMIN', 9250.00, 0, 'OR-R0004', '1', 1),
    ('0106R', '0106B', 'FLORENDO, ISIDRA MACASAET', '1061026R', 'WT', '2026-10-01', 'ADMIN', -462.50, 0, 'OR-R0004', '1', 1),
    ('0106R', '0106B', 'FLORENDO, ISIDRA MACASAET', '1061026R', '13', '2026-10-01', 'ADMIN', 3307.50, 294, NULL, NULL, 0);

INSERT INTO Billing.tbCashORMaster (RefNum, AccountNum, CollectorID, TransDate, Amount) VALUES
    ('OR-R0003', '0105R', NULL, '2026-10-20', 2610.00),
    ('OR-R0004', '0106R', NULL, '2026-10-22', 8787.50);
