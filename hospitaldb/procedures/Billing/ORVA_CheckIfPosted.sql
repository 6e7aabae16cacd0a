-- Billing.dbo.[ORVA_CheckIfPosted]
-- The posted referral document of a period, when there is one; a revoked document no longer
-- holds its period.
-- ?1 period start
-- ?2 period end
-- Result: DocNum
SELECT DocNum
  FROM Billing.tbDoctorsReferralHeader
 WHERE StartDate = ?1 AND EndDate = ?2 AND Status = 'P';
