-- Billing..SP_Billing_UserLogin_Update
-- Closes the user's run: every open login row of the user (LogOutDate Null) gets the server's
-- current date and time as its LogOutDate. Rows of earlier runs that were never closed are
-- closed with it.
-- ?1 employee code of the user
-- Result: none
UPDATE Billing.tbBilling_UserLogin
   SET LogOutDate = getdate()
 WHERE EmployeeID = ?1 AND LogOutDate IS NULL;
