-- Billing..sp_ORVA_LoadProfFees
-- The doctors' fees of an admission, one row per doctor: the doctor's code, "DR. " and name,
-- and the fee.
-- ?1 admission or consultation number
-- Result: ItemID, Reference, Amount
SELECT b.ItemID, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS Reference,
       sum(b.Amount) AS Amount
  FROM Billing.tbBillDailyBill b
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = b.ItemID
 WHERE b.IDNum = ?1 AND b.DrCr = 'P' AND ifnull(b.ItemID, '') <> ''
 GROUP BY b.ItemID
 ORDER BY min(b.TransNum);
