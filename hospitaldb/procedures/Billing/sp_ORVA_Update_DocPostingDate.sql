-- Billing..sp_ORVA_Update_DocPostingDate
-- Marks one check-paid fee of a doctor and an admission as posted for disbursement, under the
-- document number of its patient letter, yymmdd of the period's end and CH. A fee already posted
-- keeps its posting.
-- ?1 doctor code
-- ?2 admission number (IDNum)
-- ?3 end of the period
-- Result: none
UPDATE Billing.tbOrvaDoctorsFeePaid
   SET PostingDate = date(?3), DocNumber = PatientType || substr(strftime('%Y%m%d', date(?3)), 3) || 'CH'
 WHERE PayType = 'CH' AND ItemID = ?1 AND IDNum = ?2 AND PostingDate IS NULL;
