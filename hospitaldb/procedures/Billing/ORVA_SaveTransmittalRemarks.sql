-- Billing..ORVA_SaveTransmittalRemarks
-- Stores the remarks of a transmittal (in place of any it had).
-- ?1 transmittal number
-- ?2 remarks
INSERT OR REPLACE INTO Billing.tbOrvaTransmittalRemarks (InvoiceNumber, Remarks) VALUES (?1, ?2);
