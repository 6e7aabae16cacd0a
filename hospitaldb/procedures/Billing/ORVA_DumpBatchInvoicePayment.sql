-- Billing..ORVA_DumpBatchInvoicePayment
-- Copies the patients of a billing statement, and the doctors of each, into the user's batch
-- work list, replacing what the list held: each admission or consultation stamped with the
-- statement for the account, its open hospital bill and doctors' fees (by the ledger's one rule,
-- Billing.vwBillLedgerLines), each doctor with his open fee and nothing settled yet.
-- ?1 statement number
-- ?2 account number
-- ?3 user id
DELETE FROM Billing.tbOrvaBatchDoctorWork WHERE UserID = ?3;
DELETE FROM Billing.tbOrvaBatchPatientWork WHERE UserID = ?3;
INSERT INTO Billing.tbOrvaBatchPatientWork (UserID, IDNum, HospNum, PxName, PatientType, InvoiceNumber, AccountNum,
    HospFee, MedFee)
SELECT ?3, d.IDNum, s.HospNum,
       trim(ifnull(s.LastName, '') || ', ' || trim(ifnull(s.FirstName, '') || ' ' || ifnull(s.MiddleName, ''))),
       CASE WHEN s.PatientType = 'OUT' THEN 'O' ELSE 'I' END, ?1, d.AccountNum,
       orva_amount((SELECT total(l.Signed) FROM Billing.vwBillLedgerLines l WHERE l.IDNum = d.IDNum AND l.DrCr <> 'P')),
       orva_amount((SELECT total(l.Signed) FROM Billing.vwBillLedgerLines l WHERE l.IDNum = d.IDNum AND l.DrCr = 'P'))
  FROM Billing.tbOrvaInvoiceDetail d
  LEFT JOIN Patient_Data.tbPatientNameSearch s ON s.PatientType IN ('IN', 'OUT') AND s.IDNum = d.IDNum
 WHERE d.InvoiceNumber = ?1 AND d.AccountNum = ?2;
INSERT INTO Billing.tbOrvaBatchDoctorWork (UserID, IDNum, ItemID, DoctorName, MedFee, Posted)
SELECT ?3, l.IDNum, l.ItemID, 'DR. ' || ifnull(doc.LastName, '') || ', ' || ifnull(doc.FirstName, ''),
       orva_amount(total(l.Signed)), min(l.Part * 1000000000 + l.TransNum)
  FROM Billing.tbOrvaBatchPatientWork w
  JOIN Billing.vwBillLedgerLines l ON l.IDNum = w.IDNum AND l.DrCr = 'P' AND ifnull(l.ItemID, '') <> ''
  LEFT JOIN Build_File.tbCoDoctor doc ON doc.DoctorID = l.ItemID
 WHERE w.UserID = ?3
 GROUP BY l.IDNum, l.ItemID;
