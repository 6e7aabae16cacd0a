-- Billing..sp_Orva_LoadApplyToPF
-- The admissions and consultations with a deposit, by the patient's last name (its beginning;
-- empty for every one) or by the admission number itself, which the list puts in the search box
-- as the clerk moves through it: the discharge date, the doctors' open fees, what is left of the deposits
-- and the hospital bill, with the hospital number and the payer account the application posts
-- under.
-- ?1 last name or its beginning
-- Result: IDNum, HospNum, PatientName, dcrDate, Medical, DepositBalance, HospBill, AccountNum
-- Each branch starts from an index: the name's (by type, then name), the admission's, or the
-- deposits' (each looked up by its admission number; CROSS JOIN keeps that order).
WITH want AS (
    SELECT ifnull(?1, '') AS last
), hit AS MATERIALIZED (
    SELECT s.PatientType, s.IDNum, s.HospNum, s.LastName, s.FirstName, s.MiddleName, s.DcrDate, s.AccountNum
      FROM want w CROSS JOIN Patient_Data.tbPatientNameSearch s
     WHERE w.last <> '' AND s.PatientType IN ('IN', 'OUT') AND s.LastName >= w.last AND s.LastName < w.last || char(1114111)
       AND EXISTS (SELECT 1 FROM Billing.tbOrvaPatientDeposit d WHERE d.IDNum = s.IDNum)
    UNION
    SELECT s.PatientType, s.IDNum, s.HospNum, s.LastName, s.FirstName, s.MiddleName, s.DcrDate, s.AccountNum
      FROM want w JOIN Patient_Data.tbPatientNameSearch s ON s.PatientType IN ('IN', 'OUT') AND s.IDNum = w.last
     WHERE w.last <> '' AND EXISTS (SELECT 1 FROM Billing.tbOrvaPatientDeposit d WHERE d.IDNum = s.IDNum)
    UNION
    SELECT s.PatientType, s.IDNum, s.HospNum, s.LastName, s.FirstName, s.MiddleName, s.DcrDate, s.AccountNum
      FROM want w CROSS JOIN (SELECT DISTINCT IDNum FROM Billing.tbOrvaPatientDeposit) d
      CROSS JOIN Patient_Data.tbPatientNameSearch s ON s.PatientType IN ('IN', 'OUT') AND s.IDNum = d.IDNum
     WHERE w.last = ''
)
SELECT h.IDNum, h.HospNum,
       ifnull(h.LastName, '') || ', ' || ifnull(h.FirstName, '') || ' ' || ifnull(h.MiddleName, '') AS PatientName,
       tsql_convert('varchar(10)', h.DcrDate, 101) AS dcrDate,
       -- each ledger through its own index (a correlated search does not reach into their union)
       (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l WHERE l.IDNum = h.IDNum AND l.DrCr = 'P')
       + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l WHERE l.IDNum = h.IDNum AND l.DrCr = 'P') AS Medical,
       (SELECT tsql_total(d.Amount) FROM Billing.tbOrvaPatientDeposit d WHERE d.IDNum = h.IDNum)
       - ((SELECT tsql_total(l.Amount) FROM Billing.vwBillDailyBillLines l
            WHERE l.IDNum = h.IDNum AND l.RevenueID = 'AF' AND l.DrCr = 'D')
          + (SELECT tsql_total(l.Amount) FROM Billing.vwBillOPDailyOutLines l
              WHERE l.IDNum = h.IDNum AND l.RevenueID = 'AF' AND l.DrCr = 'D')) AS DepositBalance,
       (SELECT tsql_total(l.Signed) FROM Billing.vwBillDailyBillLines l WHERE l.IDNum = h.IDNum AND l.DrCr <> 'P')
       + (SELECT tsql_total(l.Signed) FROM Billing.vwBillOPDailyOutLines l WHERE l.IDNum = h.IDNum AND l.DrCr <> 'P') AS HospBill,
       ifnull(h.AccountNum, '') AS AccountNum
  FROM hit h
 ORDER BY h.LastName, h.FirstName, h.IDNum;
