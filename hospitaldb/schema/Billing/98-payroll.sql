-- Tables of the payroll deduction of employees' hospital accounts.

-- The hospital employee whose salary answers for a patient's accounts (the employee himself or
-- one of his dependants), with the employee's business classification (Build_File..tbCoBusinessClass).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaPayrollEmployee (
    HospNum       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
                  CONSTRAINT "HospNum must not be empty" CHECK (trim(HospNum) <> ''),
    EmployeeNo    TEXT COLLATE NOCASE,
    EmployeeName  TEXT COLLATE NOCASE,
    ClassCode     TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS Billing.ix_tbOrvaPayrollEmployee_ClassCode ON tbOrvaPayrollEmployee(ClassCode, HospNum);

-- The unpaid accounts a payroll clerk listed last, one row an account in listing order, rewritten
-- by each listing of that clerk (Billing..sp_ORVA_ShowEmployeesUnpaidAccount_Ver2).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaPayrollDeductionList (
    UserID    TEXT COLLATE NOCASE NOT NULL,
    Seq       INTEGER NOT NULL,
    IDNum     TEXT COLLATE NOCASE,
    HospNum   TEXT COLLATE NOCASE,
    PxName    TEXT COLLATE NOCASE,
    Employee  TEXT COLLATE NOCASE,
    HB        MONEY,
    MD        MONEY,
    PRIMARY KEY (UserID, Seq)
);

-- The doctors'-fee deductions a payroll clerk has recorded and not yet posted: one row a doctor of
-- an admission, the last deduction recorded for him replacing the one before; posting writes
-- them to the ledger and removes them (Billing..ORVA_SaveProfSalaryDeduction).
CREATE TABLE IF NOT EXISTS Billing.tbOrvaProfSalaryDeduction (
    UserID        TEXT COLLATE NOCASE NOT NULL,
    IDNum         TEXT COLLATE NOCASE NOT NULL,
    DoctorID      TEXT COLLATE NOCASE NOT NULL,
    Deduction     MONEY,
    DateRecorded  DATETIME,
    PRIMARY KEY (UserID, IDNum, DoctorID)
);
