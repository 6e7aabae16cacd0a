-- Receivables of the demo hospital and the doctors' withholding-tax rates, for the main window's
-- reports. Rows another demo script already made are left as they are.

-- The discharged admissions 100001 to 100012, the consultations P004001 to P004008 and the
-- emergency-room visit 4501B are receivables. Three were registered without an account number:
-- 100009 (Null), 100011 and P004005 (empty).
INSERT OR IGNORE INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate, BillingDate, Age,
    GuarantorName, GuarantorAddress, GuarantorEmployer, GuarantorTelNum, EmployerAddress, AccountStatus, UserID, TransDate,
    LastUpdateAR, LastUpdateUser)
SELECT A.IDNum, A.HospNum,
       CASE A.IDNum WHEN '100009' THEN NULL WHEN '100011' THEN '' WHEN 'P004005' THEN '' ELSE A.AccountNum END,
       A.AdmDate, A.DcrDate, A.BillingDate, A.Age,
       G.GuarantorName, G.GuarantorAddress, G.GuarantorEmployer, G.GuarantorTelNum, G.EmployerAddress,
       0, A.BillingClerk, A.BillingDate, A.BillingDate, A.BillingClerk
  FROM (SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, Age, GuarantorID, BillingClerk
          FROM Patient_Data.tbPatient WHERE IDNum BETWEEN '100001' AND '100012'
        UNION ALL
        SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, Age, GuarantorID, BillingClerk
          FROM Patient_Data.tbOutPatient WHERE IDNum BETWEEN 'P004001' AND 'P004008' OR IDNum = '4501B') A
  LEFT JOIN Patient_Data.tbPatientGuarantor G ON G.GuarantorID = A.GuarantorID;

-- Withholding tax on professional fees: 10% for most doctors, 15% for those above the
-- threshold of the year.
INSERT OR IGNORE INTO Billing.tbOrvaDoctorWithholding (DoctorID, WithHoldTax) VALUES
    ('101', 0.10), ('102', 0.10), ('103', 0.15), ('104', 0.10), ('105', 0.15),
    ('106', 0.10), ('107', 0.10), ('108', 0.10), ('109', 0.15), ('110', 0.10),
    ('111', 0.10), ('112', 0.10), ('113', 0.10), ('114', 0.15), ('115', 0.10);
