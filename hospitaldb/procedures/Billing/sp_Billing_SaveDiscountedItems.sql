-- Billing..sp_Billing_SaveDiscountedItems
-- Saves one discounted item of a per-item discount (amounts as texts of numbers).
-- ?1 admission number
-- ?2 revenue code
-- ?3 item code
-- ?4 gross charges
-- ?5 discount
-- ?6 location
-- Result: none
INSERT INTO Billing.tbBillDiscountDetails (IDNum, DiscountCode, RevenueID, ItemID, Gross, Discount, LocationID, TransDate)
VALUES (?1, '', ?2, ?3, CAST(replace(?4, ',', '') AS REAL), CAST(replace(?5, ',', '') AS REAL), ?6,
        strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'));
