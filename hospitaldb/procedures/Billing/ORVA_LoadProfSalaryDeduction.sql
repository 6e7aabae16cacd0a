-- Billing..ORVA_LoadProfSalaryDeduction
-- The doctors whose fees are still owed on an admission or consultation, in the order their fees
-- were posted, with each one's open fee: the fees less the payments, discounts and deductions
-- against them.
-- ?1 admission or consultation number
-- ?2 user id
-- Result: ItemID, DoctorName, MD
SELECT l.ItemID, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS DoctorName,
       tsql_total(l.Signed) AS MD
  FROM Billing.vwBillLedgerLines l
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = l.ItemID
 WHERE l.IDNum = ?1 AND l.DrCr = 'P' AND ifnull(l.ItemID, '') <> ''
 GROUP BY l.ItemID
HAVING tsql_total(l.Signed) > 0
 ORDER BY min(l.Part), min(l.TransNum);
