-- BILLING..spLoadAllPackageII
-- Every debit charge of the admission not yet posted by a package save (the package window
-- leaves out those already in its Actual Package grid).
-- ?1 admission number
-- Result: RevenueID, ItemID, Description, Amount, Quantity, RefNum, TransNum, ChargeDate, GroupCode
SELECT b.RevenueID, ifnull(b.ItemID, '') AS ItemID, ifnull(r.ItemName, b.RevenueID) AS Description, b.Amount, b.Quantity, b.RefNum,
       b.TransNum, strftime('%m/%d/%Y %H:%M:%S', b.TransDate) AS ChargeDate, '0' AS GroupCode
  FROM Billing.tbBillDailyBill b
  LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = b.RevenueID
 WHERE b.IDNum = ?1 AND b.DrCr = 'D' AND ifnull(b.PackageMark, '') <> 'PK'
 ORDER BY b.TransNum;
