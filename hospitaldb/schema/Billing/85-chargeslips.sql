-- A charge slip is found by its reference number (reprint, change of account).
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDailyBill_RefNum ON tbBillDailyBill(RefNum);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillOPDailyOut_RefNum ON tbBillOPDailyOut(RefNum);
