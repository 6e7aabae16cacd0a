-- A package deal of the demo hospital, offered to female patients: most of its items are among
-- the charges of the demo confinement 100037; the ultrasound is not.
INSERT INTO Build_File.tbCoAdmPackage (PackageID, Description, Gender) VALUES
    ('PNEU01', 'PNEUMONIA CARE PACKAGE', 'F');
INSERT INTO Build_File.tbCoAdmPackage_Items (PackageID, RevenueID, ItemID, Description, Amount, Qty, GroupCode, TotalGross) VALUES
    ('PNEU01', 'RB', '', 'ROOM AND BOARD', 16000.00, 1, '0', 22000.00),
    ('PNEU01', 'LB', 'LB001', 'COMPLETE BLOOD COUNT', 250.00, 1, '0', 22000.00),
    ('PNEU01', 'XR', 'XR001', 'CHEST X-RAY', 350.00, 1, '0', 22000.00),
    ('PNEU01', 'PH', 'PH-ABX-01', 'ANTIBIOTICS', 5000.00, 14, 'ABX', 22000.00),
    ('PNEU01', 'US', 'US001', 'ULTRASOUND', 1500.00, 1, '0', 22000.00);
