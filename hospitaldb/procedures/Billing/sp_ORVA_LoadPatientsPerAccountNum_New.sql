-- Billing..sp_ORVA_LoadPatientsPerAccountNum_New
-- The discharged admissions and consultations an account may bill on a transmittal: those of the
-- company (or of every company of the business class) discharged in the period, not yet on a
-- transmittal of the account that still stands. The amount is what the admission's lines come to
-- (charges and doctors' fees less credits).
-- ?1 company code (a company's transmittal), else empty
-- ?2 patient type: I in-patients, O out-patients, A both
-- ?3 start of the period
-- ?4 its end (whole days)
-- ?5 business-class code (a class's transmittal), else empty
-- ?6 "1": every discharge, whatever its date; "0": the period's only
-- Result: PatientName, IDNum, DischargeDate, Amount, AccountNum, Class
WITH accounts AS (
    SELECT c.AccountNum, c.Class FROM Build_File.tbCoCompany AS c
     WHERE (?1 <> '' AND c.AccountNum = ?1) OR (?1 = '' AND ?5 <> '' AND c.Class = ?5)
),
stays AS (
    SELECT p.IDNum, p.HospNum, p.DcrDate, p.AccountNum, 'I' AS Kind
      FROM accounts AS a JOIN Patient_Data.tbPatient AS p ON p.AccountNum = a.AccountNum
     WHERE ?2 IN ('I', 'A') AND p.DcrDate IS NOT NULL
       AND (?6 = '1' OR (p.DcrDate >= ?3 AND p.DcrDate < date(?4, '+1 day')))
    UNION ALL
    SELECT o.IDNum, o.HospNum, o.DcrDate, o.AccountNum, 'O'
      FROM accounts AS a JOIN Patient_Data.tbOutPatient AS o ON o.AccountNum = a.AccountNum
     WHERE ?2 IN ('O', 'A') AND o.DcrDate IS NOT NULL
       AND (?6 = '1' OR (o.DcrDate >= ?3 AND o.DcrDate < date(?4, '+1 day')))
)
SELECT trim(ifnull(m.LastName, '') || ', ' || trim(ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, ''))) AS PatientName,
       s.IDNum,
       s.DcrDate AS DischargeDate,
       ifnull(CASE s.Kind
           WHEN 'I' THEN (SELECT tsql_sum(CASE WHEN l.DrCr = 'C' THEN -l.Amount ELSE l.Amount END)
                            FROM Billing.tbBillDailyBill AS l WHERE l.IDNum = s.IDNum)
           ELSE (SELECT tsql_sum(CASE WHEN l.DrCr = 'C' THEN -l.Amount ELSE l.Amount END)
                   FROM Billing.tbBillOPDailyOut AS l WHERE l.IDNum = s.IDNum)
       END, 0) AS Amount,
       s.AccountNum,
       a.Class
  FROM stays AS s
  JOIN accounts AS a ON a.AccountNum = s.AccountNum
  LEFT JOIN Patient_Data.tbMaster AS m ON m.HospNum = s.HospNum
 WHERE NOT EXISTS (SELECT 1 FROM Billing.tbOrvaInvoiceDetail AS d
                     JOIN Billing.tbOrvaInvoiceMaster AS i ON i.InvoiceNumber = d.InvoiceNumber
                    WHERE d.IDNum = s.IDNum AND d.AccountNum = s.AccountNum AND ifnull(i.Cancelled, 0) = 0)
 ORDER BY PatientName, s.IDNum;
