-- Billing..sp_ORVA_GetNewBSNum
-- Advances a billing-statement (transmittal) series of the first row of Billing..tbOrvaBSNum by
-- one and returns the row as advanced, in the same statement, so that the caller can take its
-- own number even while other workstations advance the series. Without a patient type the
-- general series BSNum advances; with the patient type "IPD" (exactly, case included) the
-- in-patient series BSIPDNum; with any other value the out-patient series BSOPDNum. A Null
-- counter counts as 0. With no row in the table nothing happens and no row comes back.
-- ?1 patient type (optional): "IPD" for in-patients, anything else for out-patients
-- Also called with 0 values: the ones after them are then not sent
-- Result: BSNum, BSIPDNum, BSOPDNum (the row after the advance; the advanced one is the number given)
UPDATE Billing.tbOrvaBSNum
   SET BSNum    = CASE WHEN ?1 IS NULL THEN ifnull(BSNum, 0) + 1 ELSE BSNum END,
       BSIPDNum = CASE WHEN ?1 = 'IPD' THEN ifnull(BSIPDNum, 0) + 1 ELSE BSIPDNum END,
       BSOPDNum = CASE WHEN ?1 IS NOT NULL AND ?1 <> 'IPD' THEN ifnull(BSOPDNum, 0) + 1 ELSE BSOPDNum END
 WHERE rowid = (SELECT min(rowid) FROM Billing.tbOrvaBSNum)
RETURNING BSNum, BSIPDNum, BSOPDNum;
