-- BILLING..sp_BILLING_SaveDiscountDetails_New
-- Saves one discounted line of a discount posting.
-- ?1 admission number
-- ?2 discount code
-- ?3 description
-- ?4 discount (a number)
-- ?5 gross charges (a number)
-- ?6 control number ("D" and the number)
-- ?7 PhilHealth share (a number)
-- ?8 revenue code
-- ?9 account
-- ?10 remarks (empty)
-- Result: none
INSERT INTO Billing.tbBillDiscountDetails
       (IDNum, DiscountCode, Description, Discount, Gross, ControlNum, PHIC, RevenueID, AccountNum, Remarks, TransDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'));
