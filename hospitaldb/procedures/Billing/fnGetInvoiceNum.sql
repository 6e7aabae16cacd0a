-- Billing..fnGetInvoiceNum
-- The invoice (billing statement) number under which an admission's bill was sent to a payer
-- account; Null when it has not been invoiced to that account. The invoices are written by the
-- company-billing windows; until a data folder holds them, no admission counts as invoiced.
-- Returns: scalar
-- ?1 admission or consultation number
-- ?2 payer account number
SELECT NULL AS InvoiceNum WHERE ?1 IS NOT NULL AND ?2 IS NOT NULL;
