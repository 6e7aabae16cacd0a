-- The bill partition of the demo hospital: AMADO SALVADOR's confinement 100093, charged to the
-- HMO SAGIP (1003) with PALAYAN FOODS (2001), his employer, as the second payer in view; room,
-- drugs, laboratory, X-ray and operating-room charges, the health insurer's share of two groups,
-- and the fees of two doctors (Dr. Abellana, Dr. Calimlim). The insurer's groups of the revenue
-- codes; a patient's loyalty card (his) and two doctors' cards under the doctors' codes.
INSERT OR IGNORE INTO Billing.tbOrvaMedicareGroup (RevenueID, MedicareType) VALUES
    ('RB', '1'), ('PH', '2'), ('LB', '3'), ('XR', '3'), ('OR', '4');

INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Province, ZipCode, Sex,
    BirthDate, BirthPlace, Age, CivilStatus, Occupation, Nationality, Religion, AccountNum, PatientStatus, LastUpdate) VALUES
    ('00008093', 'SALVADOR', 'AMADO', 'RIVERA', '8 ILANG-ILANG ST.', 'SAN ROQUE', 'DEMO CITY', 'DEMO PROVINCE', '9902', 'M',
     '1979-04-02', 'DEMO CITY', 47, '2', 'WAREHOUSE SUPERVISOR', 'FIL', 'RC', '00008093', '', '2025-11-30 17:00:00');

INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID, AttendingDr1,
    AdmittingClerk, BillingClerk, DischargeClerk, GuarantorID, CreditLine, Remarks, isPHIC, BadDebt, isMultiple, isAdjust) VALUES
    ('100093', '00008093', datetime('now', 'localtime', 'start of day', '-20 days', '+8 hours'),
     datetime('now', 'localtime', 'start of day', '-15 days', '+15 hours'),
     datetime('now', 'localtime', 'start of day', '-15 days', '+11 hours'),
     47, '1003', 'W103', '103', '1002', '3001', '1004', NULL, 50000, 'SAGIP LETTER OF AUTHORITY ON FILE', 1, 0, 0, 0);
INSERT OR IGNORE INTO Patient_Data.tbPatient2 (IDNum, CreditLine) VALUES ('100093', 50000);

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, PostingDate, TransDate)
SELECT p.IDNum, p.HospNum, l.RefNum, l.RevenueID, l.ItemID, l.Quantity, l.Amount, '3001', 'W103', l.DrCr, '1003',
       date(p.AdmDate, l.Day), datetime(p.AdmDate, l.Day, '+2 hours')
  FROM Patient_Data.tbPatient AS p
  JOIN (SELECT 'C1930AR' AS RefNum, 'RB' AS RevenueID, '' AS ItemID, 5 AS Quantity, 8000.00 AS Amount, 'D' AS DrCr,
               '+0 days' AS Day
        UNION ALL SELECT 'C1931AR', 'PH', 'PH-ABX-01', 10, 4900.00, 'D', '+1 days'
        UNION ALL SELECT 'C1932AR', 'LB', 'LB001', 1, 250.00, 'D', '+0 days'
        UNION ALL SELECT 'C1933AR', 'LB', 'LB004', 1, 900.00, 'D', '+1 days'
        UNION ALL SELECT 'C1934AR', 'XR', 'XR001', 1, 350.00, 'D', '+1 days'
        UNION ALL SELECT 'C1935AR', 'OR', '', 1, 15000.00, 'D', '+2 days'
        UNION ALL SELECT 'C1936AR', 'MD', '101', 1, 6000.00, 'P', '+3 days'
        UNION ALL SELECT 'C1937AR', 'MD', '103', 1, 25000.00, 'P', '+2 days') AS l
 WHERE p.IDNum = '100093';

INSERT INTO Billing.tbBillPHICGroupShare (IDNum, MedicareType, Amount) VALUES
    ('100093', '1', 2400.00),
    ('100093', '2', 1500.00);

INSERT OR IGNORE INTO Patient_Data.tbCardMaster (HospNum, IssueDate) VALUES ('00008093', '2025-06-01 09:00:00');
INSERT INTO Billing.CardTransaction (CardNumber, Points, TransDate) VALUES
    ('00008093', 1500.00, '2025-07-14 10:00:00'),
    ('00008093', 500.00, '2025-09-02 16:30:00');
INSERT OR IGNORE INTO Billing.tbDoctorsLoyaltyCard (CardNo, DoctorID, Points) VALUES
    ('103', '103', 2000.00),
    ('106', '106', 60000.00);
