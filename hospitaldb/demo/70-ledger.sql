-- A patient's ledger of the demo hospital with everything the card shows: LEONORA VILLANUEVA's
-- confinement 100037, discharged 45 days before the data folder was made (aging "30 Days"), with
-- charges, doctors' fees, the national health insurer's share and payments, split over four
-- payers, a receivable row marked "D.A." and open for late charges, two rooms and a diagnosis;
-- and her later confinement 100038, discharged 10 days before ("Current"), billed to her own
-- account. Every other in-patient admission gets its row of Patient_Data..tbPatient2.

-- The national health insurer's share of a bill is a credit of its own revenue code.
INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode,
    isInventory, isORVA, isBilling) VALUES
    ('MC', 'MEDICARE (PHIC) SHARE', 'N', 'BILL', 'C', 'H', '1123', '1223', 0, 1, 1);

INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Province, ZipCode, Sex,
    BirthDate, BirthPlace, Age, CivilStatus, SSSGSISNum, TelNum, Occupation, Nationality, Religion, AccountNum, Spouse,
    Father, Mother, PatientStatus, LastUpdate) VALUES
    ('00008041', 'VILLANUEVA', 'LEONORA', 'DIZON', '19 KAMIA ST.', 'MALIWANAG', 'DEMO CITY', 'DEMO PROVINCE', '9901', 'F',
     '1961-08-15', 'DEMO CITY', 64, '3', '36-1027400-6', '(099) 555-5041', 'RETIRED TEACHER', 'FIL', 'RC', '00008041', '',
     'LEANDRO VILLANUEVA', 'CONSOLACION DIZON VILLANUEVA', '', '2025-11-30 17:00:00');

INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID, AttendingDr1,
    AdmittingClerk, BillingClerk, DischargeClerk, GuarantorID, CreditLine, Remarks, isPHIC, BadDebt, isMultiple, isAdjust) VALUES
    ('100037', '00008041', datetime('now', 'localtime', 'start of day', '-52 days', '+9 hours', '+15 minutes'),
     datetime('now', 'localtime', 'start of day', '-45 days', '+14 hours', '+40 minutes'),
     datetime('now', 'localtime', 'start of day', '-45 days', '+11 hours', '+5 minutes'),
     64, '1003', 'SP201', '104', '1002', '3001', '1004', NULL, 25000, 'SAGIP LETTER OF AUTHORITY ON FILE', 0, 0, 1, 1),
    ('100038', '00008041', datetime('now', 'localtime', 'start of day', '-13 days', '+20 hours', '+30 minutes'),
     datetime('now', 'localtime', 'start of day', '-10 days', '+10 hours'),
     datetime('now', 'localtime', 'start of day', '-10 days', '+8 hours', '+45 minutes'),
     64, '00008041', 'W102', '101', '1003', '3001', '1002', NULL, 0, NULL, 1, 0, 0, 0);

INSERT INTO Patient_Data.tbPatient2 (IDNum, CreditLine, Remarks) VALUES
    ('100037', 25000, 'PROMISED TO SETTLE THE BALANCE AFTER THE PENSION RELEASE'),
    ('100038', 0, NULL);
INSERT OR IGNORE INTO Patient_Data.tbPatient2 (IDNum, CreditLine)
SELECT IDNum, CreditLine FROM Patient_Data.tbPatient;

INSERT INTO Patient_Data.tbPatientRoomHistory (IDNum, RoomID, StartDate, EndDate, UserID)
SELECT '100037', 'W101', AdmDate, datetime(AdmDate, '+2 days'), '1002' FROM Patient_Data.tbPatient WHERE IDNum = '100037'
UNION ALL
SELECT '100037', 'SP201', datetime(AdmDate, '+2 days'), DcrDate, '1004' FROM Patient_Data.tbPatient WHERE IDNum = '100037'
UNION ALL
SELECT '100038', 'W102', AdmDate, DcrDate, '1003' FROM Patient_Data.tbPatient WHERE IDNum = '100038';

INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, Diagnosis, DoctorID, DiagnosisDate)
SELECT '100037', 'COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK', '104', AdmDate FROM Patient_Data.tbPatient WHERE IDNum = '100037'
UNION ALL
SELECT '100037', 'HYPERTENSION, STAGE 2', '104', datetime(AdmDate, '+1 days') FROM Patient_Data.tbPatient WHERE IDNum = '100037'
UNION ALL
SELECT '100038', 'ACUTE GASTROENTERITIS', '101', AdmDate FROM Patient_Data.tbPatient WHERE IDNum = '100038';

