-- Patient_Data..sp_adm_GetNewHospNum
-- Gives a new hospital number: the next of the series in Patient_Data..tbAdmLastNumber, zero-padded
-- to 8 digits ("00010001"). The series never falls back below a numeric hospital number already
-- in the patient master, so a number is never given twice, also when patients were registered
-- without it. The counter row is created on first use; advancing it and handing the number out
-- are one statement, so two workstations never get the same number.
-- (no input arguments)
-- Result: output parameter @HospNum (at most 8 characters)
INSERT INTO Patient_Data.tbAdmLastNumber (ID, LastHospNum)
VALUES (1, (SELECT ifnull(max(CAST(HospNum AS INTEGER)), 0) + 1
              FROM Patient_Data.tbMaster
             WHERE HospNum <> '' AND HospNum NOT GLOB '*[^0-9]*' AND length(HospNum) <= 18))
ON CONFLICT (ID) DO UPDATE
   SET LastHospNum = max(ifnull(LastHospNum, 0),
                         (SELECT ifnull(max(CAST(HospNum AS INTEGER)), 0)
                            FROM Patient_Data.tbMaster
                           WHERE HospNum <> '' AND HospNum NOT GLOB '*[^0-9]*' AND length(HospNum) <= 18)) + 1
RETURNING printf('%08d', LastHospNum) AS "@HospNum";
