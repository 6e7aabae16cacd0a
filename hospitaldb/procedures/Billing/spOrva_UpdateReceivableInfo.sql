-- Billing..spOrva_UpdateReceivableInfo
-- Refreshes the receivable row (Billing..tbOrvaMaster) of an admission or out-patient
-- consultation after a change elsewhere: its payer account is taken again from the admission or
-- consultation, its status becomes the status sent (kept as it is when none is sent), and the
-- row is stamped with the time and the user. An admission that is no receivable (no row) is left
-- alone.
-- ?1 admission or consultation number
-- ?2 account status: "0" O.K., "1" D.A., "2" B.D.; Null keeps the status
-- ?3 user id of the clerk
-- Result: none
-- The account is written only where it changed: a column set rewrites its indexes' entries even
-- when its value stays, and a posting refreshes every admission it pays.
UPDATE Billing.tbOrvaMaster
   SET AccountNum = coalesce((SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = trim(?1)),
                             (SELECT AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = trim(?1)),
                             AccountNum)
 WHERE IDNum = trim(?1)
   AND AccountNum IS NOT coalesce((SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = trim(?1)),
                                  (SELECT AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = trim(?1)),
                                  AccountNum) COLLATE BINARY;
UPDATE Billing.tbOrvaMaster
   SET AccountStatus  = CASE WHEN ?2 IS NULL THEN AccountStatus ELSE CAST(trim(?2) AS INTEGER) END,
       LastUpdateAR   = getdate(),
       LastUpdateUser = ?3
 WHERE IDNum = trim(?1);
