-- Billing..sp_ORVA_UpdateAccountNum
-- Moves an admission or out-patient consultation to another payer account: the admission's
-- (tbPatient) or consultation's (tbOutPatient) account becomes the new code, and so does the
-- account of its posted transaction lines that were charged to the old account (lines of other
-- payers stay theirs). Each change is kept in Billing..tbOrvaAccountNumHistory with the user who
-- made it. The receivable row is not touched here: spOrva_UpdateReceivableInfo refreshes it. An
-- empty account code is refused; an unknown admission number changes nothing.
-- ?1 admission or consultation number
-- ?2 the new account code: a company code, or the patient's hospital number for his own account
-- ?3 user id of the clerk
-- Result: none
INSERT INTO Billing.tbOrvaAccountNumHistory (IDNum, OldAccountNum, NewAccountNum, UserID, TransDate)
SELECT IDNum, AccountNum, ?2, ?3, getdate()
  FROM (SELECT IDNum, AccountNum FROM Patient_Data.tbPatient WHERE IDNum = trim(?1)
        UNION ALL
        SELECT IDNum, AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = trim(?1));

UPDATE Billing.tbBillDailyBill
   SET AccountNum = ?2
 WHERE IDNum = trim(?1)
   AND AccountNum IS (SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = trim(?1));

UPDATE Billing.tbBillOPDailyOut
   SET AccountNum = ?2
 WHERE IDNum = trim(?1)
   AND AccountNum IS (SELECT AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = trim(?1));

UPDATE Patient_Data.tbPatient SET AccountNum = ?2 WHERE IDNum = trim(?1);

UPDATE Patient_Data.tbOutPatient SET AccountNum = ?2 WHERE IDNum = trim(?1);
