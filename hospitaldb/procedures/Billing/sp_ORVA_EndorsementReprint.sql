-- Billing..sp_ORVA_EndorsementReprint
-- Records the key by which a transmittal is reprinted (its number, or the site's form of it).
-- ?1 reprint key
INSERT OR REPLACE INTO Billing.tbEndorsementReprint (InvoiceNumber, TransDate) VALUES (?1, datetime('now', 'localtime'));
