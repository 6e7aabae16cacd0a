-- Billing..ORVA_SaveProfSalaryDeduction
-- Posts the doctors'-fee deductions the clerk has recorded: one line each, revenue code "SD" with
-- the doctor's code and flag "P" (a credit against the doctor's fee), on the in-patient ledger for
-- an admission and on the out-patient ledger for a consultation; the recorded deductions are then
-- removed. A deduction recorded as 0 posts no line; with none recorded nothing changes.
-- ?1 user id
-- Result: none
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, TransDate)
SELECT r.IDNum, p.HospNum, '', 'SD', r.DoctorID, 1, r.Deduction, ?1, '', 'P', getdate()
  FROM Billing.tbOrvaProfSalaryDeduction r
  JOIN Patient_Data.tbPatient p ON p.IDNum = r.IDNum
 WHERE r.UserID = ?1 AND r.Deduction <> 0;

INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, TransDate)
SELECT r.IDNum, o.HospNum, '', 'SD', r.DoctorID, 1, r.Deduction, ?1, '', 'P', getdate()
  FROM Billing.tbOrvaProfSalaryDeduction r
  JOIN Patient_Data.tbOutPatient o ON o.IDNum = r.IDNum
 WHERE r.UserID = ?1 AND r.Deduction <> 0;

DELETE FROM Billing.tbOrvaProfSalaryDeduction WHERE UserID = ?1;
