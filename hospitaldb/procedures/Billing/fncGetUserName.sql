-- Billing..fncGetUserName
-- The name of a user code, "FIRST LAST", from the employee file; Null for a code nobody has.
-- Returns: scalar
-- ?1 user (employee) code
SELECT trim(ifnull(FirstName, '') || ' ' || ifnull(LastName, '')) AS UserName
  FROM Password.tbPasswordMain
 WHERE EmployeeID = trim(?1);
