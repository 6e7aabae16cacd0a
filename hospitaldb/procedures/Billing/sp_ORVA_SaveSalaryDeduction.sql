-- BILLING..sp_ORVA_SaveSalaryDeduction
-- Posts one salary-deduction line of an employee-patient's admission or out-patient visit, on
-- the transaction date given. Lines of in-patient admissions (type "I") go to
-- Billing..tbBillDailyBill, all others to Billing..tbBillOPDailyOut. The quantity and the amount
-- are numbers or amount texts (grouping commas allowed; empty counts as 0); a text that is not a
-- number is refused, and nothing is posted. A cancellation comes as a negative amount under the
-- revenue's adjustment code. The line's payer account is the admission's or visit's own.
-- ?1 transaction date (mm/dd/yyyy)
-- ?2 patient type: "I" in-patient admission, "O" out-patient visit
-- ?3 admission or visit number (IDNum)
-- ?4 hospital number
-- ?5 document number
-- ?6 revenue code ("SF" or "SD")
-- ?7 item code
-- ?8 quantity
-- ?9 amount
-- ?10 user id
-- ?11 room
-- ?12 debit/credit flag
-- ?13 receivable code (ARCode, or ARAdjustCode of a cancellation)
-- Result: none
-- Include: salarydeductionline.sqlpart
INSERT INTO Billing.tbBillDailyBill
       (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, ARCode,
        AccountNum, TransDate)
SELECT IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, ARCode,
       AccountNum, TransDate
  FROM line
 WHERE InPatient;

-- Include: salarydeductionline.sqlpart
INSERT INTO Billing.tbBillOPDailyOut
       (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, ARCode,
        AccountNum, TransDate)
SELECT IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, ARCode,
       AccountNum, TransDate
  FROM line
 WHERE NOT InPatient;
