-- Patients' deposits to apply to doctors' fees: two admissions with one doctor each, admission
-- 100008 with its two doctors (a deposit smaller than the fees), and a consultation.
INSERT INTO Billing.tbOrvaPatientDeposit (DepositNum, IDNum, HospNum, Amount, TransDate) VALUES
    ('DP700001', '100001', '00008001', 3000.00, '2024-01-08 08:00:00'),
    ('DP700002', '100003', '00008015', 10000.00, '2024-02-17 18:30:00'),
    ('DP700003', '100008', '00008010', 6000.00, '2024-05-23 11:00:00'),
    ('DP700004', '100008', '00008010', 2000.00, '2024-05-24 09:00:00'),
    ('DP700005', 'P004002', '00008008', 500.00, '2024-03-02 11:40:00');
