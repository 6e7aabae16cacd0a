-- Billing..ORVA_LoadPostedSummaryLog
-- The aging summary posted for a report date and a company, with who posted it and when.
-- ?1 report date
-- ?2 company code
-- Result: TransDate, UserName
SELECT S.TransDate, ifnull(U.LastName || ', ' || U.FirstName, S.UserID) AS UserName
  FROM Billing.tbOrvaPostedSummaryLog S
  LEFT JOIN Password.tbPasswordMain U ON U.EmployeeID = S.UserID
 WHERE S.ReportDate = date(?1) AND S.AccountNum = ?2;
