-- BILLING..ORVA_LoadBatchPatientListDetails
-- The patients of the user's batch work list, by admission number, with the payment on the
-- doctors' fees settled so far.
-- ?1 user id
-- ?2 patient type: "A" every one, "I" admissions, "O" consultations
-- Result: IDNum, PxName, HospFee, MedFee, FP
SELECT w.IDNum, w.PxName, w.HospFee, w.MedFee,
       orva_amount((SELECT tsql_total(d.FP) FROM Billing.tbOrvaBatchDoctorWork d
                     WHERE d.UserID = w.UserID AND d.IDNum = w.IDNum)) AS FP
  FROM Billing.tbOrvaBatchPatientWork w
 WHERE w.UserID = ?1 AND (?2 = 'A' OR w.PatientType = ?2)
 ORDER BY w.IDNum;
