-- Billing..sp_orva_search_lastcommissionnum
-- The last commission number issued; no row when the series has none.
-- Result: LastCommissionNum
SELECT LastCommissionNum FROM Billing.tbOrvaLastCommissionNum LIMIT 1;
