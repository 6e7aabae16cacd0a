-- Billing..sp_ORVA_UpdateCollectors
-- Adds a collector, or changes the one stored under the code.
-- ?1 code
-- ?2 name
-- ?3 short name
-- ?4 "Y" active, "N" not
INSERT INTO Billing.tbCashCollector (CollectorID, CollectorName, ShortName, Active) VALUES (?1, ?2, ?3, ?4)
ON CONFLICT (CollectorID) DO UPDATE SET CollectorName = excluded.CollectorName, ShortName = excluded.ShortName,
                                        Active = excluded.Active;
