-- Billing..BatchAllocationSaveProf
-- Posts the doctors' fees settled in the user's batch work list against a company receipt
-- (Billing.vwOrvaBatchDoctorLines): for each doctor with a payment its "FP" line and the
-- account's "AI" line, then the withheld tax ("66") and the discount ("FD") when not 0, each but
-- the "AI" line also on the admission's own ledger as a credit against the doctor's fee. A doctor
-- posted has his open fee reduced by what was posted and nothing settled any more, so that a
-- second posting never posts him twice. The remittance's own rule refuses payments beyond what is
-- left of it.
-- ?1 user id
-- ?2 receipt number
-- ?3 patient type: "A" every one, "I" admissions, "O" consultations
-- Result: none
INSERT INTO Billing.tbOrvaAllocatedCharges (PatientType, IDNum, HospNum, LineCode, Amount, UserID, LineFlag, ItemCode,
    BillKind, Remarks, GroupCode, PayeeID, ORNum, Balance, AccountNum, DisbursementType, WithholdingTax, TaxPercent,
    VatDivisor, PostingDate, TransDate)
SELECT PatientType, CASE WHEN LineCode = 'AI' THEN '' ELSE IDNum END, HospNum, LineCode, Amount, ?1, 'P', ItemCode,
       'P', '', GroupCode, ItemID, ?2, orva_amount(BillTotal), AccountNum, 'AR',
       CASE WHEN LineCode = 'FP' THEN DoctorTax ELSE 0 END,
       CASE WHEN LineCode = 'FP' AND DoctorTax <> 0 THEN WTPer ELSE 0 END, 0, NULL, getdate()
  FROM Billing.vwOrvaBatchDoctorLines
 WHERE UserID = ?1 AND (?3 = 'A' OR PatientType = ?3)
 ORDER BY IDNum, Posted, ItemID, Seq;
INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
    AccountNum, TransDate)
SELECT IDNum, HospNum, ?2, LineCode, ItemID, 1, Amount, ?1, 'P', AccountNum, getdate()
  FROM Billing.vwOrvaBatchDoctorLines
 WHERE UserID = ?1 AND LineCode <> 'AI' AND PatientType = 'I' AND ?3 IN ('A', 'I')
 ORDER BY IDNum, Posted, ItemID, Seq;
INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr,
    AccountNum, TransDate)
SELECT IDNum, HospNum, ?2, LineCode, ItemID, 1, Amount, ?1, 'P', AccountNum, getdate()
  FROM Billing.vwOrvaBatchDoctorLines
 WHERE UserID = ?1 AND LineCode <> 'AI' AND PatientType = 'O' AND ?3 IN ('A', 'O')
 ORDER BY IDNum, Posted, ItemID, Seq;
UPDATE Billing.tbOrvaBatchDoctorWork
   SET MedFee = orva_amount(MedFee - FP - FD - ProfTax), FP = 0, FD = 0, ProfTax = 0
 WHERE UserID = ?1 AND (FP <> 0 OR FD <> 0 OR ProfTax <> 0)
   AND (?3 = 'A' OR EXISTS (SELECT 1 FROM Billing.tbOrvaBatchPatientWork p
                             WHERE p.UserID = ?1 AND p.IDNum = tbOrvaBatchDoctorWork.IDNum AND p.PatientType = ?3));
