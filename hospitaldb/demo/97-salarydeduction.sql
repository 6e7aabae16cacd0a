-- The employees' accounts of the demo hospital: the departments of the employees who are
-- patients. Every name and number here is invented.
INSERT OR IGNORE INTO Billing.tbOrvaEmployeeDepartment (AccountNum, DepartmentID, DateUpdated) VALUES
    ('00008041', 'ACC', '2025-01-06 09:00:00');
