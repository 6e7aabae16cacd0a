-- Billing..SP_Billing_UserLogin
-- Opens the login row of one run of a program: the user's row with LogOutDate Null, which the
-- remarks and the logout then find. The workstation proposes the row's number (the largest
-- present plus 1), but two workstations logging in at the same moment propose the same one, so
-- the proposal is taken only while it is free; otherwise the row gets the largest present plus 1.
-- Both are decided inside the one INSERT, under the database's write lock, so every login gets a
-- number of its own. An empty, non-numeric or non-positive proposal counts as taken.
-- The login time is the workstation's, stored as sent; when it is a date the backend could read
-- (ISO text) it also goes into LoginDate.
-- ?1 proposed log sequence (a whole number, or empty)
-- ?2 employee code of the user
-- ?3 log text, e.g. "LogIn (ORVA):"
-- ?4 the workstation's date and time when the program started
-- ?5 remarks the row starts with (normally empty)
-- Result: logsequence (the number the row got)
INSERT INTO Billing.tbBilling_UserLogin (logsequence, EmployeeID, LogText, LoginDate, LoginTimeText, LogOutDate, Remarks)
SELECT CASE
           WHEN p.n > 0 AND NOT EXISTS (SELECT 1 FROM Billing.tbBilling_UserLogin WHERE logsequence = p.n) THEN p.n
           ELSE (SELECT ifnull(max(logsequence), 0) + 1 FROM Billing.tbBilling_UserLogin)
       END,
       ?2, ?3,
       CASE WHEN ?4 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND julianday(?4) IS NOT NULL THEN ?4 END,
       ?4, NULL, ?5
FROM (SELECT CASE
                 WHEN typeof(?1) = 'integer' THEN ?1
                 WHEN typeof(?1) = 'real' AND ?1 = CAST(?1 AS INTEGER) THEN CAST(?1 AS INTEGER)
                 WHEN trim(?1) <> '' AND trim(?1) NOT GLOB '*[^0-9]*' AND length(trim(?1)) <= 18 THEN CAST(trim(?1) AS INTEGER)
             END AS n) AS p
RETURNING logsequence;
