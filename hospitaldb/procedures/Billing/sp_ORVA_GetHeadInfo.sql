-- Billing..sp_ORVA_GetHeadInfo
-- The credit-and-collection head for the reports: his name, his title and the head's name that
-- one site prints on its statements of accounts. No row until the office has entered a head.
-- (no arguments)
-- Result: CollectionHead, Title, HeadName
SELECT CollectionHead, Title, HeadName
  FROM Billing.tbOrvaInfo
 ORDER BY ID
 LIMIT 1;
