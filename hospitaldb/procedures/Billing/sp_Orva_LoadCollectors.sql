-- Billing..sp_Orva_LoadCollectors
-- The collectors of the office, by code.
-- (no arguments)
-- Result: Code, Name, ShortName, Status ("Y" active)
SELECT CollectorID AS Code, CollectorName AS Name, ShortName, Active AS Status
  FROM Billing.tbCashCollector
 ORDER BY CollectorID;
