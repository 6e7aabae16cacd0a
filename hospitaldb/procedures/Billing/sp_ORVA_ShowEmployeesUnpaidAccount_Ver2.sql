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
       round(a.HB, 4), round(a.MD, 4)
  FROM (SELECT v.IDNum, v.HospNum, v.EmployeeName,
               trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')) AS PxName,
               -- each ledger through its own index (a correlated search does not reach into their union)
               (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l WHERE l.IDNum = v.IDNum AND l.DrCr <> 'P')
               + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l WHERE l.IDNum = v.IDNum AND l.DrCr <> 'P') AS HB,
               (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l WHERE l.IDNum = v.IDNum AND l.DrCr = 'P')
               + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l WHERE l.IDNum = v.IDNum AND l.DrCr = 'P') AS MD
          FROM (SELECT p.IDNum, p.HospNum, e.EmployeeName
                  FROM Billing.tbOrvaPayrollEmployee e
                  JOIN Patient_Data.tbPatient p ON p.HospNum = e.HospNum
                 WHERE e.ClassCode = trim(?2) AND date(p.AdmDate) <= date(?1)
                UNION ALL
                SELECT o.IDNum, o.HospNum, e.EmployeeName
                  FROM Billing.tbOrvaPayrollEmployee e
                  JOIN Patient_Data.tbOutPatient o ON o.HospNum = e.HospNum
                 WHERE e.ClassCode = trim(?2) AND date(o.AdmDate) <= date(?1)) v
          LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = v.HospNum) a
-- each figure adds the two ledgers' exact sums in floating point: back to the money's ten-thousandths
-- before it is kept or compared, so an account whose lines net to nothing is not listed
 WHERE round(a.HB, 4) > 0 OR round(a.MD, 4) > 0;
