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
-- The statement's lines are read first, through the ledgers' index on the admission: a sum
-- correlated with each patient would read the ledgers whole (the planner pushes no correlated
-- term into the view's two ledgers).
INSERT INTO Billing.tbOrvaBatchPatientWork (UserID, IDNum, HospNum, PxName, PatientType, InvoiceNumber, AccountNum,
    HospFee, MedFee)
WITH lines AS MATERIALIZED (
    SELECT IDNum, DrCr, Signed FROM Billing.vwBillLedgerLines
     WHERE IDNum IN (SELECT IDNum FROM Billing.tbOrvaInvoiceDetail WHERE InvoiceNumber = ?1 AND AccountNum = ?2))
SELECT ?3, d.IDNum, s.HospNum,
       trim(ifnull(s.LastName, '') || ', ' || trim(ifnull(s.FirstName, '') || ' ' || ifnull(s.MiddleName, ''))),
       CASE WHEN s.PatientType = 'OUT' THEN 'O' ELSE 'I' END, ?1, d.AccountNum,
       orva_amount((SELECT total(l.Signed) FROM lines l WHERE l.IDNum = d.IDNum AND l.DrCr <> 'P')),
       orva_amount((SELECT total(l.Signed) FROM lines l WHERE l.IDNum = d.IDNum AND l.DrCr = 'P'))
  FROM Billing.tbOrvaInvoiceDetail d
  LEFT JOIN Patient_Data.tbPatientNameSearch s ON s.PatientType IN ('IN', 'OUT') AND s.IDNum = d.IDNum
 WHERE d.InvoiceNumber = ?1 AND d.AccountNum = ?2;
-- A patient is on the user's list once, so his fee lines are those whose admission is on it.
INSERT INTO Billing.tbOrvaBatchDoctorWork (UserID, IDNum, ItemID, DoctorName, MedFee, Posted)
WITH fees AS MATERIALIZED (
    SELECT Part, TransNum, IDNum, ItemID, Signed FROM Billing.vwBillLedgerLines
     WHERE IDNum IN (SELECT IDNum FROM Billing.tbOrvaBatchPatientWork WHERE UserID = ?3)
       AND DrCr = 'P' AND ifnull(ItemID, '') <> '')
SELECT ?3, l.IDNum, l.ItemID, 'DR. ' || ifnull(doc.LastName, '') || ', ' || ifnull(doc.FirstName, ''),
       orva_amount(total(l.Signed)), min(l.Part * 1000000000 + l.TransNum)
  FROM fees l
  LEFT JOIN Build_File.tbCoDoctor doc ON doc.DoctorID = l.ItemID
 GROUP BY l.IDNum, l.ItemID;
