-- Login rows of the demo's credit-and-collection staff (department 7). None has a password yet:
-- each chooses one at his first login. 1001, the department head, may edit the user settings.
INSERT INTO Password.tbLoginUsers (EmployeeID, PasswordHash, CanEditUserSettings) VALUES
    ('1001', NULL, 1),
    ('1002', NULL, 0),
    ('1003', NULL, 0),
    ('1004', NULL, 0);
