-- BILLING..spPre_SavePackageUnused
-- Records one package item the admission's charges did not use.
-- ?1 admission number
-- ?2 revenue code
-- ?3 item code
-- ?4 description
-- ?5 amount
-- ?6 quantity
-- ?7 package code
-- Result: none
INSERT INTO Billing.tbPrePackageUnused (IDNum, RevenueID, ItemID, Description, Amount, Qty, PackageCode)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7);
