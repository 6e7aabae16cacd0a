-- BILLING..spBilling_SearchFinancialUsers
-- Finds the employees of one department whose employee ID is the search text, or whose last name
-- begins with it (case ignored; blanks around the text ignored; "%" and "_" are plain letters
-- here). An exact ID comes first, then the others by last name, first name and ID. A blank search
-- text finds nobody.
-- ?1 department code: "47" cashier, "2" billing department, "7" credit and collection
-- ?2 search text: an employee ID or the first letters of a last name
-- Result: EmployeeID, employeename ("LASTNAME, FIRSTNAME MIDDLENAME"), LastName, FirstName, MiddleName, DepartmentID, Position
SELECT EmployeeID,
       trim(ifnull(LastName, '') || ', ' || trim(ifnull(FirstName, '') || ' ' || ifnull(MiddleName, ''))) AS employeename,
       LastName, FirstName, MiddleName, DepartmentID, Position
  FROM Password.tbPasswordMain, (SELECT trim(ifnull(?2, '')) AS t) AS s
 WHERE DepartmentID = ?1
   AND s.t <> ''
   AND (EmployeeID = s.t OR substr(LastName, 1, length(s.t)) = s.t COLLATE NOCASE)
 ORDER BY EmployeeID = s.t DESC, LastName, FirstName, EmployeeID;
