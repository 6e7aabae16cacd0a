-- Billing..spBilling_SearchItemsForDiscount
-- The admission's charges grouped for a discount by revenue code (Billing..vwDiscountItemLines):
-- the heading and item lines with the charges, the VAT part and, for the senior-citizen and "PW"
-- types, the discount the hospital computes (20% of the charges less the VAT part).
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
