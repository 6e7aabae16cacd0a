-- The index of a share line's number gained the statement's order (date, admission); the schema
-- makes it again with its new columns.
DROP INDEX IF EXISTS Billing.ix_tbOrvaShareLine_Num;
