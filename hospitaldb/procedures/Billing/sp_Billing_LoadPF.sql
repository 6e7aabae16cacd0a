-- Billing..sp_Billing_LoadPF
-- The doctors' fees still owed on an admission, one row per doctor whose fee lines exceed the
-- payments, discounts and withholdings against them (the ledger's one rule), in the order the fees
-- were posted; none when no fee is owed.
-- ?1 admission number
-- Result: DoctorID, DoctorName, Amount
SELECT b.ItemID AS DoctorID, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS DoctorName,
       tsql_total(b.Signed) AS Amount
  FROM Billing.vwBillLedgerLines b
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = b.ItemID
 WHERE b.IDNum = ?1 AND b.BillPart = 'F' AND ifnull(b.ItemID, '') <> ''
 GROUP BY b.ItemID
HAVING tsql_total(b.Signed) > 0
 ORDER BY min(b.Part), min(b.TransNum);
