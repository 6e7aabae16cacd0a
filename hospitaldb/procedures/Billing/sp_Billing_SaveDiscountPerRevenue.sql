-- Billing..sp_Billing_SaveDiscountPerRevenue
-- Closes a per-item discount: its items saved under no type take the type, the control number
-- and the account.
-- ?1 admission number
-- ?2 control number
-- ?3 discount code
-- ?4 account
-- Result: none
UPDATE Billing.tbBillDiscountDetails
   SET DiscountCode = ?3, ControlNum = ?2, AccountNum = ?4
 WHERE IDNum = ?1 AND DiscountCode = '' AND ControlNum IS NULL;
