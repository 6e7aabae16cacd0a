-- Billing..sp_ORVA_Update_DocPostingDate_Card
-- Marks one card-paid fee of a doctor and an admission as posted for disbursement, under the
-- document number of its patient letter, yymmdd of the period's end and CD: the earliest fee
-- still open that was paid by the period's end and after the last period of CD posted before
-- it. A fee of a later period, or one an earlier posting left out, stays open.
-- ?1 doctor code
-- ?2 admission number (IDNum)
-- ?3 end of the period
-- Result: none
UPDATE Billing.tbOrvaDoctorsFeePaid
   SET PostingDate = date(?3), DocNumber = PatientType || substr(strftime('%Y%m%d', date(?3)), 3) || 'CD'
 WHERE FeeID = (SELECT F.FeeID FROM Billing.tbOrvaDoctorsFeePaid F
                 WHERE F.ItemID = ?1 AND F.IDNum = ?2 AND F.PayType = 'CD' AND F.PostingDate IS NULL
                   AND F.TransDate <= date(?3)
                   AND F.TransDate > ifnull((SELECT max(R.EndDate) FROM Billing.tbOrvaDoctorsReportPosted R
                                              WHERE R.TransType = 'CD' AND R.EndDate < date(?3)), '0000-00-00')
                 ORDER BY F.TransDate, F.FeeID
                 LIMIT 1);
