-- The demo hospital: its settings row, the number series, the employees and their rights. Every
-- hospital, person, address and number here is invented.
--
-- The receivable password of the settings row is LAKESIDE-AR-2468. It is kept in the form the
-- hospital's other applications store and read; the program only compares what the user types
-- with it.

INSERT INTO Patient_Data.tbHospitalInfo
    (HospitalID, Company, Address1, TinNo, ContactNo, FinanceOfficer, MTSServerName, ReceivablePassword,
     MIRTOLimit, ClientName, isChargeUnusedPackageItems, isHMOItemized, isHMOTabular, isLoyaltyCard,
     isSOAColumnar, ActivatePHICPNF, isAllowManual)
VALUES
    (1, 'LAKESIDE DEMO GENERAL HOSPITAL', '21 Kalachuchi Road, Barangay Maliwanag, Demo City 9999',
     '000-111-222-000', '(099) 555-0100', 'ROSALINDA V. MAGBANUA', 'DEMO-SEARCH', 'LAKESIDE-AR-2468',
     50000, 'DEFAULT', 1, 1, 1, 1,
     1, 1, 1);

-- Number series. The next share statements are 00000123 (OB) and 00000058 (ER), the next billing
-- statements 00000042, 00001201 (in-patients) and 00003401 (out-patients), the next charge slip
-- C1523AR.
INSERT INTO Billing.tbOrvaLastNumber (OBShareNum, ERShareNum, ControlNum) VALUES (122, 57, 300);
INSERT INTO Billing.tbOrvaBSNum (BSNum, BSIPDNum, BSOPDNum) VALUES (41, 1200, 3400);
INSERT INTO Billing.tbBillChargeSlip (LastChargeSlipNumber) VALUES (1522);

-- Patient series: the next hospital number is 00010001 (or above the highest in the patient
-- master), the next out-patient visit P005001, the next temporary admission T000101.
INSERT INTO Patient_Data.tbAdmLastNumber (ID, LastHospNum, LastOPDNum, LastTempIDNum) VALUES (1, 10000, 5000, 100);

-- Employees. Department 7 is credit and collection, 47 the cashier, 2 the billing department.
INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Position) VALUES
    ('1001', 'ALVARADO',  'MIRASOL',   'TOLENTINO', '7',  'CREDIT AND COLLECTION HEAD'),
    ('1002', 'BUENAFLOR', 'CARLITO',   'RAMOS',     '7',  'COLLECTION CLERK'),
    ('1003', 'CABRERA',   'DIOSDADA',  'MENDIOLA',  '7',  'COLLECTION CLERK'),
    ('1004', 'CABANTOG',  'ERNESTO',   'LUMBAO',    '7',  'ACCOUNTS CLERK'),
    ('2001', 'DIMAANO',   'FELICIDAD', 'SALONGA',   '47', 'CASHIER'),
    ('3001', 'ESGUERRA',  'GREGORIO',  'PANGANIBAN','2',  'BILLING CLERK');

-- Rights, as the user-settings window saves them (a tab writes 0 for every column not on it).
-- 1001 has every right of the credit-and-collection tab; 1002 only Verification, Reports,
-- Statement of Accounts, Update Bill, Patient Ledger and Manual Posting of Receivable; 1003 has no
-- row and 1004 a row with nothing granted (both see every guarded command disabled).
INSERT INTO Billing.tbFinancialUserSettings
    (UserID, FormType, Verify, Reports, BuildFile, Discharge, Consolidate, PartitionAccount, UpdateAccount, SOA,
     UpdateBill, AdjustBill, ClearanceSlip, ClearanceOverride, HPBS, RevokeHBPS, PaymentRequest, ComputeDiscount,
     ORCancellation, Refund, ComputerizedOR, ManualOR, TemporaryOR, MasterFile, PatientLedger, Allocation,
     Blocklist, ManualAR, CIFile, RecomputeBill, Flag31, Flag32, Flag33, OpenLateCharge)
VALUES
    ('1001', '3', 1, 1, 1, 0, 0, 1, 1, 1,
     1, 1, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 1, 1, 1,
     1, 1, 1, 1, 0, 0, 0, 1),
    ('1002', '3', 1, 1, 0, 0, 0, 0, 0, 1,
     1, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 1, 0,
     0, 1, 0, 0, 0, 0, 0, 0),
    ('1004', '3', 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0),
    -- The cashier: every box of the CASHIER tab.
    ('2001', '1', 0, 1, 1, 0, 0, 0, 0, 0,
     0, 0, 1, 0, 0, 0, 0, 0,
     1, 1, 1, 1, 1, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0),
    -- The billing clerk: every box of the BILLING tab but Build File.
    ('3001', '2', 1, 1, 0, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1,
     0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0);
