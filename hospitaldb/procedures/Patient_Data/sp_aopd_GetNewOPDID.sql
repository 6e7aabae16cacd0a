-- Patient_Data..sp_aopd_GetNewOPDID
-- Gives a new out-patient visit number: the next of the series in Patient_Data..tbAdmLastNumber,
-- zero-padded to 6 digits ("005001"); the caller puts "P" in front of it. The counter row is
-- created on first use; advancing it and handing the number out are one statement, so two
-- workstations never get the same number.
-- (no input arguments)
-- Result: output parameter @IdNum (at most 10 characters)
INSERT INTO Patient_Data.tbAdmLastNumber (ID, LastOPDNum)
VALUES (1, 1)
ON CONFLICT (ID) DO UPDATE SET LastOPDNum = ifnull(LastOPDNum, 0) + 1
RETURNING printf('%06d', LastOPDNum) AS "@IdNum";
