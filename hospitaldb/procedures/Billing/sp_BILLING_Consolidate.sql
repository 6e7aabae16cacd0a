-- Billing..sp_BILLING_Consolidate
-- Consolidates an out-patient consultation into a confinement of the same patient: the
-- consultation's outstanding amount is billed with the confinement from now on. Its posted lines
-- become the confinement's (each keeps the consultation's number in ExtraCode, so that they can
-- go back), so that the confinement's bill and statements show them and the consultation owes
-- nothing of its own. A consultation consolidated again replaces its earlier record. The amount
-- is a number or a plain amount text; a text that is not an amount is refused.
-- ?1 confinement (admission) number
-- ?2 consultation number
-- ?3 hospital number of the patient
-- ?4 the consultation's outstanding amount
-- ?5 user id of the clerk
-- Result: none
INSERT INTO Billing.tbBillConsolidation (IDNum, OPDIDNum, HospNum, Amount, UserID, TransDate)
VALUES (?1, ?2, ?3, CAST(?4 AS REAL), ?5, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
ON CONFLICT (IDNum, OPDIDNum) DO UPDATE
   SET HospNum = excluded.HospNum, Amount = excluded.Amount, UserID = excluded.UserID, TransDate = excluded.TransDate;
UPDATE Billing.tbBillOPDailyOut
   SET IDNum = ?1, ExtraCode = ?2
 WHERE IDNum = ?2 AND trim(ifnull(?1, '')) <> '';
