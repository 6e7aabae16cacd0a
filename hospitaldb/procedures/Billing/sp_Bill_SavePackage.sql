-- BILLING..sp_Bill_SavePackage
-- Hands an admission's package over to billing: the admission is billed under the package.
-- ?1 package code
-- ?2 admission number
-- Result: none
INSERT INTO Billing.tbBillPackage (IDNum, PackageCode, TransDate)
VALUES (?2, ?1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
ON CONFLICT (IDNum) DO UPDATE SET PackageCode = excluded.PackageCode, TransDate = excluded.TransDate;
