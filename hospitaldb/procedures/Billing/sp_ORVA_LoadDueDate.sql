-- Billing..sp_ORVA_LoadDueDate
-- The due date stored with an admission's receivable: always one row, DueDate Null when the
-- admission has no receivable row or no due date.
-- ?1 admission or out-patient visit number
-- Result: DueDate
SELECT (SELECT DueDate FROM Billing.tbOrvaMaster WHERE IDNum = ?1) AS DueDate;
