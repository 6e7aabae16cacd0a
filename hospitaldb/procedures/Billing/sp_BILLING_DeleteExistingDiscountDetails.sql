-- Billing..sp_BILLING_DeleteExistingDiscountDetails
-- Deletes the details of an admission's earlier discount of a type before it is posted again.
-- ?1 admission number
-- ?2 discount code
-- Result: none
DELETE FROM Billing.tbBillDiscountDetails WHERE IDNum = ?1 AND DiscountCode = ?2;
