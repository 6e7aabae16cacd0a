-- Billing..sp_ORVA_CancelInvoiceMaster
-- Cancels a transmittal: its header stays, marked, and its admissions are free to go on another.
-- ?1 transmittal number
UPDATE Billing.tbOrvaInvoiceMaster SET Cancelled = 1 WHERE InvoiceNumber = ?1;
DELETE FROM Billing.tbOrvaInvoiceDetail WHERE InvoiceNumber = ?1;
