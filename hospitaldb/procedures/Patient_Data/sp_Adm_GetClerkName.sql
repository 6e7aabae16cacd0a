-- Patient_Data..sp_Adm_GetClerkName
-- The name of an employee (the admitting, billing or discharge clerk of an admission) by his
-- employee ID. No row when the ID is unknown.
-- ?1 employee ID of the clerk
-- Result: EmployeeID, employeename ("LASTNAME, FIRSTNAME MIDDLENAME")
SELECT EmployeeID,
       trim(ifnull(LastName, '') || ', ' || trim(ifnull(FirstName, '') || ' ' || ifnull(MiddleName, ''))) AS employeename
  FROM Password.tbPasswordMain
 WHERE EmployeeID = ?1;
