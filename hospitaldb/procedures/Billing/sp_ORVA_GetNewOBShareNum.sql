-- Billing..sp_ORVA_GetNewOBShareNum
-- Advances the OB-ultrasound share-statement series (OBShareNum of the first row of
-- Billing..tbOrvaLastNumber) by one and returns the number it gave, in the same statement, so
-- that the caller can take its own number even while other workstations advance the series. A
-- Null counter counts as 0. With no row in the table nothing happens and no row comes back.
-- Result: OBShareNum (the number given)
UPDATE Billing.tbOrvaLastNumber
   SET OBShareNum = ifnull(OBShareNum, 0) + 1
 WHERE rowid = (SELECT min(rowid) FROM Billing.tbOrvaLastNumber)
RETURNING OBShareNum;
