-- Billing..sp_ORVA_UpdateORData
-- Corrects the account, the collector and the date of an official receipt. The OR number is
-- compared without its surrounding blanks (the window sends it as typed). A receipt that is not
-- on file is left as it is. The date sent is a day: the receipt keeps its time of day.
-- ?1 OR number
-- ?2 account code (a company code, or a hospital number)
-- ?3 collector id
-- ?4 OR date "mm/dd/yyyy"
-- Result: none
UPDATE Billing.tbCashORMaster
   SET AccountNum = ?2, CollectorID = ?3,
       TransDate = CASE WHEN length(TransDate) > 10 THEN date(?4) || substr(TransDate, 11) ELSE ?4 END
 WHERE RefNum = trim(?1);
