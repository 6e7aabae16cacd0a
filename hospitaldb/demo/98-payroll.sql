-- The payroll deduction of the demo hospital: employees who are patients (or whose dependants
-- are), and their unpaid admissions and consultations with hospital bills and doctors' fees.
-- Hospital numbers 00009701 to 00009799 and admission numbers 770001 to 770099 (consultations
-- P770101 on) belong to this file. Every name and number here is invented.
INSERT OR IGNORE INTO Build_File.tbCoBusinessClass (Code, Description) VALUES ('E', 'EMPLOYEES');

INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Province, ZipCode, Sex,
    BirthDate, BirthPlace, Age, CivilStatus, SSSGSISNum, TelNum, Occupation, Nationality, Religion, AccountNum, Spouse,
    Father, Mother, PatientStatus, LastUpdate) VALUES
    ('00009701', 'MANALO', 'ROSALINDA', 'PEREZ', '12 DAMA DE NOCHE ST.', 'POBLACION', 'DEMO CITY', 'DEMO PROVINCE', '9901', 'F', '2007-03-14', 'DEMO CITY', 19, '1', '33-7700100-1', '(099) 555-7701', 'NURSE', 'FIL', 'RC', '00009701', '', 'RUBEN MANALO', 'LOURDES PEREZ MANALO', '', '2025-11-30 17:00:00'),
    ('00009702', 'MANALO', 'JOSHUA', 'PEREZ', '12 DAMA DE NOCHE ST.', 'POBLACION', 'DEMO CITY', 'DEMO PROVINCE', '9901', 'M', '2019-08-02', 'DEMO CITY', 7, '0', '', '(099) 555-7701', 'STUDENT', 'FIL', 'RC', '00009702', '', 'EDGARDO MANALO', 'TERESITA PEREZ MANALO', '', '2025-11-30 17:00:00'),
    ('00009703', 'TOLENTINO', 'BENIGNO', 'LAZARO', '5 CAMIA ST.', 'SAN ROQUE', 'TALAHIB', 'DEMO PROVINCE', '9904', 'M', '2007-12-01', 'TALAHIB', 19, '1', '34-7700300-3', '(099) 555-7703', 'MED TECH', 'FIL', 'RC', '00009703', '', 'ANDRES TOLENTINO', 'NIDA LAZARO TOLENTINO', '', '2025-11-30 17:00:00'),
    ('00009704', 'VILLAFUERTE', 'CONCHITA', 'RAMOS', '9 WALING-WALING ST.', 'BAGUMBAYAN', 'LAKESIDE HEIGHTS', 'DEMO PROVINCE', '9907', 'F', '2008-05-20', 'LAKESIDE HEIGHTS', 18, '1', '35-7700400-4', '(099) 555-7704', 'ACCOUNTANT', 'FIL', 'RC', '00009704', '', 'PEDRO VILLAFUERTE', 'CARMEN RAMOS VILLAFUERTE', '', '2025-11-30 17:00:00');

-- The nurse answers for her nephew's accounts as well; the accountant is of another classification.
INSERT INTO Billing.tbOrvaPayrollEmployee (HospNum, EmployeeNo, EmployeeName, ClassCode) VALUES
    ('00009701', 'E-7701', 'MANALO, ROSALINDA P.', 'E'),
    ('00009702', 'E-7701', 'MANALO, ROSALINDA P.', 'E'),
    ('00009703', 'E-7703', 'TOLENTINO, BENIGNO L.', 'E'),
    ('00009704', 'E-7704', 'VILLAFUERTE, CONCHITA R.', 'C');

INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID, AttendingDr1,
    AdmittingClerk, BillingClerk, DischargeClerk, GuarantorID, CreditLine, Remarks, isPHIC) VALUES
    ('770001', '00009701', '2025-03-03 08:00:00', '2025-03-06 10:00:00', '2025-03-06 09:00:00', 17, '00009701', 'W101', '101', '1002', '3001', '1002', NULL, 0, NULL, 0),
    ('770002', '00009703', '2025-04-10 14:00:00', '2025-04-12 11:00:00', '2025-04-12 10:00:00', 17, '00009703', 'W101', '103', '1002', '3001', '1002', NULL, 0, NULL, 0),
    ('770003', '00009704', '2025-05-02 09:00:00', '2025-05-03 12:00:00', '2025-05-03 11:00:00', 16, '00009704', 'W101', '102', '1002', '3001', '1002', NULL, 0, NULL, 0),
    -- paid in full: never listed
    ('770004', '00009703', '2025-02-01 09:00:00', '2025-02-02 12:00:00', '2025-02-02 11:00:00', 17, '00009703', 'W101', '101', '1002', '3001', '1002', NULL, 0, NULL, 0);

INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, AttendingDr1,
    AdmittingClerk, BillingClerk, DischargeClerk, GuarantorID) VALUES
    ('P770101', '00009702', '2025-06-07 08:30:00', '2025-06-07 10:30:00', '2025-06-07 10:30:00', 5, '00009702', '104', '1003', '3001', '1004', NULL);

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, PostingDate, TransDate) VALUES
    ('770001', '00009701', 'C7700101', 'RB', '', 3, 4800.00, '3001', 'W101', 'D', '00009701', '2025-03-05', '2025-03-05 12:00:00'),
    ('770001', '00009701', 'C7700102', 'LB', 'LB002', 1, 1200.00, '3001', 'W101', 'D', '00009701', '2025-03-05', '2025-03-05 12:10:00'),
    ('770001', '00009701', 'C7700103', 'MD', '101', 1, 3000.00, '3001', 'W101', 'P', '00009701', '2025-03-06', '2025-03-06 08:00:00'),
    ('770001', '00009701', 'C7700104', 'MD', '102', 1, 2000.00, '3001', 'W101', 'P', '00009701', '2025-03-06', '2025-03-06 08:05:00'),
    ('770001', '00009701', 'C7700105', 'MD', '103', 1, 1500.00, '3001', 'W101', 'P', '00009701', '2025-03-06', '2025-03-06 08:10:00'),
    ('770002', '00009703', 'C7700201', 'RB', '', 2, 3200.00, '3001', 'W101', 'D', '00009703', '2025-04-11', '2025-04-11 12:00:00'),
    ('770002', '00009703', 'C7700202', 'MD', '103', 1, 2500.00, '3001', 'W101', 'P', '00009703', '2025-04-12', '2025-04-12 08:00:00'),
    ('770003', '00009704', 'C7700301', 'RB', '', 1, 1600.00, '3001', 'W101', 'D', '00009704', '2025-05-02', '2025-05-02 12:00:00'),
    ('770004', '00009703', 'C7700401', 'RB', '', 1, 1600.00, '3001', 'W101', 'D', '00009703', '2025-02-01', '2025-02-01 12:00:00'),
    ('770004', '00009703', 'OR770401', 'PY', '', 1, 1600.00, '3001', 'W101', 'C', '00009703', '2025-02-02', '2025-02-02 11:00:00');

INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, PostingDate, TransDate) VALUES
    ('P770101', '00009702', 'C7710101', 'LB', 'LB002', 1, 450.00, '3001', 'OPD', 'D', '00009702', '2025-06-07', '2025-06-07 09:00:00'),
    ('P770101', '00009702', 'C7710102', 'MD', '104', 1, 800.00, '3001', 'OPD', 'P', '00009702', '2025-06-07', '2025-06-07 09:30:00');
