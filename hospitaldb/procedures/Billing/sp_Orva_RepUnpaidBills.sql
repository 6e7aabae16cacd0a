-- Billing..sp_Orva_RepUnpaidBills
-- Prepares the summary of unpaid bills (UnpaidBills*.rpt): replaces this workstation's rows of
-- Billing..tbOrvaRepUnpaidBills with every receivable (Billing..tbOrvaMaster) of the accounts
-- asked for whose posted lines (in-patient and out-patient ledgers, by the ledger's one rule of
-- Billing.vwBillLedgerLines) leave a balance other than zero: an overpaid receivable stays, with its balance below zero, for the layouts that show
-- them. A receivable without a payer account belongs to no account and is never listed.
-- ?1 account code: a payer account (a company code or a patient's hospital number), the code of a
--    business class (every company of the class), or empty for every payer account
-- ?2 patient type: "I" confinements only, "O" consultations only, anything else both
-- Result: none
DELETE FROM temp.tbOrvaRepUnpaidBills;
-- The receivables are chosen first and their lines then read through the ledgers' index on the
-- admission: a sum correlated with each receivable would read the ledgers whole (the planner
-- pushes no correlated term into the view's two ledgers).
INSERT INTO temp.tbOrvaRepUnpaidBills (AccountNum, AccountName, IDNum, HospNum, PatientName, PatientType,
                                       AdmissionDate, DischargeDate, HospitalBill, MedicalFee, Credits, Balance)
-- The receivables of the account through the index on the trimmed account, of each company of
-- the class through the class's index and then that index (the code taken as a plain text,
-- without its column's collation, which the index does not have), or for every account the whole
-- of that index but the receivables without an account; then those of the patient type asked.
WITH S AS MATERIALIZED (
    SELECT IDNum
      FROM (SELECT IDNum FROM Billing.tbOrvaMaster
             WHERE ifnull(?1, '') <> '' AND ltrim(rtrim(ifnull(AccountNum, ''))) = ?1
            UNION
            SELECT m.IDNum FROM Build_File.tbCoCompany AS k
             CROSS JOIN Billing.tbOrvaMaster AS m ON ltrim(rtrim(ifnull(m.AccountNum, ''))) = (k.AccountNum || '')
             WHERE ifnull(?1, '') <> '' AND k.Class = ?1
            UNION
            SELECT IDNum FROM Billing.tbOrvaMaster
             WHERE ifnull(?1, '') = '' AND ltrim(rtrim(ifnull(AccountNum, ''))) > '')
     WHERE ifnull(?2, '') NOT IN ('I', 'O')
        OR (?2 = 'I' AND IDNum GLOB '[0-9]*' AND NOT IDNum GLOB '*[^0-9]*')
        OR (?2 = 'O' AND NOT (IDNum GLOB '[0-9]*' AND NOT IDNum GLOB '*[^0-9]*'))),
lines AS MATERIALIZED (
    SELECT IDNum, Amount, BillPart, Signed FROM Billing.vwBillLedgerLines WHERE IDNum IN (SELECT IDNum FROM S))
SELECT B.AccountNum, B.AccountName, B.IDNum, B.HospNum, B.PatientName, B.PatientType, B.AdmissionDate,
       B.DischargeDate, B.HospitalBill, B.MedicalFee, B.Credits, B.HospitalBill + B.MedicalFee - B.Credits
  FROM (SELECT ltrim(rtrim(R.AccountNum)) AS AccountNum,
               CASE WHEN C.AccountNum IS NULL THEN 'PERSONAL' ELSE C.Company END AS AccountName,
               R.IDNum, R.HospNum,
               trim(ifnull(M.LastName, '') || ', ' || trim(ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, '')))
                   AS PatientName,
               CASE WHEN R.IDNum GLOB '[0-9]*' AND NOT R.IDNum GLOB '*[^0-9]*' THEN 'IN' ELSE 'OUT' END AS PatientType,
               coalesce(R.AdmissionDate, P.AdmDate, O.AdmDate) AS AdmissionDate,
               coalesce(R.DischargeDate, P.DcrDate, O.DcrDate) AS DischargeDate,
               ifnull((SELECT tsql_sum(L.Amount) FROM lines L
                        WHERE L.IDNum = R.IDNum AND L.BillPart = 'H'), 0) AS HospitalBill,
               ifnull((SELECT tsql_sum(L.Signed) FROM lines L
                        WHERE L.IDNum = R.IDNum AND L.BillPart = 'F'), 0) AS MedicalFee,
               ifnull((SELECT tsql_sum(L.Amount) FROM lines L
                        WHERE L.IDNum = R.IDNum AND L.BillPart IN ('M', 'Y')), 0) AS Credits
          FROM S
          JOIN Billing.tbOrvaMaster AS R ON R.IDNum = S.IDNum
          LEFT JOIN Patient_Data.tbMaster AS M ON M.HospNum = R.HospNum
          LEFT JOIN Patient_Data.tbPatient AS P ON P.IDNum = R.IDNum
          LEFT JOIN Patient_Data.tbOutPatient AS O ON O.IDNum = R.IDNum
          LEFT JOIN Build_File.tbCoCompany AS C ON C.AccountNum = ltrim(rtrim(R.AccountNum))) AS B
 WHERE B.HospitalBill + B.MedicalFee - B.Credits <> 0
 ORDER BY B.AccountName, B.AccountNum, B.DischargeDate, B.IDNum;
