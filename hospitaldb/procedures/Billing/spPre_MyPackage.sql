-- BILLING..spPre_MyPackage
-- The admission's charges that belong to a package: debit lines not yet posted by a package
-- save whose revenue code and item are one of the package's items. Read item by item, so that only
-- the lines of the items' revenue codes are read of a long admission.
-- ?1 admission number
-- ?2 package code
-- Result: RevenueID, ItemID, Description, Amount, Quantity, RefNum, TransNum, ChargeDate, GroupCode
SELECT b.RevenueID, b.ItemID, ifnull(i.Description, b.RevenueID) AS Description, b.Amount, b.Quantity, b.RefNum, b.TransNum,
       strftime('%m/%d/%Y %H:%M:%S', b.TransDate) AS ChargeDate, ifnull(i.GroupCode, '0') AS GroupCode
  FROM Build_File.tbCoAdmPackage_Items i
 CROSS JOIN Billing.tbBillDailyBill b
 WHERE i.PackageID = ?2 AND b.IDNum = ?1 AND b.RevenueID = i.RevenueID AND b.DrCr = 'D' AND i.ItemID = ifnull(b.ItemID, '')
   AND ifnull(b.PackageMark, '') <> 'PK'
 ORDER BY b.TransNum;
