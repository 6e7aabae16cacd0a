-- Billing..sp_BILLING_GetNewControlNum
-- Advances the discount control number (ControlNum of the first row of Billing..tbOrvaLastNumber)
-- by one and returns the number it gave, in the same statement, so that two workstations never
-- take the same number. A Null counter counts as 0. With no row nothing happens and no row
-- comes back.
-- Result: ControlNum (the number given)
UPDATE Billing.tbOrvaLastNumber
   SET ControlNum = ifnull(ControlNum, 0) + 1
 WHERE rowid = (SELECT min(rowid) FROM Billing.tbOrvaLastNumber)
RETURNING ControlNum;
