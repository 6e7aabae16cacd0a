-- Tables of the employees' accounts: the department each employee's account belongs to.

-- The department of an employee's account (Billing..tbOrvaDepartment), one row an account,
-- rewritten whole by Billing..sp_ORVA_UpdateEmployeesDepartment.
CREATE TABLE IF NOT EXISTS Billing.tbOrvaEmployeeDepartment (
    AccountNum    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DepartmentID  TEXT COLLATE NOCASE,
    DateUpdated   DATETIME
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaEmployeeDepartment_DepartmentID
    ON tbOrvaEmployeeDepartment(DepartmentID, AccountNum);
