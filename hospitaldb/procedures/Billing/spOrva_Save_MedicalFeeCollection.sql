-- Billing..spOrva_Save_MedicalFeeCollection
-- Saves a register entry: "NEW" takes the next number of the series (larger than every earlier
-- one) for a new entry; an existing number is saved again with the values given. The number
-- saved is the result, so the caller never reads it back from the table.
-- ?1 control number, or NEW
-- ?2 user code, or ALL
-- ?3 start date
-- ?4 end date
-- ?5 doctor category code (may be empty)
-- Result: ControlNo
INSERT INTO Billing.tbOrvaMedicalFeeCollectionNumber (ID, LastControlNo) VALUES (1, 0) ON CONFLICT (ID) DO NOTHING;
UPDATE Billing.tbOrvaMedicalFeeCollectionNumber SET LastControlNo = LastControlNo + 1 WHERE ID = 1 AND upper(trim(?1)) = 'NEW';
INSERT INTO Billing.tbOrvaMedicalFeeCollection (ControlNo, UserId, StartDate, EndDate, DocCategory, DateSaved)
SELECT CASE WHEN upper(trim(?1)) = 'NEW' THEN printf('%08d', n.LastControlNo) ELSE trim(?1) END,
       trim(?2), date(?3), date(?4), trim(ifnull(?5, '')), getdate()
  FROM Billing.tbOrvaMedicalFeeCollectionNumber AS n
 WHERE n.ID = 1
ON CONFLICT (ControlNo) DO UPDATE SET UserId = excluded.UserId, StartDate = excluded.StartDate,
       EndDate = excluded.EndDate, DocCategory = excluded.DocCategory, DateSaved = excluded.DateSaved;
SELECT CASE WHEN upper(trim(?1)) = 'NEW' THEN printf('%08d', LastControlNo) ELSE trim(?1) END AS ControlNo
  FROM Billing.tbOrvaMedicalFeeCollectionNumber
 WHERE ID = 1;
