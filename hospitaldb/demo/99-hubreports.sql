-- Rows the report hub's period reports tell apart: an out-patient visit of company 2004's
-- employee, written off as a bad debt, with a special procedure, a senior citizen's discount, a
-- company discount, a salary deduction posted without the hospital number (as the deduction
-- posting writes it) and a payment that settles the bill; and a month of clinic rentals
-- assessed for two doctors. Settled, the visit adds nothing to the receivables' balances.
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Province,
    ZipCode, Sex, Age, CivilStatus, AccountNum, PatientStatus) VALUES
    ('00009931', 'LAKANDULA', 'SERAFINA', 'OCAMPO', '3 KALACHUCHI ST.', 'SAN ROQUE', 'DEMO CITY', 'DEMO PROVINCE',
     '9902', 'F', 72, '3', '2004', '');

INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, Age, AccountNum, AttendingDr1, AdmittingClerk) VALUES
    ('P009931', '00009931', '2026-12-05 09:00:00', '2026-12-05 15:00:00', 72, '2004', '101', '1002');

INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate, Age, CreditLine, AccountStatus, lateCharges,
    UserID, TransDate) VALUES
    ('P009931', '00009931', '2004', '2026-12-05 09:00:00', '2026-12-05 15:00:00', 72, 0, 2, 0, '1002', '2026-12-05 09:00:00');

INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, TransDate) VALUES
    ('P009931', '00009931', 'C9901AR', 'SP', 'SP001', 1, 2500.00, '3001', 'OPD', 'D', '2004', '2026-12-05 10:00:00'),
    ('P009931', '00009931', 'C9902AR', 'CF', '', 1, 400.00, '3001', 'OPD', 'C', '2004', '2026-12-05 11:00:00'),
    ('P009931', '00009931', 'C9903AR', 'DS', '', 1, 150.00, '3001', 'OPD', 'C', '2004', '2026-12-05 11:05:00'),
    ('P009931', NULL, 'PR-9901', 'SF', '', 1, 600.00, '3001', 'OPD', 'C', '2004', '2026-12-07 08:00:00'),
    ('P009931', '00009931', 'OR-9901', 'PY', '', 1, 1350.00, '3001', 'OPD', 'C', '2004', '2026-12-08 09:30:00');

-- A laboratory visit on the patient's own (personal) account, with a discount and a payment that
-- settles it: the schedule of discounts lists the discount, the company rebate does not.
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, Province,
    ZipCode, Sex, Age, CivilStatus, AccountNum, PatientStatus) VALUES
    ('00009932', 'MAGBANUA', 'TEODORO', 'SALAZAR', '9 DAMA DE NOCHE ST.', 'BAGUMBAYAN', 'DEMO CITY', 'DEMO PROVINCE',
     '9902', 'M', 47, '2', '00009932', '');

INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, Age, AccountNum, AttendingDr1, AdmittingClerk) VALUES
    ('P009932', '00009932', '2026-12-09 08:00:00', '2026-12-09 11:00:00', 47, '00009932', '101', '1002');

INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate, Age, CreditLine, AccountStatus, lateCharges,
    UserID, TransDate) VALUES
    ('P009932', '00009932', '00009932', '2026-12-09 08:00:00', '2026-12-09 11:00:00', 47, 0, 0, 0, '1002', '2026-12-09 08:00:00');

INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, TransDate) VALUES
    ('P009932', '00009932', 'C9911AR', 'LB', 'LB001', 1, 250.00, '3001', 'OPD', 'D', '00009932', '2026-12-09 08:30:00'),
    ('P009932', '00009932', 'C9912AR', 'DS', '', 1, 25.00, '3001', 'OPD', 'C', '00009932', '2026-12-09 10:00:00'),
    ('P009932', '00009932', 'OR-9911', 'PY', '', 1, 225.00, '3001', 'OPD', 'C', '00009932', '2026-12-09 10:30:00');

INSERT INTO Billing.tbBillRentalAssessLog (AssessNum, UserId, AssessDate, ReportDate) VALUES
    (9901, '1002', '2026-11-30 17:00:00', '2026-11-30');
INSERT INTO Billing.tbBillRentalCharges (AssessNum, DoctorID, ReportDate, Amount, UserID) VALUES
    (9901, '101', '2026-11-30', 4118.75, '1002'),
    (9901, '102', '2026-11-30', 3985.00, '1002');
