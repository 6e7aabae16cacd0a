-- One doctor's fee lines over a period, in both ledgers: built here so that an older folder pays
-- for them once, on upgrade day, in the upgrade's own step.
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillDailyBill_ItemDate ON tbBillDailyBill(ItemID, TransDate);
CREATE INDEX IF NOT EXISTS Billing.ix_tbBillOPDailyOut_ItemDate ON tbBillOPDailyOut(ItemID, TransDate);
