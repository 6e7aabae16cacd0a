-- Billing..sp_Orva_ManualPosting
-- Registers an admission or out-patient visit as a receivable by hand: creates its receivable row
-- in Billing..tbOrvaMaster (status 0, "O.K."), or, when the admission already has one, replaces
-- its header (patient, dates, payer account, guarantor, age) with the values sent. The status,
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
       GuarantorName     = excluded.GuarantorName,
       GuarantorAddress  = excluded.GuarantorAddress,
       GuarantorEmployer = excluded.GuarantorEmployer,
       GuarantorTelNum   = excluded.GuarantorTelNum,
       EmployerAddress   = excluded.EmployerAddress,
       AdmissionDate     = excluded.AdmissionDate,
       Age               = excluded.Age,
       CreditLine        = CASE WHEN ?15 IS NULL THEN CreditLine ELSE excluded.CreditLine END,
       CardAmount        = CASE WHEN ?16 IS NULL THEN CardAmount ELSE excluded.CardAmount END,
       CheckAmount       = CASE WHEN ?17 IS NULL THEN CheckAmount ELSE excluded.CheckAmount END,
       LOAAmount         = CASE WHEN ?18 IS NULL THEN LOAAmount ELSE excluded.LOAAmount END,
       isManual          = 1,
       LastUpdateAR      = excluded.LastUpdateAR,
       LastUpdateUser    = excluded.LastUpdateUser;
