-- BILLING..sp_ORVA_SaveCharges
-- Posts one transaction line of an admission or out-patient visit: a charge, a credit, a doctor's
-- fee or a payment, stamped with the server's date and time. Lines of in-patient admissions (type
-- "I") go to Billing..tbBillDailyBill, all others to Billing..tbBillOPDailyOut. Texts are stored as
-- sent. The quantity and the amount are numbers or amount texts (grouping commas allowed; empty
-- counts as 0); a text that is not a number is refused, and nothing is posted.
-- Callers send 12, 13, 14, 16 or 19 values. In the short form of 12 the twelfth value is the
-- line's payer account; in the longer forms the twelfth is the receivable code of the revenue and
-- the fourteenth the payer account.
-- ?1 patient type: "I" in-patient admission, "O" out-patient visit
-- ?2 admission or visit number (IDNum)
-- ?3 hospital number
-- ?4 reference: charge slip or document number
-- ?5 revenue code
-- ?6 item code, or the doctor's code on a doctor's fee line
-- ?7 quantity
-- ?8 amount
-- ?9 user id
-- ?10 room or location
-- ?11 debit/credit flag: "D", "C" or "P"
-- ?12 receivable code (ARCode or ARAdjustCode); in the 12-value form, the payer account
-- ?13 a further code (sent empty)
-- ?14 payer account
-- ?15 package mark ("PK" on a package line)
-- ?16 package code
-- ?17 disbursement type ("AR" or empty)
-- ?18 posting date of an "AR" disbursement, or empty
-- ?19 official-receipt date, or empty
-- Also called with 12, 13, 14 or 16 values: the ones after them are then not sent
-- Result: none
INSERT INTO Billing.tbBillDailyBill
       (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
        ARCode, ExtraCode, AccountNum, PackageMark, PackageCode, DisbursementType,
        PostingDate, ORDate, TransDate)
-- Include: chargeline.sqlpart
 WHERE InPatient;

INSERT INTO Billing.tbBillOPDailyOut
       (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, RoomID, DrCr,
        ARCode, ExtraCode, AccountNum, PackageMark, PackageCode, DisbursementType,
        PostingDate, ORDate, TransDate)
-- Include: chargeline.sqlpart
 WHERE NOT InPatient;
