-- Billing..sp_BILLING_LoadHospCharges_Columns_PerItem
-- The hospital charges of an admission item by item for the itemized bill partition: one line per
-- revenue code and item, its charges less the credits against them, with the primary's share the
-- last itemized partition saved for it.
-- ?1 admission number
-- Result: RevenueID, Description (the department), ItemID, ItemDesc, Amount, Discount, PHIC, hmo, DrCr, LGRP
WITH lines AS (
    SELECT b.RevenueID, ifnull(b.ItemID, '') AS ItemID, tsql_sum(b.Signed) AS Amount
      FROM Billing.vwBillLedgerLines b
     WHERE b.IDNum = ?1 AND b.BillPart = 'H'
     GROUP BY b.RevenueID, ifnull(b.ItemID, '')
    HAVING tsql_sum(b.Signed) <> 0
)
SELECT l.RevenueID, ifnull(v.ItemName, l.RevenueID) AS Description, l.ItemID,
       coalesce(e.Description, nullif(l.ItemID, ''), v.ItemName, l.RevenueID) AS ItemDesc, l.Amount, 0 AS Discount,
       0 AS PHIC,
       ifnull((SELECT tsql_sum(ifnull(h.HMO, 0)) FROM Billing.tbBillHMOCharges h
                WHERE h.IDNum = ?1 AND h.Detailed = 1 AND h.RevenueID = l.RevenueID
                  AND ifnull(h.ItemID, '') = l.ItemID), 0) AS hmo,
       ifnull(v.DrCr, 'D') AS DrCr, ifnull(v.LGRP, 'H') AS LGRP
  FROM lines l
  LEFT JOIN Build_File.tbCoRevenueCode v ON v.RevenueID = l.RevenueID
  LEFT JOIN Build_File.tbCoExamination e ON e.SectionID = l.RevenueID AND e.ExamID = l.ItemID
 ORDER BY l.RevenueID, l.ItemID;
