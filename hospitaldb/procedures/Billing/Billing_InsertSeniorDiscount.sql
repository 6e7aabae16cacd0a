-- Billing..Billing_InsertSeniorDiscount
-- Prepares the per-item discount of an admission: clears the per-item details of the type not yet
-- posted under a control number, so that the per-item search starts from the charges.
-- ?1 admission number
-- ?2 (empty)
-- ?3 discount code
-- Result: none
DELETE FROM Billing.tbBillDiscountDetails
 WHERE IDNum = ?1 AND DiscountCode = ?3 AND ControlNum IS NULL;
