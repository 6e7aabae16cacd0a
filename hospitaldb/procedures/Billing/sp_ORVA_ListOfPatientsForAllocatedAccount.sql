-- Billing..sp_ORVA_ListOfPatientsForAllocatedAccount
-- The admissions an account pays for: its own admissions (whose payer account is the account)
-- and those whose stored split names it, narrowed by the patient's last name (its beginning),
-- hospital number or admission number. For an adjustment ("A") only the admissions that have
-- lines on the OR. An invoice number finds nothing: no transmittal is kept for the allocation
-- here. HospBill and ProfFee are what the account still owes of the admission, by the ledger's
-- one rule: of its own admission the whole open hospital bill and doctors' fees; of a split its
-- shares less the hospital-bill and fee credits booked under the account.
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
), listed AS (
    SELECT IDNum, AccountNum, 1 AS Split, HospBill, ProfFee FROM shares
    UNION ALL
    SELECT p.IDNum, p.AccountNum, 0, NULL, NULL
      FROM Patient_Data.tbPatient p
     WHERE p.AccountNum = ?1 AND NOT EXISTS (SELECT 1 FROM shares s WHERE s.IDNum = p.IDNum)
), owed AS (
    -- each ledger through its own index (a correlated search does not reach into their union)
    SELECT t.IDNum, t.AccountNum, t.Split, t.HospBill AS ShareHB, t.ProfFee AS ShareFee,
           (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l WHERE l.IDNum = t.IDNum AND l.DrCr <> 'P')
           + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l WHERE l.IDNum = t.IDNum AND l.DrCr <> 'P')
               AS OpenHB,
           (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l WHERE l.IDNum = t.IDNum AND l.DrCr = 'P')
           + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l WHERE l.IDNum = t.IDNum AND l.DrCr = 'P')
               AS OpenFee,
           (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l
             WHERE l.IDNum = t.IDNum AND l.DrCr <> 'P' AND l.IsCredit AND l.AccountNum = t.AccountNum)
           + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l
               WHERE l.IDNum = t.IDNum AND l.DrCr <> 'P' AND l.IsCredit AND l.AccountNum = t.AccountNum) AS PaidHB,
           (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l
             WHERE l.IDNum = t.IDNum AND l.DrCr = 'P' AND l.IsCredit AND l.AccountNum = t.AccountNum)
           + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l
               WHERE l.IDNum = t.IDNum AND l.DrCr = 'P' AND l.IsCredit AND l.AccountNum = t.AccountNum) AS PaidFee
      FROM listed t
     WHERE (ifnull(?4, '') = '' OR t.IDNum = ?4)
)
SELECT p.HospNum, trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '')) AS PatientName,
       -- a credit adds a negative amount to the balance (Signed), so the shares less what was paid are
       -- the shares plus these sums
       CASE WHEN o.Split = 1 THEN ifnull(o.ShareHB, 0) + o.PaidHB ELSE o.OpenHB END AS HospBill,
       CASE WHEN o.Split = 1 THEN ifnull(o.ShareFee, 0) + o.PaidFee ELSE o.OpenFee END AS ProfFee,
       o.AccountNum, p.IDNum,
       tsql_convert('varchar(10)', p.AdmDate, 101) AS AdmDate,
       ifnull((SELECT tsql_sum(a.Amount) FROM Billing.tbOrvaAllocatedCharges a
                WHERE a.ORNum = ?6 AND a.IDNum = p.IDNum AND a.LineCode IN ('CP', 'FP')), 0) AS Allocated
  FROM owed o
  JOIN Patient_Data.tbPatient p ON p.IDNum = o.IDNum
  LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
 WHERE trim(?1) <> ''
   AND (ifnull(?2, '') = '' OR m.LastName LIKE ?2 || '%')
   AND (ifnull(?3, '') = '' OR p.HospNum = ?3)
   AND ifnull(?7, '') = ''
   AND (?5 = 'P' OR EXISTS (SELECT 1 FROM Billing.tbOrvaAllocatedCharges a WHERE a.ORNum = ?6 AND a.IDNum = p.IDNum))
 ORDER BY m.LastName, m.FirstName, p.IDNum;
