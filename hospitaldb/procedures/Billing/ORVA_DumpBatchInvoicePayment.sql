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
DELETE FROM temp.tbOrvaBatchLineWork;
-- The statement's lines are read once, through the ledgers' index on the admission (a sum
-- correlated with each patient would read the ledgers whole: the planner pushes no correlated
-- term into the view's two ledgers), and serve both lists below. The doctor of a line is read
-- from the ledger's row only for a fee line.
INSERT INTO temp.tbOrvaBatchLineWork (IDNum, Posted, Fee, ItemID, Signed)
SELECT IDNum, Part * 1000000000 + TransNum, DrCr = 'P', CASE WHEN DrCr = 'P' THEN ItemID END, Signed
  FROM Billing.vwBillLedgerLines
 WHERE IDNum IN (SELECT IDNum FROM Billing.tbOrvaInvoiceDetail WHERE InvoiceNumber = ?1 AND AccountNum = ?2);
-- A number is an admission's or a consultation's: it is looked up among the consultations only
-- when no admission has it.
INSERT INTO Billing.tbOrvaBatchPatientWork (UserID, IDNum, HospNum, PxName, PatientType, InvoiceNumber, AccountNum,
    HospFee, MedFee)
SELECT ?3, d.IDNum, ifnull(i.HospNum, o.HospNum),
       trim(ifnull(ifnull(i.LastName, o.LastName), '') || ', '
            || trim(ifnull(ifnull(i.FirstName, o.FirstName), '') || ' ' || ifnull(ifnull(i.MiddleName, o.MiddleName), ''))),
       CASE WHEN o.IDNum IS NOT NULL THEN 'O' ELSE 'I' END, ?1, d.AccountNum,
       orva_amount((SELECT tsql_total(l.Signed) FROM temp.tbOrvaBatchLineWork l WHERE l.IDNum = d.IDNum AND l.Fee = 0)),
       orva_amount((SELECT tsql_total(l.Signed) FROM temp.tbOrvaBatchLineWork l WHERE l.IDNum = d.IDNum AND l.Fee = 1))
  FROM Billing.tbOrvaInvoiceDetail d
  LEFT JOIN Patient_Data.tbPatientNameSearch i ON i.PatientType = 'IN' AND i.IDNum = d.IDNum
  LEFT JOIN Patient_Data.tbPatientNameSearch o ON i.IDNum IS NULL AND o.PatientType = 'OUT' AND o.IDNum = d.IDNum
 WHERE d.InvoiceNumber = ?1 AND d.AccountNum = ?2;
-- Each doctor of each admission, his fee lines summed, in the order his fee was first posted.
INSERT INTO Billing.tbOrvaBatchDoctorWork (UserID, IDNum, ItemID, DoctorName, MedFee, Posted)
SELECT ?3, l.IDNum, l.ItemID, 'DR. ' || ifnull(doc.LastName, '') || ', ' || ifnull(doc.FirstName, ''),
       orva_amount(tsql_total(l.Signed)), min(l.Posted)
  FROM temp.tbOrvaBatchLineWork l
  LEFT JOIN Build_File.tbCoDoctor doc ON doc.DoctorID = l.ItemID
 WHERE l.Fee = 1 AND ifnull(l.ItemID, '') <> ''
 GROUP BY l.IDNum, l.ItemID;
DELETE FROM temp.tbOrvaBatchLineWork;
