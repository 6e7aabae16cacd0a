-- Billing..sp_BILLING_RepListOfPendingRequest
-- The pending requests of an out-patient visit (or admission): the departments' requests that
-- were neither charged nor cancelled. Oldest first.
-- ?1 visit or admission number (IDNum)
-- Result: RequestNum, IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, RequestDate
SELECT RequestNum, IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, RequestDate
  FROM Billing.tbBillRequest
 WHERE IDNum = ?1 AND Status = 'P'
 ORDER BY RequestDate, RequestNum;
