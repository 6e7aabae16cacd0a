-- Billing..sp_Orva_RepConsolidatedPatientsAR
-- Prepares ConsolidatedARPatients.rpt for one patient: replaces this workstation's rows of
-- Billing..tbOrvaRepConsolidatedAR with every posted line (in-patient and out-patient) of each of
-- the patient's receivables (the rows of Billing..tbOrvaMaster with his hospital number), oldest
-- receivable first and its lines in the order they were posted. A receivable without lines gets
-- one row without a line, so that it still shows. An unknown hospital number leaves the table empty.
-- ?1 hospital number
-- Result: none
DELETE FROM temp.tbOrvaRepConsolidatedAR;
INSERT INTO temp.tbOrvaRepConsolidatedAR (HospNum, PatientName, Address, IDNum, PatientType, AdmissionDate,
                                          DischargeDate, AccountNum, AccountName, TransDate, RefNum, RevenueID,
                                          Description, Debit, Credit, Amount)
-- Only this patient's lines are read, through the ledgers' index on the admission, and before
-- the join: the view on the right of a LEFT JOIN would be read whole (the planner pushes no term
-- into a join on that side).
WITH lines AS MATERIALIZED (
    SELECT Part, TransNum, IDNum, TransDate, RefNum, RevenueID, ItemID, DrCr, Amount, IsCredit, Signed
      FROM Billing.vwBillLedgerLines
     WHERE IDNum IN (SELECT IDNum FROM Billing.tbOrvaMaster WHERE HospNum = ?1))
SELECT R.HospNum,
       ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, ''),
       ltrim(ifnull(M.Housestreet, '') || ifnull(', ' || nullif(M.Barangay, ''), '') || ifnull(', ' || nullif(M.Town, ''), ''), ', '),
       R.IDNum,
       CASE WHEN R.IDNum GLOB '[0-9]*' AND NOT R.IDNum GLOB '*[^0-9]*' THEN 'IN-PATIENT' ELSE 'OUT-PATIENT' END,
       coalesce(R.AdmissionDate, P.AdmDate, O.AdmDate),
       coalesce(R.DischargeDate, P.DcrDate, O.DcrDate),
       R.AccountNum,
       CASE WHEN C.AccountNum IS NULL THEN 'PERSONAL' ELSE C.Company END,
       L.TransDate, L.RefNum, L.RevenueID,
       CASE WHEN L.DrCr = 'P' AND D.DoctorID IS NOT NULL
            THEN 'DR. ' || ifnull(D.FirstName, '') || ' ' || ifnull(D.LastName, '')
            ELSE ifnull(V.ItemName, L.RevenueID) END,
       CASE WHEN L.TransNum IS NULL OR L.IsCredit THEN 0 ELSE L.Amount END,
       CASE WHEN L.IsCredit THEN L.Amount ELSE 0 END,
       CASE WHEN L.TransNum IS NULL THEN 0 ELSE L.Signed END
  FROM Billing.tbOrvaMaster R
  LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = R.HospNum
  LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = R.IDNum
  LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = R.IDNum
  LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = R.AccountNum
  LEFT JOIN lines L ON L.IDNum = R.IDNum
  LEFT JOIN Build_File.tbCoRevenueCode V ON V.RevenueID = L.RevenueID
  LEFT JOIN Build_File.tbCoDoctor D ON D.DoctorID = L.ItemID
 WHERE R.HospNum = ?1
 ORDER BY coalesce(R.AdmissionDate, P.AdmDate, O.AdmDate), R.IDNum, L.TransDate, L.Part, L.TransNum;
