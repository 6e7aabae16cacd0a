-- BILLING..sp_Billing_LoadDiscountRates
-- The rate table of a discount type for an account: the account's own rates, else those for
-- every account. No row: the rate is typed in the window.
-- ?1 discount code
-- ?2 account
-- ?3 (empty)
-- ?4 admission number
-- Result: RevenueID, Rate (percent), NetOfPHIC (by position)
SELECT RevenueID, Rate, NetOfPHIC
  FROM Billing.tbBillDiscountRates
 WHERE DiscountCode = ?1
   AND AccountNum = CASE WHEN EXISTS (SELECT 1 FROM Billing.tbBillDiscountRates
                                       WHERE DiscountCode = ?1 AND AccountNum = ifnull(?2, '') AND AccountNum <> '')
                         THEN ifnull(?2, '') ELSE '' END
 ORDER BY RevenueID;
