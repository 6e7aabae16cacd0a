-- Billing..spOrva_SaveReceivedInvoice
-- Stores the receipt data of a transmittal: who received it, when, a second date and a free
-- text; an empty text stores none.
-- ?1 transmittal number
-- ?2 receiver
-- ?3 date received
-- ?4 second date
-- ?5 free text
UPDATE Billing.tbOrvaInvoiceMaster
   SET Receiver = nullif(?2, ''), DateReceived = nullif(?3, ''), SecondDate = nullif(?4, ''), FreeText = nullif(?5, '')
 WHERE InvoiceNumber = ?1;
