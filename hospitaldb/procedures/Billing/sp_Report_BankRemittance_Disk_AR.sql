-- Billing..sp_Report_BankRemittance_Disk_AR
-- Prepares the bank's diskette lines for DiskStringReportAR: one record per doctor with a bank account, of
-- the fees posted under the document numbers AyymmddAR whose period's end falls within the
-- period, the net amount after withholding tax and charges. The lines of source 'A' are replaced.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- Result: none
DELETE FROM Billing.tbOrvaBankDiskette WHERE Source = 'A';
WITH arg AS (SELECT 'A' AS Source, 'CC' AS PayType, 'A' AS PatientType, 'A%AR' AS DocNumbers)
-- Include: bankdiskette.sqlpart
