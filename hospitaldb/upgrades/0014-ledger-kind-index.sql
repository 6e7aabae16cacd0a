-- The ledgers' index of a line's kind and date made the planner read an admission's payments
-- through every payment line of the hospital (the kind is one of four letters) instead of the
-- admission's own lines; the period reports read the lines' date index.
DROP INDEX IF EXISTS Billing.ix_tbBillDailyBill_DrCrDate;
DROP INDEX IF EXISTS Billing.ix_tbBillOPDailyOut_DrCrDate;
