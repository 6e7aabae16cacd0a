-- Billing..sp_Orva_InsertARTransdate
-- Records (or replaces) the posting date of an official receipt's allocation.
-- ?1 OR number
-- ?2 posting date, or empty for none
-- Result: none
INSERT OR REPLACE INTO Billing.tbORVAARTransdate (RefNum, TransDate) VALUES (?1, nullif(?2, ''));
