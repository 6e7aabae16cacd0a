-- The revenue codes under which the program posts lines of its own (discounts, refunds, packages),
-- so that a statement names each line for what it is. Each discount type is a credit code of its
-- own name; no discount type shares its code with a department. A fee discount ("FD") and the tax
-- withheld from a refunded fee ("WD") are credits against the doctors' fees (ledger group other
-- than "F"). None of them is offered to the clerk's transaction entry.
INSERT OR IGNORE INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode,
    isInventory, isORVA, isBilling) VALUES
    ('CF', 'SENIOR CITIZEN DISCOUNT', 'N', 'BILL', 'C', 'H', '1140', '1240', 0, 0, 1),
    ('PW', 'PERSON WITH DISABILITY DISCOUNT', 'N', 'BILL', 'C', 'H', '1141', '1241', 0, 0, 1),
    ('EM', 'EMPLOYEE DISCOUNT', 'N', 'BILL', 'C', 'H', '1142', '1242', 0, 0, 1),
    ('CO', 'COURTESY DISCOUNT', 'N', 'BILL', 'C', 'H', '1143', '1243', 0, 0, 1),
    ('FD', 'DISCOUNT ON PROFESSIONAL FEE', 'N', 'BILL', 'P', 'D', '1144', '1244', 0, 0, 1),
    ('95', 'VAT EXEMPTION - PNF', 'N', 'BILL', 'C', 'H', '1145', '1245', 0, 0, 1),
    ('96', 'VAT EXEMPTION - NON-PNF', 'N', 'BILL', 'C', 'H', '1146', '1246', 0, 0, 1),
    ('97', 'VAT EXEMPTION - ARSP', 'N', 'BILL', 'C', 'H', '1147', '1247', 0, 0, 1),
    ('98', 'VAT EXEMPTION - PH SUPPLIES', 'N', 'BILL', 'C', 'H', '1148', '1248', 0, 0, 1),
    ('RV', 'REFUND', 'N', 'CASH', 'D', 'H', '1149', '1249', 0, 0, 1),
    ('99', 'MEDICARE REFUND', 'N', 'CASH', 'D', 'H', '1150', '1250', 0, 0, 1),
    ('WD', 'WITHHOLDING TAX ON PROFESSIONAL FEE', 'N', 'CASH', 'P', 'W', '1151', '1251', 0, 0, 1),
    ('PK', 'PACKAGE DEAL', 'N', 'BILL', 'D', 'H', '1152', '1252', 0, 0, 1),
    ('EP', 'PACKAGE DEAL ADJUSTMENT', 'N', 'BILL', 'D', 'H', '1153', '1253', 0, 0, 1);

-- A folder made before the courtesy discount had a code of its own kept it under the CT scan's.
UPDATE Billing.tbBillDiscountType SET DiscountCode = 'CO'
 WHERE DiscountCode = 'CT' AND Description = 'COURTESY DISCOUNT'
   AND NOT EXISTS (SELECT 1 FROM Billing.tbBillDiscountType WHERE DiscountCode = 'CO');
