-- The demo office's credit-and-collection head, and one pending laboratory request of an
-- out-patient visit (so that its consolidation is refused). Names are invented.
INSERT INTO Billing.tbOrvaInfo (ID, CollectionHead, Title, HeadName) VALUES
    (1, 'MIRASOL T. ALVARADO', 'CREDIT AND COLLECTION HEAD', 'MIRASOL T. ALVARADO');

INSERT INTO Billing.tbBillRequest (IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, RequestDate, Status) VALUES
    ('P004002', 'LAB', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, '2024-03-02 12:05:00', 'P'),
    ('P004001', 'LAB', 'LB', 'FBS', 'FASTING BLOOD SUGAR', 1, '2024-02-03 08:40:00', 'C');
