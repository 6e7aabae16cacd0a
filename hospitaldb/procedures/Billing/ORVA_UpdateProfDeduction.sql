-- Billing..ORVA_UpdateProfDeduction
-- Records the clerk's deduction from one doctor's fee on an admission or consultation, to be
-- posted by Billing..ORVA_SaveProfSalaryDeduction; it replaces the one the clerk recorded for
-- that doctor before.
-- ?1 admission or consultation number
-- ?2 user id
-- ?3 doctor code
-- ?4 deduction, a number
-- Result: none
INSERT OR REPLACE INTO Billing.tbOrvaProfSalaryDeduction (UserID, IDNum, DoctorID, Deduction, DateRecorded)
VALUES (?2, ?1, ?3, orva_amount(?4), getdate());
