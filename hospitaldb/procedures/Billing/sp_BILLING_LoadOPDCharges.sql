-- Billing..sp_BILLING_LoadOPDCharges
-- The posted charge lines of an out-patient consultation, oldest first, as the consolidation
-- window lists them.
-- ?1 consultation number
-- Result: TransNum, RefNum, Revenue, ItemID, Quantity, Amount, Description, TransDate
SELECT l.TransNum, l.RefNum, l.RevenueID AS Revenue, ifnull(l.ItemID, '') AS ItemID, l.Quantity, l.Amount,
       ifnull(r.ItemName, '') AS Description, l.TransDate
  FROM Billing.tbBillOPDailyOut AS l
  LEFT JOIN Build_File.tbCoRevenueCode AS r ON r.RevenueID = l.RevenueID
 WHERE l.IDNum = ?1
 ORDER BY l.TransDate, l.TransNum;
