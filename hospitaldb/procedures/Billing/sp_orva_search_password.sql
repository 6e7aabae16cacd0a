-- Billing..sp_orva_search_password
-- An employee's names, position and department by his user id (never his password).
-- ?1 user id
-- Result: EmployeeID, LastName, FirstName, MiddleName, Position, Department
SELECT EmployeeID, LastName, FirstName, MiddleName, Position, DepartmentID AS Department
  FROM Password.tbPasswordMain WHERE EmployeeID = ?1;