-- The lines: charges ("D"), doctors' fees ("P"), the insurer's share ("MC") and payments ("C").
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, PostingDate, TransDate)
SELECT p.IDNum, p.HospNum, l.RefNum, l.RevenueID, l.ItemID, l.Quantity, l.Amount, l.UserID, l.RoomID, l.DrCr, l.AccountNum,
       date(p.AdmDate, l.Day), datetime(p.AdmDate, l.Day, '+3 hours')
  FROM Patient_Data.tbPatient AS p
  JOIN (SELECT '100037' AS IDNum, 'C1470AR' AS RefNum, 'RB' AS RevenueID, '' AS ItemID, 2 AS Quantity, 3200.00 AS Amount,
               '3001' AS UserID, 'W101' AS RoomID, 'D' AS DrCr, '1003' AS AccountNum, '+0 days' AS Day
        UNION ALL SELECT '100037', 'C1471AR', 'RB', '', 5, 12500.00, '3001', 'SP201', 'D', '1003', '+2 days'
        UNION ALL SELECT '100037', 'C1472AR', 'LB', 'LB001', 1, 250.00, '3001', 'W101', 'D', '1003', '+0 days'
        UNION ALL SELECT '100037', 'C1473AR', 'XR', 'XR001', 1, 350.00, '3001', 'W101', 'D', '1003', '+0 days'
        UNION ALL SELECT '100037', 'C1474AR', 'PH', 'PH-ABX-01', 14, 6860.00, '3001', 'SP201', 'D', '0101', '+3 days'
        UNION ALL SELECT '100037', 'C1475AR', 'MD', '104', 1, 12000.00, '3001', 'OPD', 'P', '1003', '+6 days'
        UNION ALL SELECT '100037', 'C1476AR', 'MC', '', 1, 9100.00, '3001', 'SP201', 'C', '1003', '+7 days'
        UNION ALL SELECT '100037', 'C1477AR', 'PY', '', 1, 5000.00, '3001', 'SP201', 'C', '00008041', '+7 days'
        UNION ALL SELECT '100037', 'C1478AR', 'DS', '', 1, 1160.00, '3001', 'SP201', 'C', '00008041', '+7 days'
        UNION ALL SELECT '100038', 'C1479AR', 'RB', '', 3, 4800.00, '3001', 'W102', 'D', '00008041', '+0 days'
        UNION ALL SELECT '100038', 'C1480AR', 'LB', 'LB001', 1, 250.00, '3001', 'W102', 'D', '00008041', '+0 days'
        UNION ALL SELECT '100038', 'C1481AR', 'MD', '101', 1, 3000.00, '3001', 'OPD', 'P', '00008041', '+2 days'
        UNION ALL SELECT '100038', 'C1482AR', 'PY', '', 1, 2000.00, '3001', 'W102', 'C', '00008041', '+3 days') AS l
    ON l.IDNum = p.IDNum;

-- 100037: total bill 23,160.00 + 12,000.00 - 9,100.00 - 6,160.00 = 19,900.00, split over SAGIP,
-- the employees' benefit, KALINGA and the patient herself (the primary account).
INSERT INTO Billing.tbOrvaMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, Account2, Account3,
    PrimaryAccountAmount, Account1Amount, Account2Amount, Account3Amount, UserID,
    HospBillPrimary, HospBill1, HospBill2, HospBill3, ProfFeePrimary, ProfFee1, ProfFee2, ProfFee3, LastUpdate) VALUES
    ('100037', '00008041', '1003', '0101', '1002',
     2040.00, 10000.00, 6860.00, 1000.00, '1002',
     2040.00, 4000.00, 0.00, 0.00, 0.00, 6000.00, 6860.00, 1000.00, '2025-11-30 17:00:00');

INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate, BillingDate, Age, CreditLine,
    AccountStatus, Remarks, lateCharges, UserID, TransDate, LastUpdateAR, LastUpdateUser)
SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, Age, CreditLine,
       CASE IDNum WHEN '100037' THEN 1 ELSE 0 END, NULL, CASE IDNum WHEN '100037' THEN 1 ELSE 0 END,
       BillingClerk, BillingDate, datetime(BillingDate, '+1 days'), '1002'
  FROM Patient_Data.tbPatient WHERE IDNum IN ('100037', '100038');

-- 100037 was opened for late charges the day after its billing.
INSERT INTO Billing.tbOrvaLateChargesLog (IDNum, UserID, Action, TransDate)
SELECT IDNum, '1001', 'OPEN', datetime(BillingDate, '+1 days') FROM Patient_Data.tbPatient WHERE IDNum = '100037';
