-- Billing..sp_Report_BankRemittance_Disk_Card
-- Prepares the bank's diskette lines for DiskStringReportCard: one record per doctor with a bank account, of
-- the fees posted under the document numbers IyymmddCD whose period's end falls within the
-- period, the net amount after withholding tax and charges. The lines of source 'CD' are replaced.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- Result: none
DELETE FROM Billing.tbOrvaBankDiskette WHERE Source = 'CD';
WITH arg AS (SELECT 'CD' AS Source, 'CD' AS PayType, 'I' AS PatientType, 'I%CD' AS DocNumbers)
-- Include: bankdiskette.sqlpart
