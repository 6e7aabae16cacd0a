-- Billing..sp_Report_BankRemittance_Disk_Check
-- Prepares the bank's diskette lines for DiskStringReport (check tab): one record per doctor with a bank account, of
-- the fees posted under the document numbers IyymmddCH whose period's end falls within the
-- period, the net amount after withholding tax and charges. The check tab prints through the in-patients' report, so its lines replace those of source 'I'.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- Result: none
DELETE FROM Billing.tbOrvaBankDiskette WHERE Source = 'I';
WITH arg AS (SELECT 'I' AS Source, 'CH' AS PayType, 'I' AS PatientType, 'I%CH' AS DocNumbers)
-- Include: bankdiskette.sqlpart
