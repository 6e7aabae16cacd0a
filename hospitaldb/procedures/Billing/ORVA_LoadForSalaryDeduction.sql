-- Billing..ORVA_LoadForSalaryDeduction
-- The unpaid accounts the clerk's last listing prepared (Billing..sp_ORVA_ShowEmployeesUnpaidAccount_Ver2),
-- in listing order, with the hospital-bill and doctors'-fee balances.
-- ?1 user id
-- Result: IDNum, HospNum, PxName, Employee, HB, MD
SELECT IDNum, HospNum, PxName, Employee, HB, MD
  FROM Billing.tbOrvaPayrollDeductionList
 WHERE UserID = ?1
 ORDER BY Seq;
