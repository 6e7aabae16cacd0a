-- The demo hospital's discount types and rates. The senior-citizen ("CF") and "PW" discounts are
-- computed by the hospital; the employees' discount has its rates by revenue code; the
-- courtesy discount has none, so its rate is typed.
INSERT INTO Billing.tbBillDiscountType (DiscountCode, Description, SortOrder) VALUES
    ('CF', 'SENIOR CITIZEN', 1),
    ('PW', 'PERSON WITH DISABILITY', 2),
    ('EM', 'EMPLOYEE DISCOUNT', 3),
    ('CO', 'COURTESY DISCOUNT', 4);
INSERT INTO Billing.tbBillDiscountRates (DiscountCode, AccountNum, RevenueID, Rate, NetOfPHIC) VALUES
    ('EM', '', 'RB', 10, 'N'),
    ('EM', '', 'LB', 20, 'Y'),
    ('EM', '', 'XR', 20, 'Y'),
    ('EM', '', 'PH', 5, 'N');
