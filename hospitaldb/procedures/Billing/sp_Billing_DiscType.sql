-- Billing..sp_Billing_DiscType
-- The discount types of a list: the code, two blanks and the description ("SC  SENIOR CITIZEN"),
-- in their sort order.
-- ?1 list ("3": the discount window's)
-- ?2 filter (empty: every type)
-- Result: DiscountType
SELECT DiscountCode || '  ' || ifnull(Description, '') AS DiscountType
  FROM Billing.tbBillDiscountType
 WHERE ifnull(?2, '') = '' OR DiscountCode = ?2
 ORDER BY SortOrder, DiscountCode;
