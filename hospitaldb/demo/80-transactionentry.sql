-- The transaction entry of the demo hospital: the doctors' fee codes beside "MD", the
-- disbursement code, the doctors' loyalty credit, the VAT of doctors' fees; a payment of
-- Dr. Dagohoy's fee on LEONORA VILLANUEVA's confinement 100037 (so her fee lines stay), and two
-- doctors' loyalty cards.
INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode,
    isInventory, isORVA, isBilling) VALUES
    ('AN', 'ANESTHESIOLOGIST FEE', 'N', 'OR', 'P', 'F', '1124', '1224', 0, 1, 1),
    ('SU', 'SURGEON FEE', 'N', 'OR', 'P', 'F', '1125', '1225', 0, 1, 1),
    ('FP', 'FUND DISBURSEMENT', 'N', 'CASH', 'D', 'H', '1126', '1226', 0, 1, 0),
    ('DL', 'DOCTORS LOYALTY CREDIT', 'N', 'BILL', 'C', 'H', '1127', '1227', 0, 0, 0),
    ('VT', 'VAT ON PROFESSIONAL FEE', 'N', 'BILL', 'P', 'F', '1128', '1228', 0, 0, 0);

INSERT INTO Billing.BillingOthersSOA (IDNUM, DrCr, ItemID, Lgrp, RefNum, Amount) VALUES
    ('100037', 'P', '104', 'S', 'OR-0045512', 12000.00);

INSERT OR IGNORE INTO Billing.tbDoctorsLoyaltyCard (CardNo, DoctorID, Points) VALUES
    ('DL-0101', '101', 2500.00),
    ('DL-0105', '105', 800.00);
