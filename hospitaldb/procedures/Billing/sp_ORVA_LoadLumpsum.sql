-- Billing..sp_ORVA_LoadLumpsum
-- The current data of an official receipt: its collector with his name, its account with the
-- company's name (the patient's name for a personal account), and its date. No row when there is
-- no such receipt.
-- ?1 OR number (trimmed by the caller)
-- Result: CollectorID, CollectorName, AccountNum, Company, TransDate
SELECT o.CollectorID,
       ifnull(k.CollectorName, '') AS CollectorName,
       o.AccountNum,
       ifnull(c.Company, ifnull(trim(m.LastName || ', ' || m.FirstName), '')) AS Company,
       o.TransDate
  FROM Billing.tbCashORMaster AS o
  LEFT JOIN Billing.tbCashCollector AS k ON k.CollectorID = o.CollectorID
  LEFT JOIN Build_File.tbCoCompany AS c ON c.AccountNum = o.AccountNum
  LEFT JOIN Patient_Data.tbMaster AS m ON m.HospNum = o.AccountNum
 WHERE o.RefNum = ?1;
