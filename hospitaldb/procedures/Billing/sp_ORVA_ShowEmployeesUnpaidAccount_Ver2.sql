-- Billing..sp_ORVA_ShowEmployeesUnpaidAccount_Ver2
-- Prepares the payroll clerk's list of unpaid accounts of the employees of one business
-- classification: every admission and consultation of a patient whose accounts an employee of the
-- class answers for (Billing..tbOrvaPayrollEmployee), begun on or before the period's date, that
-- still owes on its hospital bill or its doctors' fees. The clerk's earlier list is replaced; the
-- rows are ordered by employee, then by admission number.
-- ?1 period date, "mm/dd/yyyy"
-- ?2 business classification code (compared trimmed)
-- ?3 user id
-- Result: none
DELETE FROM Billing.tbOrvaPayrollDeductionList WHERE UserID = ?3;

INSERT INTO Billing.tbOrvaPayrollDeductionList (UserID, Seq, IDNum, HospNum, PxName, Employee, HB, MD)
SELECT ?3, row_number() OVER (ORDER BY a.EmployeeName, a.IDNum), a.IDNum, a.HospNum, a.PxName, a.EmployeeName,
       a.HB, a.MD
  FROM (SELECT v.IDNum, v.HospNum, e.EmployeeName,
               trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) AS PxName,
               (SELECT total(l.Signed) FROM Billing.vwBillLedgerLines l WHERE l.IDNum = v.IDNum AND l.DrCr <> 'P') AS HB,
               (SELECT total(l.Signed) FROM Billing.vwBillLedgerLines l WHERE l.IDNum = v.IDNum AND l.DrCr = 'P') AS MD
          FROM Billing.tbOrvaPayrollEmployee e
          JOIN (SELECT IDNum, HospNum, AdmDate FROM Patient_Data.tbPatient
                UNION ALL
                SELECT IDNum, HospNum, AdmDate FROM Patient_Data.tbOutPatient) v ON v.HospNum = e.HospNum
          LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = v.HospNum
         WHERE e.ClassCode = trim(?2) AND date(v.AdmDate) <= date(?1)) a
 WHERE a.HB > 0 OR a.MD > 0;
