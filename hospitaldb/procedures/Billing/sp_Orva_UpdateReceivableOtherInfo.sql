-- Billing..sp_Orva_UpdateReceivableOtherInfo
-- Opens ("1") or closes ("0") the receivable row of an admission for late charges. An admission
-- that is no receivable (no row) is left alone.
-- ?1 admission or consultation number
-- ?2 "1" open, "0" closed
-- Result: none
UPDATE Billing.tbOrvaMaster
   SET lateCharges = CASE WHEN trim(?2) = '1' THEN 1 ELSE 0 END
 WHERE IDNum = ?1;
