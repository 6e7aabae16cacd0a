-- The withholding-tax report and other reports of a period read the doctors' fee lines of both
-- ledgers by their date: an index by the line's kind and date serves them instead of every line
-- of the hospital. The schema files make the same indexes for a new folder.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDailyBill_DrCrDate ON tbBillDailyBill(DrCr, TransDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillOPDailyOut_DrCrDate ON tbBillOPDailyOut(DrCr, TransDate);
