-- Billing..sp_Report_BankRemittance_Disk_Check
-- Prepares the bank's diskette lines for DiskStringReport (check tab): one record per doctor with a bank account, of
-- the fees posted under the document numbers IyymmddCH whose period's end falls within the
-- period, the net amount after withholding tax and charges. The check tab prints through the in-patients' report, so its lines replace those of source 'I'.
-- ?1 start date "mm/dd/yyyy"
-- ?2 end date
-- Result: none
DELETE FROM Billing.tbOrvaBankDiskette WHERE Source = 'I';

INSERT INTO Billing.tbOrvaBankDiskette (Source, LineNo, BankRecord)
SELECT 'I', row_number() OVER (ORDER BY D.BankAccount),
       printf('%-20s%015d%-30s', replace(D.BankAccount, '-', ''),
              CAST(round(sum(F.Amount - round(F.Amount * F.WithholdingTax / 100, 2)
                             - round(F.Amount * F.ChargePercentage / 100, 2)), 2) * 100 AS INTEGER),
              substr(upper(ifnull(D.LastName, '') || ' ' || ifnull(D.FirstName, '')), 1, 30))
  FROM Billing.tbOrvaDoctorsFeePaid F
  JOIN Build_File.tbCoDoctor D ON D.DoctorID = F.ItemID AND ifnull(D.BankAccount, '') <> ''
 WHERE F.PayType = 'CH' AND F.PatientType = 'I' AND F.DocNumber LIKE 'I%CH'
   AND F.PostingDate BETWEEN date(?1) AND date(?2)
 GROUP BY D.DoctorID, D.BankAccount, D.LastName, D.FirstName;
