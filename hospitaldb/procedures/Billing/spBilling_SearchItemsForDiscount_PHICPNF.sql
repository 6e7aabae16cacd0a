-- Billing..spBilling_SearchItemsForDiscount_PHICPNF
-- The discount lines of an admission at a site whose PhilHealth shares are read with the
-- professional fees: here the same lines as spBilling_SearchItemsForDiscount, which the
-- stand-in database keeps in one view (Billing..vwDiscountItemLines).
-- ?1 admission number
-- ?2 (empty)
-- ?3 discount code
-- Result: RevenueID, ReportItem, Description, Charges, PHIC, ReportOrder, ComputedVat, ItemID,
--         LocationID, SeniorDiscount, GSISDiscount
SELECT RevenueID, ReportItem, Description, Charges, PHIC, ReportOrder, ComputedVat, ItemID, LocationID,
       CASE WHEN ?3 IN ('CF', 'PW') THEN SeniorBase ELSE 0 END AS SeniorDiscount, GSISDiscount
  FROM Billing.vwDiscountItemLines
 WHERE IDNum = ?1
 ORDER BY ReportOrder;
