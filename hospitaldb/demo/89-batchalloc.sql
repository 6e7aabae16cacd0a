-- The batch allocation of the demo hospital: PALAYAN FOODS CORPORATION (2001, company ID C007)
-- has a billing statement (00000035) of twelve discharged admissions (100261 to 100272, patients
-- 00008161 to 00008172), each with a hospital bill and one or two doctors' fees, and paid it by
-- receipt OR700051; its receipt OR700052 was cancelled and OR700053 is wholly allocated already.
-- Every person here is invented.

INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, Age, CivilStatus, AccountNum) VALUES
    ('00008161', 'AGUILAR', 'BERNARDO', 'P.', 'M', NULL, '1', NULL),
    ('00008162', 'BONIFACIO', 'CRISTINA', 'P.', 'F', NULL, '1', NULL),
    ('00008163', 'CALDERON', 'DIOSDADO', 'P.', 'M', NULL, '1', NULL),
    ('00008164', 'DELOS SANTOS', 'ERLINDA', 'P.', 'F', NULL, '1', NULL),
    ('00008165', 'ESGUERRA', 'FELIPE', 'P.', 'M', NULL, '1', NULL),
    ('00008166', 'FLORENCIO', 'GRACIA', 'P.', 'F', NULL, '1', NULL),
    ('00008167', 'GONZAGA', 'HERMINIO', 'P.', 'M', NULL, '1', NULL),
    ('00008168', 'ROXAS', 'ISABEL', 'P.', 'F', NULL, '1', NULL),
    ('00008169', 'IBARRA', 'JOSELITO', 'P.', 'M', NULL, '1', NULL),
    ('00008170', 'JACINTO', 'LETICIA', 'P.', 'F', NULL, '1', NULL),
    ('00008171', 'LAUREL', 'MARCELO', 'P.', 'M', NULL, '1', NULL),
    ('00008172', 'MACARAEG', 'NATIVIDAD', 'P.', 'F', NULL, '1', NULL);

INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID, AttendingDr1) VALUES
    ('100261', '00008161', '2026-10-01 08:00:00', '2026-10-04 10:00:00', '2026-10-04 09:00:00', 30, '2001', 'W101', '101'),
    ('100262', '00008162', '2026-10-03 08:00:00', '2026-10-06 10:00:00', '2026-10-06 09:00:00', 31, '2001', 'W101', '101'),
    ('100263', '00008163', '2026-10-05 08:00:00', '2026-10-08 10:00:00', '2026-10-08 09:00:00', 32, '2001', 'W101', '101'),
    ('100264', '00008164', '2026-10-07 08:00:00', '2026-10-10 10:00:00', '2026-10-10 09:00:00', 33, '2001', 'W101', '101'),
    ('100265', '00008165', '2026-10-09 08:00:00', '2026-10-12 10:00:00', '2026-10-12 09:00:00', 34, '2001', 'W101', '101'),
    ('100266', '00008166', '2026-10-11 08:00:00', '2026-10-14 10:00:00', '2026-10-14 09:00:00', 35, '2001', 'W101', '101'),
    ('100267', '00008167', '2026-10-13 08:00:00', '2026-10-16 10:00:00', '2026-10-16 09:00:00', 36, '2001', 'W101', '101'),
    ('100268', '00008168', '2026-10-15 08:00:00', '2026-10-18 10:00:00', '2026-10-18 09:00:00', 37, '2001', 'W101', '101'),
    ('100269', '00008169', '2026-10-17 08:00:00', '2026-10-20 10:00:00', '2026-10-20 09:00:00', 38, '2001', 'W101', '101'),
    ('100270', '00008170', '2026-10-19 08:00:00', '2026-10-22 10:00:00', '2026-10-22 09:00:00', 39, '2001', 'W101', '101'),
    ('100271', '00008171', '2026-10-21 08:00:00', '2026-10-24 10:00:00', '2026-10-24 09:00:00', 40, '2001', 'W101', '101'),
    ('100272', '00008172', '2026-10-23 08:00:00', '2026-10-26 10:00:00', '2026-10-26 09:00:00', 41, '2001', 'W101', '101');

INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, PostingDate, TransDate) VALUES
    ('100261', '00008161', 'B100261A', 'RB', '', 1, 4000.00, '3001', 'W101', 'D', '2001', '2026-10-01', '2026-10-01 12:00:00'),
    ('100261', '00008161', 'B100261B', 'MD', '101', 1, 1500.00, '3001', 'W101', 'P', '2001', '2026-10-02', '2026-10-02 12:00:00'),
    ('100261', '00008161', 'B100261C', 'MD', '105', 1, 2000.00, '3001', 'W101', 'P', '2001', '2026-10-03', '2026-10-03 12:00:00'),
    ('100262', '00008162', 'B100262A', 'RB', '', 1, 4750.00, '3001', 'W101', 'D', '2001', '2026-10-03', '2026-10-03 12:00:00'),
    ('100262', '00008162', 'B100262B', 'MD', '101', 1, 1750.00, '3001', 'W101', 'P', '2001', '2026-10-04', '2026-10-04 12:00:00'),
    ('100263', '00008163', 'B100263A', 'RB', '', 1, 5500.00, '3001', 'W101', 'D', '2001', '2026-10-05', '2026-10-05 12:00:00'),
    ('100263', '00008163', 'B100263B', 'MD', '101', 1, 2000.00, '3001', 'W101', 'P', '2001', '2026-10-06', '2026-10-06 12:00:00'),
    ('100264', '00008164', 'B100264A', 'RB', '', 1, 6250.00, '3001', 'W101', 'D', '2001', '2026-10-07', '2026-10-07 12:00:00'),
    ('100264', '00008164', 'B100264B', 'MD', '101', 1, 2250.00, '3001', 'W101', 'P', '2001', '2026-10-08', '2026-10-08 12:00:00'),
    ('100264', '00008164', 'B100264C', 'MD', '105', 1, 2000.00, '3001', 'W101', 'P', '2001', '2026-10-09', '2026-10-09 12:00:00'),
    ('100265', '00008165', 'B100265A', 'RB', '', 1, 7000.00, '3001', 'W101', 'D', '2001', '2026-10-09', '2026-10-09 12:00:00'),
    ('100265', '00008165', 'B100265B', 'MD', '101', 1, 1500.00, '3001', 'W101', 'P', '2001', '2026-10-10', '2026-10-10 12:00:00'),
    ('100266', '00008166', 'B100266A', 'RB', '', 1, 7750.00, '3001', 'W101', 'D', '2001', '2026-10-11', '2026-10-11 12:00:00'),
    ('100266', '00008166', 'B100266B', 'MD', '101', 1, 1750.00, '3001', 'W101', 'P', '2001', '2026-10-12', '2026-10-12 12:00:00'),
    ('100267', '00008167', 'B100267A', 'RB', '', 1, 8500.00, '3001', 'W101', 'D', '2001', '2026-10-13', '2026-10-13 12:00:00'),
    ('100267', '00008167', 'B100267B', 'MD', '101', 1, 2000.00, '3001', 'W101', 'P', '2001', '2026-10-14', '2026-10-14 12:00:00'),
    ('100267', '00008167', 'B100267C', 'MD', '105', 1, 2000.00, '3001', 'W101', 'P', '2001', '2026-10-15', '2026-10-15 12:00:00'),
    ('100268', '00008168', 'B100268A', 'RB', '', 1, 9250.00, '3001', 'W101', 'D', '2001', '2026-10-15', '2026-10-15 12:00:00'),
    ('100268', '00008168', 'B100268B', 'MD', '101', 1, 2250.00, '3001', 'W101', 'P', '2001', '2026-10-16', '2026-10-16 12:00:00'),
    ('100269', '00008169', 'B100269A', 'RB', '', 1, 10000.00, '3001', 'W101', 'D', '2001', '2026-10-17', '2026-10-17 12:00:00'),
    ('100269', '00008169', 'B100269B', 'MD', '101', 1, 1500.00, '3001', 'W101', 'P', '2001', '2026-10-18', '2026-10-18 12:00:00'),
    ('100270', '00008170', 'B100270A', 'RB', '', 1, 10750.00, '3001', 'W101', 'D', '2001', '2026-10-19', '2026-10-19 12:00:00'),
    ('100270', '00008170', 'B100270B', 'MD', '101', 1, 1750.00, '3001', 'W101', 'P', '2001', '2026-10-20', '2026-10-20 12:00:00'),
    ('100270', '00008170', 'B100270C', 'MD', '105', 1, 2000.00, '3001', 'W101', 'P', '2001', '2026-10-21', '2026-10-21 12:00:00'),
    ('100271', '00008171', 'B100271A', 'RB', '', 1, 11500.00, '3001', 'W101', 'D', '2001', '2026-10-21', '2026-10-21 12:00:00'),
    ('100271', '00008171', 'B100271B', 'MD', '101', 1, 2000.00, '3001', 'W101', 'P', '2001', '2026-10-22', '2026-10-22 12:00:00'),
    ('100272', '00008172', 'B100272A', 'RB', '', 1, 12250.00, '3001', 'W101', 'D', '2001', '2026-10-23', '2026-10-23 12:00:00'),
    ('100272', '00008172', 'B100272B', 'MD', '101', 1, 2250.00, '3001', 'W101', 'P', '2001', '2026-10-24', '2026-10-24 12:00:00');

INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate, BillingDate, Age, UserID,
    TransDate)
SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, Age, '3001', DcrDate
  FROM Patient_Data.tbPatient WHERE IDNum BETWEEN '100261' AND '100272';

INSERT INTO Billing.tbOrvaInvoiceMaster (InvoiceNumber, InvoiceDate, Sender, Officer, AccountNum, PatientType, Total,
    UserID, BegBalance, Cancelled) VALUES
    ('00000035', '2026-11-02 15:00:00', 'DEMO BILLING CLERK', 'NENITA C. BALTAZAR', '2001', 'I', 0, '1001', 0, 0),
    ('00000036', '2026-11-03 15:00:00', 'DEMO BILLING CLERK', 'NENITA C. BALTAZAR', '2001', 'I', 0, '1001', 0, 1);
INSERT INTO Billing.tbOrvaInvoiceDetail (IDNum, AccountNum, InvoiceNumber, PatientType)
SELECT IDNum, '2001', '00000035', 'I' FROM Patient_Data.tbPatient WHERE IDNum BETWEEN '100261' AND '100272';
UPDATE Billing.tbOrvaInvoiceMaster
   SET Total = (SELECT total(l.Signed) FROM Billing.vwBillLedgerLines l
                 WHERE l.IDNum IN (SELECT IDNum FROM Billing.tbOrvaInvoiceDetail WHERE InvoiceNumber = '00000035'))
 WHERE InvoiceNumber = '00000035';

INSERT INTO Billing.tbOrvaCompanyRemittance (ORNum, AccountNum, CompanyID, CheckNum, TransDate, Amount, CollectorID) VALUES
    ('OR700051', '2001', 'C007', 'CHK-620101', '2026-11-20 10:00:00', 150000.00, 'C01'),
    ('OR700052', '2001', 'C007', 'CHK-620102', '2026-11-21 10:00:00', 20000.00, 'C01'),
    ('OR700053', '2001', 'C007', 'CHK-620103', '2026-11-22 10:00:00', 5000.00, 'C02');
INSERT INTO Billing.tbCashORMaster (RefNum, AccountNum, CollectorID, TransDate, Amount) VALUES
    ('OR700051', '2001', 'C01', '2026-11-20 10:00:00', 150000.00),
    ('OR700052', '2001', 'C01', '2026-11-21 10:00:00', 20000.00),
    ('OR700053', '2001', 'C02', '2026-11-22 10:00:00', 5000.00);
INSERT INTO Billing.tbOrvaCancelledRemittance (ORNum, CancelDate, UserID) VALUES ('OR700052', '2026-11-21 16:00:00', '3001');
INSERT INTO Billing.tbOrvaAllocatedCharges (PatientType, IDNum, HospNum, LineCode, Amount, UserID, LineFlag, ItemCode,
    BillKind, Remarks, GroupCode, PayeeID, ORNum, Balance, AccountNum, DisbursementType, WithholdingTax, TaxPercent,
    VatDivisor, PostingDate, TransDate) VALUES
    ('I', '100203', '', 'CP', 5000.00, '1002', 'C', 'HM801', 'H', 'P', 'AR', 'C007', 'OR700053', 8000, '2001', '', 0, 0, 0, NULL, '2026-11-23 09:00:00'),
    ('I', '', '', 'AI', 5000.00, '1002', 'C', 'HM801', 'H', 'P', 'AR', 'C007', 'OR700053', 8000, '2001', '', 0, 0, 0, NULL, '2026-11-23 09:00:00');
-- The allocation's company payment on the ledger, as the allocation posts it.
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
    AccountNum, TransDate) VALUES
    ('100203', '00008103', 'OR700053', 'CP', '', 1, 5000.00, '1002', '', 'C', '2001', '2026-11-23 09:00:00');
