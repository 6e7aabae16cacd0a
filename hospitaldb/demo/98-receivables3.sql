-- The sections of the demo hospital's departments: the wards, the private rooms and the out-patient
-- department, by the first letter of their stations.
INSERT OR IGNORE INTO Billing.tbOrvaDepartmentSection (RevenueID, SectionName) VALUES
    ('RB', 'W - WARDS'),
    ('RB', 'S - PRIVATE ROOMS AND SUITES'),
    ('LB', 'W - WARD REQUESTS'),
    ('LB', 'S - PRIVATE ROOM REQUESTS'),
    ('LB', 'O - OUT-PATIENT REQUESTS'),
    ('MD', 'O - OUT-PATIENT CLINICS');
