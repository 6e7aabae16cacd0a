-- Billing..BatchAllocationSaveProf
-- Posts the doctors' fees settled in the user's batch work list against a company receipt: for
-- each doctor with a payment its "FP" line and the account's "AI" line, then the withheld tax
-- ("66") and the discount ("FD") when not 0, each but the "AI" line also on the admission's own
-- ledger as a credit against the doctor's fee. A doctor posted has his open fee reduced by what was
-- posted and nothing settled any more, so that a second posting never posts him twice. The
-- remittance's own rule refuses payments beyond what is left of it.
-- ?1 user id
-- ?2 receipt number
-- ?3 patient type: "A" every one, "I" admissions, "O" consultations
-- Result: none
INSERT INTO Billing.tbOrvaAllocatedCharges (PatientType, IDNum, HospNum, LineCode, Amount, UserID, LineFlag, ItemCode,
    BillKind, Remarks, GroupCode, PayeeID, ORNum, Balance, AccountNum, DisbursementType, WithholdingTax, TaxPercent,
    VatDivisor, PostingDate, TransDate)
SELECT p.PatientType, CASE WHEN k.LineCode = 'AI' THEN '' ELSE d.IDNum END, p.HospNum, k.LineCode,
       CASE k.LineCode WHEN 'FP' THEN d.FP WHEN 'AI' THEN d.FP WHEN '66' THEN d.ProfTax ELSE d.FD END,
       ?1, 'P', k.ItemCode, 'P', '', k.GroupCode, d.ItemID, ?2, orva_amount(p.HospFee + p.MedFee), p.AccountNum, 'AR',
       CASE WHEN k.LineCode = 'FP' THEN d.ProfTax ELSE 0 END,
       CASE WHEN k.LineCode = 'FP' AND d.ProfTax <> 0 THEN d.WTPer ELSE 0 END, 0, NULL, getdate()
  FROM Billing.tbOrvaBatchDoctorWork d
  JOIN Billing.tbOrvaBatchPatientWork p ON p.UserID = d.UserID AND p.IDNum = d.IDNum
  JOIN (SELECT 1 AS Seq, 'FP' AS LineCode, 'MM506' AS ItemCode, 'AR' AS GroupCode
        UNION ALL SELECT 2, 'AI', 'HA801', 'AR'
        UNION ALL SELECT 3, '66', 'MM504', 'WT'
        UNION ALL SELECT 4, 'FD', 'MM500', 'DS') AS k
    ON (k.LineCode IN ('FP', 'AI') AND d.FP <> 0) OR (k.LineCode = '66' AND d.ProfTax <> 0)
       OR (k.LineCode = 'FD' AND d.FD <> 0)
 WHERE d.UserID = ?1 AND (?3 = 'A' OR p.PatientType = ?3)
 ORDER BY d.IDNum, d.Posted, d.ItemID, k.Seq;
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
    AccountNum, TransDate)
SELECT d.IDNum, p.HospNum, ?2, k.LineCode, d.ItemID, 1,
       CASE k.LineCode WHEN 'FP' THEN d.FP WHEN '66' THEN d.ProfTax ELSE d.FD END, ?1, 'P', p.AccountNum, getdate()
  FROM Billing.tbOrvaBatchDoctorWork d
  JOIN Billing.tbOrvaBatchPatientWork p ON p.UserID = d.UserID AND p.IDNum = d.IDNum
  JOIN (SELECT 1 AS Seq, 'FP' AS LineCode UNION ALL SELECT 3, '66' UNION ALL SELECT 4, 'FD') AS k
    ON (k.LineCode = 'FP' AND d.FP <> 0) OR (k.LineCode = '66' AND d.ProfTax <> 0) OR (k.LineCode = 'FD' AND d.FD <> 0)
 WHERE d.UserID = ?1 AND p.PatientType = 'I' AND ?3 IN ('A', 'I')
 ORDER BY d.IDNum, d.Posted, d.ItemID, k.Seq;
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
    AccountNum, TransDate)
SELECT d.IDNum, p.HospNum, ?2, k.LineCode, d.ItemID, 1,
       CASE k.LineCode WHEN 'FP' THEN d.FP WHEN '66' THEN d.ProfTax ELSE d.FD END, ?1, 'P', p.AccountNum, getdate()
  FROM Billing.tbOrvaBatchDoctorWork d
  JOIN Billing.tbOrvaBatchPatientWork p ON p.UserID = d.UserID AND p.IDNum = d.IDNum
  JOIN (SELECT 1 AS Seq, 'FP' AS LineCode UNION ALL SELECT 3, '66' UNION ALL SELECT 4, 'FD') AS k
    ON (k.LineCode = 'FP' AND d.FP <> 0) OR (k.LineCode = '66' AND d.ProfTax <> 0) OR (k.LineCode = 'FD' AND d.FD <> 0)
 WHERE d.UserID = ?1 AND p.PatientType = 'O' AND ?3 IN ('A', 'O')
 ORDER BY d.IDNum, d.Posted, d.ItemID, k.Seq;
UPDATE Billing.tbOrvaBatchDoctorWork
   SET MedFee = orva_amount(MedFee - FP - FD - ProfTax), FP = 0, FD = 0, ProfTax = 0
 WHERE UserID = ?1 AND (FP <> 0 OR FD <> 0 OR ProfTax <> 0)
   AND (?3 = 'A' OR EXISTS (SELECT 1 FROM Billing.tbOrvaBatchPatientWork p
                             WHERE p.UserID = ?1 AND p.IDNum = tbOrvaBatchDoctorWork.IDNum AND p.PatientType = ?3));
