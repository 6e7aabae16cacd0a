-- Billing.dbo.[ORVA_CheckIfPosted]
-- The posted referral document of a period, when there is one; a revoked document no longer
-- holds its period.
-- ?1 period start
-- ?2 period end
-- Result: DocNum
-- The period comes as the workstation's short dates; the header keeps it as dates (its posting
-- trigger), so the dates asked for are looked up by the period's index, whatever their form.
SELECT DocNum
  FROM Billing.tbDoctorsReferralHeader
 WHERE StartDate = tsql_convert('date', ?1) AND EndDate = tsql_convert('date', ?2) AND Status = 'P';
