-- The demo hospital's departments, doctor categories, doctors' bill items and one split admission.
-- Every name and number here is invented.

-- Departments of the companies' employees (salary deduction).
INSERT INTO Billing.tbOrvaDepartment (DepartmentID, Description) VALUES
    ('ACC', 'ACCOUNTING'),
    ('ADM', 'ADMINISTRATION'),
    ('ENG', 'ENGINEERING AND MAINTENANCE'),
    ('HRD', 'HUMAN RESOURCES'),
    ('ITD', 'INFORMATION TECHNOLOGY'),
    ('MKT', 'MARKETING'),
    ('OPS', 'OPERATIONS'),
    ('PUR', 'PURCHASING'),
    ('SEC', 'SECURITY'),
    ('WHS', 'WAREHOUSE');

-- Doctor categories.
INSERT INTO Build_File.tbCoDocCategory (CategoryID, Category) VALUES
    ('1', 'ACTIVE CONSULTANT'),
    ('2', 'ASSOCIATE CONSULTANT'),
    ('3', 'VISITING CONSULTANT'),
    ('4', 'RESIDENT PHYSICIAN'),
    ('5', 'COURTESY STAFF'),
    ('6', 'HONORARY STAFF');

-- The doctors' professional-fee bill items.
INSERT INTO Build_File.tbCoDoctorBill (DoctorBillID, DoctorID, Description, Amount) VALUES
    (1, '101', 'ADMISSION AND DAILY VISITS', 5000.00),
    (2, '101', 'CONSULTATION', 800.00),
    (3, '101', 'CO-MANAGEMENT', 3000.00),
    (4, '102', 'NEWBORN CARE', 2500.00),
    (5, '102', 'CONSULTATION', 700.00),
    (6, '103', 'APPENDECTOMY', 25000.00),
    (7, '103', 'CHOLECYSTECTOMY', 40000.00),
    (8, '103', 'CONSULTATION', 1000.00),
    (9, '104', 'NORMAL DELIVERY', 20000.00),
    (10, '104', 'CESAREAN SECTION', 45000.00),
    (11, '105', '2D ECHO READING', 1500.00),
    (12, '105', 'CARDIAC CLEARANCE', 1200.00),
    (13, '108', 'GENERAL ANESTHESIA', 15000.00),
    (14, '108', 'SPINAL ANESTHESIA', 9000.00),
    (15, '115', 'CONSULTATION', 500.00);

-- Admission 100003 is billed to SAGIP HEALTH SYSTEMS INC. and the hospital's employees' benefit;
-- the patient pays what is left on his personal account. The split shares out its bill of
-- 9,800.00 (3,800.00 hospital bill, 6,000.00 fees).
INSERT INTO Billing.tbOrvaMultipleCompanyMaster (IDNum, PrimaryAccount, Account1, PrimaryAccountAmount, Account1Amount,
    UserID, HospBillPrimary, HospBill1, ProfFeePrimary, ProfFee1, LastUpdate) VALUES
    ('100003', '1003', '0101', 7000.00, 2800.00, '1002', 3000.00, 800.00, 4000.00, 2000.00, '2024-02-21 20:30:00');
UPDATE Patient_Data.tbPatient SET isMultiple = 1 WHERE IDNum = '100003';
