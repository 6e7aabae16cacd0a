-- The emergency-room findings of the demo's ER visit.
INSERT OR IGNORE INTO Patient_Data.tbERFindings (IDNum, Findings, UserID, TransDate) VALUES
    ('4501B', 'LACERATED WOUND, LEFT FOREARM, 3 CM. SUTURED; TETANUS TOXOID GIVEN.', '3001', '2025-04-11 12:15:00');
