-- Billing..Orva_Save_LateChargesLog
-- Appends a row to the log of the openings and closings of accounts for late charges.
-- ?1 admission or consultation number
-- ?2 user id of the clerk
-- ?3 "OPEN" or "CLOSE"
-- Result: none
INSERT INTO Billing.tbOrvaLateChargesLog (IDNum, UserID, Action, TransDate)
VALUES (?1, ?2, upper(trim(?3)), strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'));
