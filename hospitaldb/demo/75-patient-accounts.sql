-- The emergency-room findings of the demo's ER visit.
INSERT OR IGNORE INTO Patient_Data.tbERFindings (IDNum, Findings, UserID, TransDate) VALUES
    ('4501B', 'LACERATED WOUND, LEFT FOREARM, 3 CM. SUTURED; TETANUS TOXOID GIVEN.', '3001', '2025-04-11 12:15:00');

-- The admissions the demo's co-makers stand for.
INSERT OR IGNORE INTO Billing.tbOrvaCoMakerPatient (CoMakerCode, IDNum) VALUES
    ('CM001', '100002'), ('CM001', 'P004002'), ('CM002', '100003');
