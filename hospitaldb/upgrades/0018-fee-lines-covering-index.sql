-- The ledgers' doctor-and-date index now holds what the fee reports read of each line; the
-- narrower one is made again by the schema.
DROP INDEX IF EXISTS Billing.ix_tbBillDailyBill_ItemDate;
DROP INDEX IF EXISTS Billing.ix_tbBillOPDailyOut_ItemDate;
