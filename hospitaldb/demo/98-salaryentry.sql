-- The employee-patients of the demo hospital whose accounts are deducted from their salary: two
-- hospital employees billed to the employees' benefit account (class "S"), the confinement of
-- one (with a receivable row, charges and the deductions of two payroll dates posted before)
-- and the consultation of the other. Payroll dates are the 15th and the last day of a month.
-- Every name and number here is invented.
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Province, ZipCode, Sex,
    BirthDate, BirthPlace, Age, CivilStatus, SSSGSISNum, TelNum, Occupation, Nationality, Religion, AccountNum, Spouse,
    Father, Mother, PatientStatus, LastUpdate) VALUES
    ('00008381', 'MAGTANGGOL', 'ROSALINDA', 'PINEDA', '7 SAMPAGUITA ST.', 'MALIWANAG', 'DEMO CITY', 'DEMO PROVINCE', '9901', 'F',
     '1984-04-11', 'DEMO CITY', 41, '2', '34-2208811-3', '(099) 555-6381', 'STAFF NURSE', 'FIL', 'RC', '0101', 'ARNEL MAGTANGGOL',
     'CELSO PINEDA', 'LUZVIMINDA ROXAS PINEDA', '', '2025-11-30 17:00:00'),
    ('00008382', 'DALISAY', 'EDGARDO', 'QUIMPO', '15 ADELFA ST.', 'SAN ROQUE', 'DEMO CITY', 'DEMO PROVINCE', '9902', 'M',
     '1979-09-23', 'DEMO CITY', 46, '2', '34-1907723-8', '(099) 555-6382', 'MEDICAL TECHNOLOGIST', 'FIL', 'RC', '0101', 'NORMA DALISAY',
     'ISIDRO DALISAY', 'PACITA QUIMPO DALISAY', '', '2025-11-30 17:00:00');

INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID, AttendingDr1,
    AdmittingClerk, BillingClerk, DischargeClerk, GuarantorID, CreditLine, Remarks, isPHIC, BadDebt, isMultiple, isAdjust) VALUES
    ('100381', '00008381', datetime('now', 'localtime', 'start of day', '-40 days', '+8 hours'),
     datetime('now', 'localtime', 'start of day', '-36 days', '+11 hours'),
     datetime('now', 'localtime', 'start of day', '-36 days', '+9 hours'),
     41, '0101', 'W102', '101', '1003', '3001', '1002', NULL, 0, 'SALARY DEDUCTION AUTHORITY ON FILE', 0, 0, 0, 0);
INSERT OR IGNORE INTO Patient_Data.tbPatient2 (IDNum, CreditLine) VALUES ('100381', 0);

INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, AttendingDr1,
    AdmittingClerk, BillingClerk, DischargeClerk, GuarantorID) VALUES
    ('P008382', '00008382', datetime('now', 'localtime', 'start of day', '-20 days', '+9 hours'),
     datetime('now', 'localtime', 'start of day', '-20 days', '+11 hours'),
     datetime('now', 'localtime', 'start of day', '-20 days', '+11 hours'), 46, '0101', '101', '1002', '3001', '1004', NULL);

INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate, BillingDate, Age, CreditLine,
    AccountStatus, Remarks, lateCharges, UserID, TransDate, LastUpdateAR, LastUpdateUser)
SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, Age, CreditLine, 0, NULL, 0,
       BillingClerk, BillingDate, datetime(BillingDate, '+1 days'), '1002'
  FROM Patient_Data.tbPatient WHERE IDNum = '100381';

-- The stay's charges, and the deductions of the two payroll dates after the discharge: a
-- medicines line ("SD", two of SD001) and a dependents' line ("SF").
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    ARCode, AccountNum, TransDate)
SELECT p.IDNum, p.HospNum, l.RefNum, l.RevenueID, l.ItemID, l.Quantity, l.Amount, '3001', 'W102', l.DrCr, l.ARCode,
       '0101', l.TransDate
  FROM Patient_Data.tbPatient AS p
  JOIN (SELECT 'C3810AR' AS RefNum, 'RB' AS RevenueID, '' AS ItemID, 4 AS Quantity, 6400.00 AS Amount, 'D' AS DrCr,
               NULL AS ARCode, datetime(AdmDate, '+3 hours') AS TransDate FROM Patient_Data.tbPatient WHERE IDNum = '100381'
        UNION ALL SELECT 'C3811AR', 'LB', 'LB001', 1, 250.00, 'D', NULL, datetime(AdmDate, '+5 hours')
                    FROM Patient_Data.tbPatient WHERE IDNum = '100381'
        UNION ALL SELECT 'PR-0115', 'SD', 'SD001', 2, 300.00, 'C', '1119', min(date(DcrDate, 'start of month', '+1 month', '+14 days'),
                                                                        date('now', 'localtime'))
                    FROM Patient_Data.tbPatient WHERE IDNum = '100381'
        UNION ALL SELECT 'PR-0130', 'SF', '', 1, 500.00, 'C', '1120', min(date(DcrDate, 'start of month', '+2 month', '-1 days'),
                                                                      date('now', 'localtime'))
                    FROM Patient_Data.tbPatient WHERE IDNum = '100381') AS l
 WHERE p.IDNum = '100381';

-- A payroll deduction is never dated after the day the folder is made.
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    ARCode, AccountNum, TransDate)
SELECT IDNum, HospNum, 'C3820AR', 'LB', 'LB001', 1, 250.00, '3001', 'OPD', 'D', NULL, '0101', datetime(AdmDate, '+1 hours')
  FROM Patient_Data.tbOutPatient WHERE IDNum = 'P008382'
UNION ALL
SELECT IDNum, HospNum, 'PR-0215', 'SF', '', 1, 250.00, '3001', 'OPD', 'C', '1120',
       '0101', min(date(AdmDate, 'start of month', '+1 month', '+14 days'), date('now', 'localtime'))
  FROM Patient_Data.tbOutPatient WHERE IDNum = 'P008382';

INSERT OR IGNORE INTO Billing.tbOrvaEmployeeDepartment (AccountNum, DepartmentID, DateUpdated) VALUES
    ('00008381', 'OPS', '2025-01-06 09:00:00'),
    ('00008382', 'ACC', '2025-01-06 09:00:00');
