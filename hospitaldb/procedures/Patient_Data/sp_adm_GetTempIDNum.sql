-- Patient_Data..sp_adm_GetTempIDNum
-- Gives a new temporary admission number for a confinement registered by hand, before the
-- admitting office gives it its own: "T" and the next of the series in
-- Patient_Data..tbAdmLastNumber, zero-padded to 6 digits ("T000101"). Not being numeric, it is
-- never taken for an admitting-office admission number. The counter row is created on first
-- use; advancing it and handing the number out are one statement, so two workstations never get
-- the same number.
-- (no input arguments)
-- Result: output parameter @IdNum (at most 10 characters)
INSERT INTO Patient_Data.tbAdmLastNumber (ID, LastTempIDNum)
VALUES (1, 1)
ON CONFLICT (ID) DO UPDATE SET LastTempIDNum = ifnull(LastTempIDNum, 0) + 1
RETURNING 'T' || printf('%06d', LastTempIDNum) AS "@IdNum";
