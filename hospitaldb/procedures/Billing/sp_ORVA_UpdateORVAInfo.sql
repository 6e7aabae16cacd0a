-- Billing..sp_ORVA_UpdateORVAInfo
-- Replaces the credit-and-collection head's name and title (the head's name of the statements kept).
-- ?1 name
-- ?2 title
INSERT INTO Billing.tbOrvaInfo (ID, CollectionHead, Title) VALUES (1, ?1, ?2)
ON CONFLICT (ID) DO UPDATE SET CollectionHead = excluded.CollectionHead, Title = excluded.Title;
