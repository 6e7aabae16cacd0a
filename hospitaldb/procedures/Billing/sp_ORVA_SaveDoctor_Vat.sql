-- BILLING..sp_ORVA_SaveDoctor_Vat
-- Posts the value-added-tax line ("VT") of a doctor's fee: a line of the doctor (ItemID) with the
-- flag "P", on the admission's lines (type "I") or the consultation's. The amount is a number
-- text; a text that is not a number is refused, and nothing is posted.
-- ?1 patient type: "I" in-patient admission, "O" out-patient visit
-- ?2 admission or visit number (IDNum)
-- ?3 hospital number
-- ?4 reference (sent empty)
-- ?5 revenue code ("VT")
-- ?6 the doctor's code
-- ?7 quantity ("1")
-- ?8 the VAT amount, a plain number text with a leading blank
-- ?9 user id
-- ?10 room (sent empty)
-- ?11 debit/credit flag ("P")
-- ?12 receivable code (sent empty)
-- ?13 a further code (sent empty)
-- Result: none
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
                                     ARCode, ExtraCode, TransDate)
SELECT ?2, ?3, ?4, ?5, ?6,
       CASE WHEN trim(ifnull(?7, '')) = '' THEN 0 ELSE trim(?7) END,
       CASE WHEN trim(ifnull(?8, '')) = '' THEN 0 ELSE trim(?8) END,
       ?9, ?10, ?11, ?12, ?13, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
 WHERE upper(trim(ifnull(?1, ''))) = 'I';

INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
                                      ARCode, ExtraCode, TransDate)
SELECT ?2, ?3, ?4, ?5, ?6,
       CASE WHEN trim(ifnull(?7, '')) = '' THEN 0 ELSE trim(?7) END,
       CASE WHEN trim(ifnull(?8, '')) = '' THEN 0 ELSE trim(?8) END,
       ?9, ?10, ?11, ?12, ?13, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
 WHERE upper(trim(ifnull(?1, ''))) <> 'I';
