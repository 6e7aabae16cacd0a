-- BILLING..sp_Orva_LoadAssessmentDetails
-- The lines of one assessment, in the order they were charged.
-- ?1 assessment number
-- Result: Name, RevenueID, ItemName, Quantity, Amount, ORNumber, RecordStatus
SELECT A.Name, A.RevenueID, R.ItemName, A.Quantity, A.Amount, A.ORNumber, A.RecordStatus
  FROM Billing.tbCashassessment A
  LEFT JOIN Build_File.tbCoRevenueCode R ON R.RevenueID = A.RevenueID
 WHERE A.RefNum = ?1
 ORDER BY A.LineID;
