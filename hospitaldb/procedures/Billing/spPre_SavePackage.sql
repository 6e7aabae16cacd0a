-- BILLING..spPre_SavePackage
-- Records one charge of an admission's package, or one of its summary rows.
-- ?1 admission number
-- ?2 revenue code (empty on a summary row)
-- ?3 item code
-- ?4 description (the package name on a summary row)
-- ?5 amount
-- ?6 quantity
-- ?7 package code
-- ?8 reference number of the charge
-- ?9 remarks (empty)
-- ?10 date and time of the charge, "mm/dd/yyyy hh:mm:ss"
-- Result: none
INSERT INTO Billing.tbPrePackage (IDNum, RevenueID, ItemID, Description, Amount, Qty, PackageCode, RefNum, Remarks, ChargeDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10);
