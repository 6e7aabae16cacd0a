-- Billing..sp_Orva_Update_LastUpdatedAR
-- Stamps the last receivable update of an admission ("1") or a consultation ("2") with the
-- server's time, or clears it on both ("3").
-- ?1 admission or consultation number
-- ?2 receivable-update code "1", "2" or "3"
UPDATE Patient_Data.tbPatient
   SET LastUpdatedAR = CASE WHEN ?2 = '3' THEN NULL ELSE getdate() END
 WHERE IDNum = ?1 AND ?2 IN ('1', '3');
UPDATE Patient_Data.tbOutPatient
   SET LastUpdatedAR = CASE WHEN ?2 = '3' THEN NULL ELSE getdate() END
 WHERE IDNum = ?1 AND ?2 IN ('2', '3');
