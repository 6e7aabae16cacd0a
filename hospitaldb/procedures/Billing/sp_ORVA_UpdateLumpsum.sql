-- Billing..sp_ORVA_UpdateLumpsum
-- Corrects the amount of a lump-sum payment.
-- ?1 reference number
-- ?2 the new amount (plain decimal text)
UPDATE Billing.tbCashORMaster SET Amount = CAST(trim(?2) AS REAL) WHERE RefNum = trim(?1);
