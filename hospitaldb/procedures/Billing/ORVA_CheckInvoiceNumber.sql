-- Billing..ORVA_CheckInvoiceNumber
-- A billing statement (transmittal) by its number, with the company it was sent to.
-- ?1 statement number
-- Result: Status ("C" cancelled, else ""), AccountNum, Company, CompanyID
SELECT CASE WHEN ifnull(m.Cancelled, 0) <> 0 THEN 'C' ELSE '' END AS Status, m.AccountNum, c.Company, c.CompanyID
  FROM Billing.tbOrvaInvoiceMaster m
  LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = m.AccountNum
 WHERE m.InvoiceNumber = ?1;
