-- Billing..sp_Report_BankRemittance_Disk_OP
-- Prepares the bank's diskette lines for DiskStringReportOP: one record per doctor with a bank account, of
-- the fees posted under the document numbers OyymmddCC whose period's end falls within the
-- period, the net amount after withholding tax and charges. The lines of source 'O' are replaced.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- Result: none
DELETE FROM Billing.tbOrvaBankDiskette WHERE Source = 'O';
WITH arg AS (SELECT 'O' AS Source, 'CC' AS PayType, 'O' AS PatientType, 'O%CC' AS DocNumbers)
-- Include: bankdiskette.sqlpart
