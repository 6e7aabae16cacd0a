-- Billing..sp_Report_BankRemittance_Disk_Cash
-- Prepares the bank's diskette lines for DiskStringReportCash: one record per doctor with a bank account, of
-- the fees posted under the document numbers CyymmddCA whose period's end falls within the
-- period, the net amount after withholding tax and charges. The lines of source 'C' are replaced.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- Result: none
DELETE FROM Billing.tbOrvaBankDiskette WHERE Source = 'C';
WITH arg AS (SELECT 'C' AS Source, 'CC' AS PayType, 'C' AS PatientType, 'C%CA' AS DocNumbers)
-- Include: bankdiskette.sqlpart
