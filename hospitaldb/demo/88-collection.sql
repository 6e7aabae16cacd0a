-- Credit and collection of the demo hospital: the discharged, unpaid confinement 100002 has a
-- promissory note with a maker and a co-maker, and its first collection notice was printed.
INSERT OR IGNORE INTO Billing.tbOrvaPromisory (IDNum, PnNumber, HospNum, DcrDate, DueDate, PromisoryDate, Amount,
    Remarks, InterestRate, Deduction, HospBill, ProfFee, ARBalance, LOA, CreditCard, MBF, MakerName, MakerAddress,
    MakerTelNo, CoMakerName, CoMakerAddress, CoMakerTelNo, ApprovedBy, AdmittingStaff, BillingStaff, ReceivableStaff,
    Collateral, Terms, MakerCode, CoMakerCode, CoMaker3, CoMaker4, CoMaker5, LastUpdate)
SELECT IDNum, '00000001', HospNum, strftime('%m/%d/%Y', DcrDate), date(DcrDate, '+30 days'), date(DcrDate), 0,
       'PAYMENT IN TWO INSTALMENTS', 0, 1500.00, 0, 0, 0, 1000.00, 0, 500.00,
       'VILLARAMA, ROWENA DIAZ', '12 MABINI ST., POBLACION 9901', '(099) 555-7101',
       'SALONGA, MARICEL ANG', '7 LUNA ST., SAN ROQUE 9901', '(099) 555-7106',
       'MIRASOL T. ALVARADO', 'ADMITTING CLERK', 'BILLING CLERK', 'A/R CLERK',
       'NONE', 'TWO MONTHLY PAYMENTS', 'CM001', 'CM006', '', '', '', DcrDate
  FROM Patient_Data.tbPatient WHERE IDNum = '100002';
INSERT OR IGNORE INTO Billing.tbOrvaCoMakerPatient (CoMakerCode, IDNum) VALUES ('CM006', '100002');

INSERT OR IGNORE INTO Billing.tbOrvaReminderDate (IDNum, FirstReminderDate)
SELECT IDNum, date(DcrDate, '+35 days') FROM Patient_Data.tbPatient WHERE IDNum = '100002';
INSERT OR IGNORE INTO Billing.tbOrvaNotice (IDNum, NoticeLevel, Address1, Address2, PayeeName, DueDate, NoticeDate,
    Amount, AccountAsOf, Settlement, Interest, TotalAmount, TotalAsOf, InterestFrom, InterestTo, UserID, LastUpdate)
SELECT IDNum, '1', '12 MABINI ST., POBLACION', 'DEMO CITY', 'VILLARAMA, ROWENA DIAZ', date(DcrDate, '+45 days'),
       date(DcrDate, '+35 days'), 0, date(DcrDate, '+35 days'), 'WITHIN FIFTEEN DAYS', 0, 0,
       date(DcrDate, '+35 days'), date(DcrDate, '+35 days'), date(DcrDate, '+35 days'), '1002', date(DcrDate, '+35 days')
  FROM Patient_Data.tbPatient WHERE IDNum = '100002';

-- The credit-and-collection report's lines saved for upload.
INSERT OR IGNORE INTO Billing.tbOrvaCreditAndCollectionReportForQYD (AccountNum, AccountName, Class, BeginningBalance,
    AR, Collection) VALUES
    ('1001', 'BANTAYOG HEALTH CARE INC.', 'H', 1000.00, 250.50, -300.00),
    ('1002', 'KALINGA MEDIPLAN CORPORATION', 'H', 1500000.00, 0, 0);

-- Interest charged on unpaid bills is posted under the demo's own revenue code IC.
INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode,
    ARAdjustCode, isInventory, isORVA, isBilling) VALUES
    ('IC', 'INTEREST CHARGE', 'N', 'BILL', 'D', 'H', '1130', '1230', 0, 1, 1);
UPDATE Patient_Data.tbHospitalInfo SET InterestRevenueID = 'IC';
