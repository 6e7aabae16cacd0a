select top 5 [a b], N'it''s' from Billing.dbo.[tbY] -- ? 
 where x /* ? */ = ?