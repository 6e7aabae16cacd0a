-- Billing..sp_Billing_LoadPF
-- The doctors' fees of an admission, one row per doctor with a fee; none when no doctor charged.
-- ?1 admission number
-- Result: DoctorID, DoctorName, Amount
SELECT b.ItemID AS DoctorID, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') AS DoctorName,
       sum(b.Amount) AS Amount
  FROM Billing.tbBillDailyBill b
  LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = b.ItemID
 WHERE b.IDNum = ?1 AND b.DrCr = 'P' AND ifnull(b.ItemID, '') <> ''
 GROUP BY b.ItemID
HAVING sum(b.Amount) <> 0
 ORDER BY min(b.TransNum);
