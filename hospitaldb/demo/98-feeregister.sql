-- The doctors' fees collected last month by three cashiers, two register entries already issued
-- for it, the staff benefits of the month and the commission series.
INSERT INTO Billing.tbOrvaDoctorsFeeCollected (ORNumber, ORDate, UserID, IDNum, PatientName, DoctorID, AccountNum, Amount)
SELECT c.orn, date('now', 'localtime', 'start of month', '-1 month', '+' || c.d || ' days'), c.usr, c.idnum,
       -- the patient as the master file names him
       coalesce((SELECT upper(trim(m.LastName) || ', ' || trim(trim(m.FirstName) || ' ' || ifnull(m.MiddleName, '')))
                   FROM Patient_Data.tbPatient AS p JOIN Patient_Data.tbMaster AS m ON m.HospNum = p.HospNum
                  WHERE p.IDNum = c.idnum), c.name),
       c.doctor, c.account, c.amount
  FROM (SELECT '00071001' AS orn, 0 AS d, '2001' AS usr, '100037' AS idnum, 'SANTIAGO, LUZVIMINDA' AS name, '104' AS doctor,
               '1003' AS account, 6000.00 AS amount
        UNION ALL SELECT '00071002', 2, '2001', '100038', 'VILLANUEVA, ROMEO', '101', '00008041', 3000.00
        UNION ALL SELECT '00071003', 4, '1002', '100001', 'DELA CRUZ, JUANA', '101', '1001', 5000.00
        UNION ALL SELECT '00071004', 6, '1002', '100002', 'MANALO, PEDRO', '102', '1002', 12500.00
        UNION ALL SELECT '00071005', 9, '2001', '100003', 'REYES, ANTONIA', '103', '1003', 8000.00
        UNION ALL SELECT '00071006', 12, '3001', '100004', 'GARCIA, BENJAMIN', '101', '00008041', 3500.00
        UNION ALL SELECT '00071007', 15, '2001', '100002', 'MANALO, PEDRO', '104', '1002', 15000.00
        UNION ALL SELECT '00071008', 18, '1002', '100005', 'TORRES, ELENA', '105', '1001', 4200.00
        UNION ALL SELECT '00071009', 21, '3001', '100006', 'AQUINO, RAFAEL', '106', '1003', 2750.00
        UNION ALL SELECT '00071010', 24, '2001', '100007', 'MENDOZA, CARMELA', '107', '00008041', 6400.00
        UNION ALL SELECT '00071011', 27, '1002', '100001', 'DELA CRUZ, JUANA', '103', '1001', 1800.00) AS c;

INSERT INTO Billing.tbOrvaMedicalFeeCollectionNumber (ID, LastControlNo) VALUES (1, 2);
INSERT INTO Billing.tbOrvaMedicalFeeCollection (ControlNo, UserId, StartDate, EndDate, DocCategory, SavedBy, DateSaved)
VALUES ('00000001', 'ALL', date('now', 'localtime', 'start of month', '-1 month'),
        date('now', 'localtime', 'start of month', '-1 month', '+14 days'), '', '1001',
        datetime('now', 'localtime', 'start of month', '-1 month', '+15 days', '+9 hours')),
       ('00000002', '2001', date('now', 'localtime', 'start of month', '-1 month'),
        date('now', 'localtime', 'start of month', '-1 day'), '1', '1001',
        datetime('now', 'localtime', 'start of month', '+9 hours'));

INSERT INTO Billing.tbOrvaMedicalStaffBenefit (TransDate, EmployeeID, EmployeeName, Position, IDNum, RevenueID, ItemID,
    Description, Amount, Benefit)
SELECT date('now', 'localtime', 'start of month', '-1 month', '+' || b.d || ' days'), b.emp, b.name, b.pos, b.idnum,
       b.rev, b.item, b.descr, b.amount, b.benefit
  FROM (SELECT 3 AS d, '101' AS emp, 'ABELLANA, RODRIGO' AS name, 'ACTIVE CONSULTANT' AS pos, '100005' AS idnum,
               'LB' AS rev, 'LB001' AS item, 'COMPLETE BLOOD COUNT' AS descr, 250.00 AS amount, 250.00 AS benefit
        UNION ALL SELECT 5, '106', 'FLORENDO, ISIDRA', 'RESIDENT PHYSICIAN', '100006', 'XR', 'XR001', 'CHEST PA', 350.00, 175.00
        UNION ALL SELECT 11, '1003', 'CABRERA, DIOSDADA', 'COLLECTION CLERK', '100007', 'LB', 'LB001',
               'COMPLETE BLOOD COUNT', 250.00, 125.00
        UNION ALL SELECT 16, '104', 'DAGOHOY, MARIFE', 'COURTESY STAFF', '100003', 'US', 'US001', 'WHOLE ABDOMEN', 1800.00,
               900.00
        UNION ALL SELECT 22, '102', 'BAUTISTA-LIM, CORAZON', 'ACTIVE CONSULTANT', '100002', 'XR', 'XR001', 'CHEST PA', 350.00,
               350.00) AS b;

INSERT INTO Billing.tbOrvaCommissionNumber (LastCommissionNum) VALUES (7);
INSERT INTO Billing.tbOrvaCommission (CommissionNum, StartDate, EndingDate, RunDate, RunTime, RevenueID, ItemID)
VALUES ('00000007', date('now', 'localtime', 'start of month', '-2 months'),
        date('now', 'localtime', 'start of month', '-1 month', '-1 day'),
        datetime('now', 'localtime', 'start of month', '-1 month', '+2 days', '+14 hours', '+5 minutes', '+9 seconds'),
        '14:05:09', 'XR', 'XR001');
