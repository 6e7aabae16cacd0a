-- Billing..sp_ORVA_UpdateEmployeesDepartment
-- Records the department of an employee's account, replacing the one it had. The codes are
-- stored as they come; an empty department code is stored as empty.
-- ?1 account code
-- ?2 department code
-- Result: none
INSERT INTO Billing.tbOrvaEmployeeDepartment (AccountNum, DepartmentID, DateUpdated)
VALUES (ifnull(?1, ''), ifnull(?2, ''), datetime('now', 'localtime'))
ON CONFLICT (AccountNum) DO UPDATE SET DepartmentID = excluded.DepartmentID, DateUpdated = excluded.DateUpdated;
