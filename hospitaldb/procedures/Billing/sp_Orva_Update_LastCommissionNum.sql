-- Billing..sp_Orva_Update_LastCommissionNum
-- Stores the last number of the commission series.
-- ?1 commission number (ten digits)
-- Result: none
UPDATE Billing.tbOrvaLastCommissionNum SET LastCommissionNum = ?1;
