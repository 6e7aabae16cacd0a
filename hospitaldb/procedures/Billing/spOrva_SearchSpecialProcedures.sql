-- Billing..spOrva_SearchSpecialProcedures
-- The special-procedure and material charge lines of an admission or consultation (revenue codes
-- SP special procedures, CA lithotripter, MT doctor's materials, DX doctor's medicines), oldest
-- first, each with the description written for it (empty when none).
-- ?1 admission or consultation number
-- Result (by position): RevenueID, RefNum, Amount, UserID, Quantity, RevenueName, TransDate,
--         Specification, RequestNo
SELECT l.RevenueID, l.RefNum, l.Amount, l.UserID, l.Quantity, ifnull(r.ItemName, '') AS RevenueName, l.TransDate,
       ifnull(s.Specification, '') AS Specification, '' AS RequestNo
  FROM (SELECT TransNum, RevenueID, RefNum, Amount, UserID, Quantity, TransDate, IDNum
          FROM Billing.tbBillDailyBill WHERE IDNum = ?1 AND RevenueID IN ('SP', 'CA', 'MT', 'DX')
        UNION ALL
        SELECT TransNum, RevenueID, RefNum, Amount, UserID, Quantity, TransDate, IDNum
          FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND RevenueID IN ('SP', 'CA', 'MT', 'DX')) AS l
  LEFT JOIN Build_File.tbCoRevenueCode AS r ON r.RevenueID = l.RevenueID
  LEFT JOIN Billing.tbOrvaSpecialProcedure AS s
         ON s.IDNum = l.IDNum AND s.RefNum = l.RefNum AND s.RevenueID = l.RevenueID AND s.RequestNo = ''
 ORDER BY l.TransDate, l.TransNum;
