-- A commission-paid run keeps the item it was run for, which its reprint prints again.
ALTER TABLE Billing.tbOrvaCommission ADD COLUMN ItemID TEXT COLLATE NOCASE;
