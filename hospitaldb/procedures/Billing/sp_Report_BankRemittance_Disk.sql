-- Billing..sp_Report_BankRemittance_Disk
-- Prepares the bank's diskette lines for DiskStringReport: one record per doctor with a bank account, of
-- the fees posted under the document numbers IyymmddCC whose period's end falls within the
-- period, the net amount after withholding tax and charges. The lines of source 'I' are replaced.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- Result: none
DELETE FROM Billing.tbOrvaBankDiskette WHERE Source = 'I';
WITH arg AS (SELECT 'I' AS Source, 'CC' AS PayType, 'I' AS PatientType, 'I%CC' AS DocNumbers)
-- Include: bankdiskette.sqlpart
