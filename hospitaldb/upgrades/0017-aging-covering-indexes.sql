-- The receivables' account index and the ledgers' admission indexes now hold what the agings read
-- of each receivable and of each line; the narrower ones are made again by the schema.
DROP INDEX IF EXISTS Billing.ix_tbOrvaMaster_AccountNum;
DROP INDEX IF EXISTS Billing.ix_tbBillDailyBill_IDNum;
DROP INDEX IF EXISTS Billing.ix_tbBillOPDailyOut_IDNum;
