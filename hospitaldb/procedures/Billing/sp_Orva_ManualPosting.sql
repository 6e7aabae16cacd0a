-- Billing..sp_Orva_ManualPosting
-- Registers an admission or out-patient visit as a receivable by hand: creates its receivable row
-- in Billing..tbOrvaMaster (status 0, "O.K."), or, when the admission already has one, replaces
-- its header (patient, dates, payer account, guarantor, age) with the values sent; a guarantor's
-- text sent empty keeps the one stored. The guarantor goes to the admission's or visit's own
-- guarantor record too (made when it has none; only its empty texts are filled, the employer's
-- address replaced when one is sent), which is where the patient's records give it from, so that
-- the next opening shows what was saved. The status,
-- remarks and late-charges mark of an existing row stay as they were. Texts are stored as sent;
-- empty dates and an empty age are stored as Null. The four amounts are numbers or amount texts
-- (grouping commas allowed); when they are not sent at all, a new row gets 0 and an existing row
-- keeps its amounts. A text that is not an amount is refused.
-- ?1 hospital number
-- ?2 admission or out-patient visit number (the receivable's key)
-- ?3 discharge date
-- ?4 billing date
-- ?5 payer account: a company code, or the hospital number for a personal account
-- ?6 due date
-- ?7 guarantor's name
-- ?8 guarantor's address
-- ?9 guarantor's employer
-- ?10 guarantor's telephone number
-- ?11 employer's address
-- ?12 user id of the clerk
-- ?13 admission date
-- ?14 the patient's age
-- ?15 credit limit (optional)
-- ?16 card amount of the credit limit (optional)
-- ?17 check amount of the credit limit (optional)
-- ?18 letter-of-authority amount of the credit limit (optional)
-- Also called with 14 values: the ones after them are then not sent
-- Result: none
INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, DischargeDate, BillingDate, AccountNum, DueDate,
                                  GuarantorName, GuarantorAddress, GuarantorEmployer, GuarantorTelNum, EmployerAddress,
                                  UserID, AdmissionDate, Age, CreditLine, CardAmount, CheckAmount, LOAAmount,
                                  isManual, AccountStatus, lateCharges, TransDate, LastUpdateAR, LastUpdateUser)
VALUES (?2, ?1, nullif(trim(?3), ''), nullif(trim(?4), ''), ?5, nullif(trim(?6), ''),
        ?7, ?8, ?9, ?10, ?11,
        ?12, nullif(trim(?13), ''), nullif(trim(?14), ''),
        orva_amount(?15),
        orva_amount(?16),
        orva_amount(?17),
        orva_amount(?18),
        1, 0, 0,
        getdate(), getdate(), ?12)
ON CONFLICT (IDNum) DO UPDATE
   SET HospNum           = excluded.HospNum,
       DischargeDate     = excluded.DischargeDate,
       BillingDate       = excluded.BillingDate,
       AccountNum        = excluded.AccountNum,
       DueDate           = excluded.DueDate,
       GuarantorName     = coalesce(nullif(trim(excluded.GuarantorName), ''), GuarantorName),
       GuarantorAddress  = coalesce(nullif(trim(excluded.GuarantorAddress), ''), GuarantorAddress),
       GuarantorEmployer = coalesce(nullif(trim(excluded.GuarantorEmployer), ''), GuarantorEmployer),
       GuarantorTelNum   = coalesce(nullif(trim(excluded.GuarantorTelNum), ''), GuarantorTelNum),
       EmployerAddress   = coalesce(nullif(trim(excluded.EmployerAddress), ''), EmployerAddress),
       AdmissionDate     = excluded.AdmissionDate,
       Age               = excluded.Age,
       CreditLine        = CASE WHEN ?15 IS NULL THEN CreditLine ELSE excluded.CreditLine END,
       CardAmount        = CASE WHEN ?16 IS NULL THEN CardAmount ELSE excluded.CardAmount END,
       CheckAmount       = CASE WHEN ?17 IS NULL THEN CheckAmount ELSE excluded.CheckAmount END,
       LOAAmount         = CASE WHEN ?18 IS NULL THEN LOAAmount ELSE excluded.LOAAmount END,
       isManual          = 1,
       LastUpdateAR      = excluded.LastUpdateAR,
       LastUpdateUser    = excluded.LastUpdateUser;

-- The guarantor record of an admission or visit that has none, when a guarantor was sent.
INSERT OR IGNORE INTO Patient_Data.tbPatientGuarantor (GuarantorID, GuarantorName, GuarantorAddress, GuarantorTelNum,
                                                       GuarantorEmployer, EmployerAddress)
SELECT 'G' || v.IDNum, trim(ifnull(?7, '')), trim(ifnull(?8, '')), trim(ifnull(?10, '')), trim(ifnull(?9, '')),
       trim(ifnull(?11, ''))
  FROM (SELECT IDNum, GuarantorID FROM Patient_Data.tbPatient WHERE IDNum = ?2
        UNION ALL
        SELECT IDNum, GuarantorID FROM Patient_Data.tbOutPatient WHERE IDNum = ?2) AS v
 WHERE trim(ifnull(v.GuarantorID, '')) = ''
   AND trim(ifnull(?7, '') || ifnull(?8, '') || ifnull(?9, '') || ifnull(?10, '') || ifnull(?11, '')) <> '';
UPDATE Patient_Data.tbPatient SET GuarantorID = 'G' || IDNum
 WHERE IDNum = ?2 AND trim(ifnull(GuarantorID, '')) = ''
   AND EXISTS (SELECT 1 FROM Patient_Data.tbPatientGuarantor WHERE GuarantorID = 'G' || ?2);
UPDATE Patient_Data.tbOutPatient SET GuarantorID = 'G' || IDNum
 WHERE IDNum = ?2 AND trim(ifnull(GuarantorID, '')) = ''
   AND EXISTS (SELECT 1 FROM Patient_Data.tbPatientGuarantor WHERE GuarantorID = 'G' || ?2);
UPDATE Patient_Data.tbPatientGuarantor
   SET GuarantorName     = coalesce(nullif(trim(GuarantorName), ''), trim(ifnull(?7, ''))),
       GuarantorAddress  = coalesce(nullif(trim(GuarantorAddress), ''), trim(ifnull(?8, ''))),
       GuarantorTelNum   = coalesce(nullif(trim(GuarantorTelNum), ''), trim(ifnull(?10, ''))),
       GuarantorEmployer = coalesce(nullif(trim(GuarantorEmployer), ''), trim(ifnull(?9, ''))),
       EmployerAddress   = coalesce(nullif(trim(?11), ''), EmployerAddress)
 WHERE GuarantorID = (SELECT GuarantorID FROM Patient_Data.tbPatient WHERE IDNum = ?2
                      UNION ALL
                      SELECT GuarantorID FROM Patient_Data.tbOutPatient WHERE IDNum = ?2
                      LIMIT 1);
