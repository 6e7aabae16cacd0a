-- The hospital's employees: the people who log in, the clerks named on admissions, and the users
-- whose rights the user-settings window edits. The login credentials are kept apart from this
-- table; it holds only who an employee is and where he works.
CREATE TABLE IF NOT EXISTS Password.tbPasswordMain (
    EmployeeID    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "EmployeeID must not be empty" CHECK (trim(EmployeeID) <> ''),
    LastName      TEXT COLLATE NOCASE,
    FirstName     TEXT COLLATE NOCASE,
    MiddleName    TEXT COLLATE NOCASE,
    -- Department code: "7" credit and collection, "47" cashier, "2" billing, ...
    DepartmentID  TEXT COLLATE NOCASE,
    Position      TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Password.ix_tbPasswordMain_Department ON tbPasswordMain(DepartmentID, LastName);
