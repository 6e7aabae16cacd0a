-- Billing..sp_ORVA_Update_DocPostingDate_Card
-- Marks one card-paid fee of a doctor and an admission as posted for disbursement, under the
-- document number of its patient letter, yymmdd of the period's end and CD. A fee already posted
-- keeps its posting.
-- ?1 doctor code
-- ?2 admission number (IDNum)
-- ?3 end of the period
-- Result: none
UPDATE Billing.tbOrvaDoctorsFeePaid
   SET PostingDate = date(?3), DocNumber = PatientType || substr(strftime('%Y%m%d', date(?3)), 3) || 'CD'
 WHERE PayType = 'CD' AND ItemID = ?1 AND IDNum = ?2 AND PostingDate IS NULL;
