-- BILLING..sp_Orva_LoadApplyToPF_Admission
-- The doctors of an admission or consultation, one row each in the order their fees were
-- posted, with the open fee: the fees less the payments, discounts and withholdings against them.
-- ?1 admission or consultation number
-- Result: ItemID, DoctorName, Amount
SELECT l.ItemID, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS DoctorName,
       total(l.Signed) AS Amount
  FROM Billing.vwBillLedgerLines l
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = l.ItemID
 WHERE l.IDNum = ?1 AND l.DrCr = 'P' AND ifnull(l.ItemID, '') <> ''
 GROUP BY l.ItemID
 ORDER BY min(l.Part), min(l.TransNum);
