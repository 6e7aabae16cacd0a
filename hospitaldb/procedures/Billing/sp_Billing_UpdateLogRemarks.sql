-- Billing..sp_Billing_UpdateLogRemarks
-- Replaces the remarks of the user's open login row (LogOutDate Null) with the text sent; the
-- caller has already joined the old remarks and the new one. When the user has several open rows
-- (an earlier run that was killed), the row written is the one with the lowest number, the same
-- row that the caller's plain read of the open rows returns first. No open row: nothing changes.
-- ?1 employee code of the user
-- ?2 the whole new remarks text
-- Result: none
UPDATE Billing.tbBilling_UserLogin
   SET Remarks = ?2
 WHERE logsequence = (SELECT min(logsequence)
                        FROM Billing.tbBilling_UserLogin
                       WHERE EmployeeID = ?1 AND LogOutDate IS NULL);
