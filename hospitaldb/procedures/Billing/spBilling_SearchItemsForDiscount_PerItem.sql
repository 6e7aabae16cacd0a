-- Billing..spBilling_SearchItemsForDiscount_PerItem
-- The discount lines of an admission for a discount computed per item (the sites that itemise
-- HMO bills): here the lines of Billing..vwDiscountItemLines, one item line per revenue code and
-- per doctor, as spBilling_SearchItemsForDiscount gives them.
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
