-- Zonings of a few discharged admissions and consultations of the demo hospital, and one earlier
-- change of payer account.
INSERT INTO Billing.tbOrvaZoning (IDNum, Zone, DischargeDate, HospitalBill, MedicalFee, TransDate) VALUES
    ('100001', 'Z01', '2024-01-10', 1200.00, 5000.00, '2024-01-11 09:00:00'),
    ('100002', 'Z04', '2024-01-31', 3000.00, 5500.00, '2024-02-01 09:30:00'),
    ('100003', 'Z03', '2024-02-21', 3800.00, 6000.00, '2024-02-22 10:15:00'),
    ('P004001', 'Z03', '2024-02-03', 470.00, 500.00, '2024-02-05 08:45:00');

INSERT INTO Billing.tbOrvaAccountNumHistory (IDNum, OldAccountNum, NewAccountNum, UserID, TransDate) VALUES
    ('100003', '00008015', '1003', '1002', '2024-02-18 09:10:00');
