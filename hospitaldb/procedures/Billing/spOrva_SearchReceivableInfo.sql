-- BILLING..spOrva_SearchReceivableInfo
-- The receivable row of an admission or consultation as the ledger shows it: when and by whom it
-- was last updated (the user's name), its status (0 "O.K.", 1 "D.A.", 2 "B.D."), the receivable
-- remarks (kept with the admission: Patient_Data..tbPatient2 for an in-patient, the
-- consultation's own row otherwise), whether it is open for late charges, and whether the
-- Medicare computation is open for adjustment (the admission's isAdjust). No row when the
-- admission is no receivable.
-- ?1 admission or consultation number
-- Result: IDNum, LastUpdateAR, UserName, AccountStatus, Remarks, lateCharges, isAdjust
SELECT m.IDNum,
       m.LastUpdateAR,
       coalesce(nullif(trim(trim(ifnull(u.FirstName, '') || ' ' || ifnull(u.LastName, ''))), ''), m.LastUpdateUser) AS UserName,
       m.AccountStatus,
       coalesce(p2.Remarks, o.Remarks, m.Remarks) AS Remarks,
       m.lateCharges,
       coalesce(p.isAdjust, o.isAdjust, 0) AS isAdjust
  FROM Billing.tbOrvaMaster AS m
  LEFT JOIN Password.tbPasswordMain AS u ON u.EmployeeID = m.LastUpdateUser
  LEFT JOIN Patient_Data.tbPatient AS p ON p.IDNum = m.IDNum
  LEFT JOIN Patient_Data.tbPatient2 AS p2 ON p2.IDNum = m.IDNum
  LEFT JOIN Patient_Data.tbOutPatient AS o ON o.IDNum = m.IDNum
 WHERE m.IDNum = ?1;
