-- Billing..spBilling_SearchItemsForDiscount_PHICPNF
-- The admission's charges grouped for a discount: per revenue code a heading line (ReportItem
-- "N") and its item line ("Y") with the charges, the PhilHealth share, the VAT part (12/112 of
-- the charges of medicines and supplies) and, for the senior-citizen and "PW" types, the
-- discount the hospital computes (20% of the charges less the VAT part and PhilHealth). Doctors'
-- fees are one item line per doctor under "MD". Credits are left out.
-- ?1 admission number
-- ?2 (empty)
-- ?3 discount code
-- Result: RevenueID, ReportItem, Description, Charges, PHIC, ReportOrder, ComputedVat, ItemID,
--         LocationID, SeniorDiscount, GSISDiscount
WITH charges AS (
    SELECT b.RevenueID, CASE WHEN b.RevenueID = 'MD' THEN b.ItemID ELSE '' END AS ItemID,
           sum(b.Amount) AS Charges
      FROM Billing.tbBillDailyBill b
     WHERE b.IDNum = ?1 AND b.DrCr IN ('D', 'P')
     GROUP BY b.RevenueID, CASE WHEN b.RevenueID = 'MD' THEN b.ItemID ELSE '' END
), lines AS (
    SELECT c.RevenueID, 'N' AS ReportItem, ifnull(r.ItemName, c.RevenueID) AS Description, 0 AS Charges, 0 AS PHIC,
           c.RevenueID || '0' AS ReportOrder, 0 AS ComputedVat, '' AS ItemID, '' AS LocationID,
           0 AS SeniorDiscount, 0 AS GSISDiscount
      FROM charges c LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = c.RevenueID
     WHERE c.RevenueID <> 'MD' OR c.ItemID = (SELECT min(ItemID) FROM charges WHERE RevenueID = 'MD')
    UNION ALL
    SELECT c.RevenueID, 'Y', CASE WHEN c.RevenueID = 'MD' THEN 'DR. ' || c.ItemID ELSE ifnull(r.ItemName, c.RevenueID) END,
           c.Charges, 0, c.RevenueID || '1' || c.ItemID,
           CASE WHEN c.RevenueID IN ('PH', 'CS') THEN round(c.Charges * 12.0 / 112, 2) ELSE 0 END,
           c.ItemID, ifnull(r.LocationID, ''),
           CASE WHEN ?3 IN ('CF', 'PW')
                THEN round((c.Charges - CASE WHEN c.RevenueID IN ('PH', 'CS') THEN round(c.Charges * 12.0 / 112, 2) ELSE 0 END) * 0.2, 2)
                ELSE 0 END,
           CASE WHEN c.RevenueID = 'LB' THEN round(c.Charges * 0.1, 2) ELSE 0 END
      FROM charges c LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = c.RevenueID
)
SELECT RevenueID, ReportItem, Description, Charges, PHIC, ReportOrder, ComputedVat, ItemID, LocationID,
       SeniorDiscount, GSISDiscount
  FROM lines
 ORDER BY ReportOrder;
