-- The statement of LEONORA VILLANUEVA's confinement 100037: three footer lines (one with an
-- apostrophe), written by two clerks, and the two procedures done with their relative values.
INSERT INTO Billing.tbBillSOAFooter (IDNum, LineNo, Footer, UserID, TransDate) VALUES
    ('100037', 1, 'PLEASE SETTLE YOUR ACCOUNT WITHIN 30 DAYS.', '1002', datetime('now', 'localtime', '-40 days')),
    ('100037', 2, 'PAYMENTS ARE ACCEPTED AT THE CASHIER''S WINDOW.', '1002', datetime('now', 'localtime', '-40 days')),
    ('100037', 7, 'PHIC CLAIM FILED', '1003', datetime('now', 'localtime', '-38 days'));

INSERT INTO Billing.tbBillRUVProcedure (IDNum, RUVDescription, RUV, Multiplier) VALUES
    ('100037', 'BRONCHOSCOPY, DIAGNOSTIC', 10, 540.00),
    ('100037', 'THORACENTESIS', 4, 540.00);

-- LEONORA VILLANUEVA is the insurer's member of her confinement 100037 as a retiree, registered at
-- her old address; her later confinement 100038 had a share of its room taken over by KALINGA, an
-- HMO besides her own account.
INSERT INTO Billing.tbBillPHICMember (IDNum, MemberName, MemAddress, MedicareType) VALUES
    ('100037', 'VILLANUEVA, LEONORA DIZON', '7 SAMPAGUITA ST. POBLACION DEMO CITY, DEMO PROVINCE 9901', 'RETIREE');
INSERT INTO Billing.tbBillHMOCharges (IDNum, TransNum, AccountNum, Amount)
SELECT IDNum, TransNum, '1002', 1500.00 FROM Billing.tbBillDailyBill WHERE IDNum = '100038' AND RefNum = 'C1479AR';
