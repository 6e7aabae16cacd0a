-- Billing..sp_Orva_UpdateBSNum
-- Stamps an admission's account with the transmittal that bills it; a second stamp of the same
-- admission and account takes the place of the first.
-- ?1 admission or consultation number
-- ?2 transmittal number
-- ?3 company code (trimmed)
-- ?4 (one site only) IPD or OPD, the series the number came from
-- Also called with 3 values: the ones after them are then not sent
INSERT INTO Billing.tbOrvaInvoiceDetail (IDNum, AccountNum, InvoiceNumber, PatientType)
VALUES (?1, ifnull(?3, ''), ?2, ?4)
ON CONFLICT (IDNum, AccountNum) DO UPDATE SET InvoiceNumber = excluded.InvoiceNumber, PatientType = excluded.PatientType;
