-- Billing..sp_ORVA_UpdateAccountProfessionalFees_YOV
-- Records the part of one doctor's fee of an admission that a partition's account pays, in
-- place of what was recorded for that doctor and account before.
-- The site variant also keeps the revenue code of the doctor's charge.
-- ?1 admission or consultation number
-- ?2 doctor's code
-- ?3 the partition's account
-- ?4 the primary account
-- ?5 the amount moved
-- ?6 user id
-- ?7 revenue code of the doctor's charge, followed by one blank
INSERT INTO Billing.tbOrvaProfFeeTransfer (IDNum, DoctorID, AccountNum, PrimaryAccount, Amount, RevenueID, UserID, LastUpdate)
VALUES (?1, ?2, ?3, ?4, ?5, trim(?7), ?6, datetime('now', 'localtime'))
ON CONFLICT (IDNum, DoctorID, AccountNum) DO UPDATE SET
    PrimaryAccount = excluded.PrimaryAccount, Amount = excluded.Amount, RevenueID = excluded.RevenueID,
    UserID = excluded.UserID, LastUpdate = excluded.LastUpdate;
