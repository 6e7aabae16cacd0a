-- Billing.dbo.[ORVA_GetLastDocNum]
-- The referral-document counter: the last number issued. No row while no document was ever posted.
-- Result: DocNum
SELECT DocNum FROM Billing.tbDoctorLastNum LIMIT 1;
