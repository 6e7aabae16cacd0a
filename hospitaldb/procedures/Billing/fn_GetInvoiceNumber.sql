-- Billing.dbo.fn_GetInvoiceNumber
-- The endorsement (invoice) number under which an admission's bill was sent to its payer; Null
-- while it has not been endorsed. The endorsements are written by the company-billing windows;
-- until a data folder holds them, no admission has one.
-- Returns: scalar
-- ?1 admission or consultation number
SELECT NULL AS InvoiceNumber WHERE ?1 IS NOT NULL;
