-- BILLING..spPre_SearchPackageDetailsII
-- The items of a package, in the order of their revenue codes.
-- ?1 package code
-- Result: RevenueID, ItemID, Description, Amount, Qty, GroupCode
SELECT RevenueID, ItemID, Description, Amount, Qty, ifnull(GroupCode, '0') AS GroupCode
  FROM Build_File.tbCoAdmPackage_Items
 WHERE PackageID = ?1
 ORDER BY RevenueID, ItemID;
