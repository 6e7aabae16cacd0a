-- Billing..sp_ORVA_LoadInvoices
-- The transmittals still standing of an account, newest first, or the one transmittal of that
-- number.
-- ?1 a company or business-class code, or a transmittal number
-- Result: InvoiceDate, InvoiceNumber, Sender, Receiver, AccountNum, PatientType, DateReceived,
-- SecondDate, FreeText
SELECT date(InvoiceDate) AS InvoiceDate, InvoiceNumber, Sender, Receiver, AccountNum, PatientType, DateReceived,
       SecondDate, FreeText
  FROM Billing.tbOrvaInvoiceMaster
 WHERE (InvoiceNumber = ?1 OR AccountNum = ?1) AND ifnull(Cancelled, 0) = 0
 ORDER BY InvoiceDate DESC, InvoiceNumber DESC;
