-- BILLING..sp_ORVA_SaveCharges_Discount
-- Posts one line of a discount: a doctor's fee discount ("FD"), the reversal of an earlier
-- total, a VAT part or the discount total, stamped with the server's date and time. In-patient
-- lines (type "I") go to Billing..tbBillDailyBill, others to Billing..tbBillOPDailyOut. The
-- quantity and the amount are texts of numbers (grouping commas allowed); a text that is not a
-- number is refused by the tables, and nothing is posted.
-- ?1 patient type: "I" or "O"
-- ?2 admission or visit number
-- ?3 hospital number
-- ?4 reference number (the control number, or the earlier one on a reversal)
-- ?5 revenue code
-- ?6 item code (the doctor's code on an "FD" line)
-- ?7 quantity ("1", "-1" on a reversal)
-- ?8 amount
-- ?9 user id
-- ?10 room
-- ?11 debit/credit flag: "C", or "P" on a doctor's fee line
-- ?12 (empty)
-- ?13 (empty)
-- Result: none
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, TransDate)
SELECT ?2, ?3, ?4, ?5, ?6, CAST(replace(trim(?7), ',', '') AS REAL), CAST(replace(trim(?8), ',', '') AS REAL), ?9, ?10, ?11,
       strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
 WHERE upper(trim(ifnull(?1, ''))) = 'I';
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr, TransDate)
SELECT ?2, ?3, ?4, ?5, ?6, CAST(replace(trim(?7), ',', '') AS REAL), CAST(replace(trim(?8), ',', '') AS REAL), ?9, ?10, ?11,
       strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
 WHERE upper(trim(ifnull(?1, ''))) <> 'I';
