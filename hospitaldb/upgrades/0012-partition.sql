-- The bill partition keeps each partitioned line whole: its codes, description, shares, excess,
-- the two accounts and their incremental costs, and whether the itemized partition wrote it.
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN RevenueID TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN ItemID TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN Description TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN PHIC MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN HMO MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN Excess MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN Discount MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN DrCr TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN LGRP TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN Payment MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN MedicareType TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN HMO2 MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN PrimaryAccount TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN SecondaryAccount TEXT COLLATE NOCASE;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN PrimaryInCost MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN SecondaryInCost MONEY;
ALTER TABLE Billing.tbBillHMOCharges ADD COLUMN Detailed BIT DEFAULT 0;
