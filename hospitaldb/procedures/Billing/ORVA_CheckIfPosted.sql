-- Billing.dbo.[ORVA_CheckIfPosted]
-- The posted referral document of a period, when there is one; a revoked document no longer
-- holds its period.
-- ?1 period start
-- ?2 period end
-- Result: DocNum
-- The period is stored as the workstation's short dates: compared as dates, whatever their form.
SELECT DocNum
  FROM Billing.tbDoctorsReferralHeader
 WHERE tsql_convert('datetime', StartDate) = tsql_convert('datetime', ?1)
   AND tsql_convert('datetime', EndDate) = tsql_convert('datetime', ?2) AND Status = 'P';
