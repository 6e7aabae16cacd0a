-- Billing..sp_ORVA_ListOfPatientsForAllocatedAccount
-- The admissions an account pays for (its own admissions and the stored splits that name it),
-- narrowed by the patient's last name (its beginning), hospital number or admission number. For
-- an adjustment ("A") only the admissions that have lines on the OR. An invoice number finds
-- nothing: no transmittal is kept for the allocation here.
-- ?1 account number
-- ?2 last name or its beginning, or empty
-- ?3 hospital number, or empty
-- ?4 admission number, or empty
-- ?5 form type: "P" or "A"
-- ?6 OR number
-- ?7 invoice number, or empty
-- Result: HospNum, PatientName, HospBill, ProfFee, AccountNum, IDNum, AdmDate, Allocated
WITH shares AS (
    SELECT IDNum, PrimaryAccount AS AccountNum, HospBillPrimary AS HospBill, ProfFeePrimary AS ProfFee
      FROM Billing.tbOrvaMultipleCompanyMaster WHERE PrimaryAccount = ?1
    UNION ALL SELECT IDNum, Account1, HospBill1, ProfFee1 FROM Billing.tbOrvaMultipleCompanyMaster WHERE Account1 = ?1
    UNION ALL SELECT IDNum, Account2, HospBill2, ProfFee2 FROM Billing.tbOrvaMultipleCompanyMaster WHERE Account2 = ?1
    UNION ALL SELECT IDNum, Account3, HospBill3, ProfFee3 FROM Billing.tbOrvaMultipleCompanyMaster WHERE Account3 = ?1
    UNION ALL SELECT IDNum, Account4, HospBill4, ProfFee4 FROM Billing.tbOrvaMultipleCompanyMaster WHERE Account4 = ?1
    UNION ALL SELECT IDNum, Account5, HospBill5, ProfFee5 FROM Billing.tbOrvaMultipleCompanyMaster WHERE Account5 = ?1
)
SELECT p.HospNum, trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '')) AS PatientName,
       s.HospBill, s.ProfFee, s.AccountNum, p.IDNum,
       tsql_convert('varchar(10)', p.AdmDate, 101) AS AdmDate,
       ifnull((SELECT sum(a.Amount) FROM Billing.tbOrvaAllocatedCharges a
                WHERE a.ORNum = ?6 AND a.IDNum = p.IDNum AND a.LineCode IN ('CP', 'FP')), 0) AS Allocated
  FROM shares s
  JOIN Patient_Data.tbPatient p ON p.IDNum = s.IDNum
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
 WHERE trim(?1) <> ''
   AND (?2 = '' OR m.LastName LIKE ?2 || '%')
   AND (?3 = '' OR p.HospNum = ?3)
   AND (?4 = '' OR p.IDNum = ?4)
   AND ?7 = ''
   AND (?5 = 'P' OR EXISTS (SELECT 1 FROM Billing.tbOrvaAllocatedCharges a WHERE a.ORNum = ?6 AND a.IDNum = p.IDNum))
 ORDER BY m.LastName, m.FirstName, p.IDNum;
