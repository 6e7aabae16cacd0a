-- Billing..sp_ORVA_LoadSOAFooter
-- The ten footer lines of an admission's statement with the clerk who last saved each (his name
-- and id). No row when no line was ever saved.
-- ?1 admission or consultation number
-- Result: Footer1 to Footer10, UserName1 to UserName10, UserID1 to UserID10
SELECT max(CASE WHEN f.LineNo = 1 THEN f.Footer END) AS Footer1,
       max(CASE WHEN f.LineNo = 2 THEN f.Footer END) AS Footer2,
       max(CASE WHEN f.LineNo = 3 THEN f.Footer END) AS Footer3,
       max(CASE WHEN f.LineNo = 4 THEN f.Footer END) AS Footer4,
       max(CASE WHEN f.LineNo = 5 THEN f.Footer END) AS Footer5,
       max(CASE WHEN f.LineNo = 6 THEN f.Footer END) AS Footer6,
       max(CASE WHEN f.LineNo = 7 THEN f.Footer END) AS Footer7,
       max(CASE WHEN f.LineNo = 8 THEN f.Footer END) AS Footer8,
       max(CASE WHEN f.LineNo = 9 THEN f.Footer END) AS Footer9,
       max(CASE WHEN f.LineNo = 10 THEN f.Footer END) AS Footer10,
       max(CASE WHEN f.LineNo = 1 THEN u.Name END) AS UserName1,
       max(CASE WHEN f.LineNo = 2 THEN u.Name END) AS UserName2,
       max(CASE WHEN f.LineNo = 3 THEN u.Name END) AS UserName3,
       max(CASE WHEN f.LineNo = 4 THEN u.Name END) AS UserName4,
       max(CASE WHEN f.LineNo = 5 THEN u.Name END) AS UserName5,
       max(CASE WHEN f.LineNo = 6 THEN u.Name END) AS UserName6,
       max(CASE WHEN f.LineNo = 7 THEN u.Name END) AS UserName7,
       max(CASE WHEN f.LineNo = 8 THEN u.Name END) AS UserName8,
       max(CASE WHEN f.LineNo = 9 THEN u.Name END) AS UserName9,
       max(CASE WHEN f.LineNo = 10 THEN u.Name END) AS UserName10,
       max(CASE WHEN f.LineNo = 1 THEN f.UserID END) AS UserID1,
       max(CASE WHEN f.LineNo = 2 THEN f.UserID END) AS UserID2,
       max(CASE WHEN f.LineNo = 3 THEN f.UserID END) AS UserID3,
       max(CASE WHEN f.LineNo = 4 THEN f.UserID END) AS UserID4,
       max(CASE WHEN f.LineNo = 5 THEN f.UserID END) AS UserID5,
       max(CASE WHEN f.LineNo = 6 THEN f.UserID END) AS UserID6,
       max(CASE WHEN f.LineNo = 7 THEN f.UserID END) AS UserID7,
       max(CASE WHEN f.LineNo = 8 THEN f.UserID END) AS UserID8,
       max(CASE WHEN f.LineNo = 9 THEN f.UserID END) AS UserID9,
       max(CASE WHEN f.LineNo = 10 THEN f.UserID END) AS UserID10
  FROM Billing.tbBillSOAFooter AS f
  LEFT JOIN (SELECT EmployeeID AS UserID, trim(ifnull(FirstName, '') || ' ' || ifnull(LastName, '')) AS Name
               FROM Password.tbPasswordMain) AS u ON u.UserID = f.UserID
 WHERE f.IDNum = ?1
HAVING count(*) > 0;
