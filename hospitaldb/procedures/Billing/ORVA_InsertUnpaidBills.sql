-- Billing..ORVA_InsertUnpaidBills
-- Builds a user's list of the unpaid bills of one account: every receivable of the account
-- discharged in the period whose posted lines (by the ledger's one rule, Billing.vwBillLedgerLines)
-- leave a balance above zero. "PERSONAL" is every receivable paid by the patient himself (an
-- account that is no company). The user's earlier list is replaced.
-- ?1 account code, or "PERSONAL"
-- ?2 user id
-- ?3 first discharge date
-- ?4 last discharge date and time
DELETE FROM Billing.tbOrvaUnpaidBillsWork WHERE UserID = ?2;
-- The receivables are chosen first and their lines then read through the ledgers' index on the
-- admission: a sum correlated with each receivable would read the ledgers whole (the planner
-- pushes no correlated term into the view's two ledgers).
INSERT INTO Billing.tbOrvaUnpaidBillsWork (UserID, IDNum, HospNum, PxName, Amount)
WITH chosen AS MATERIALIZED (
    SELECT R.IDNum, R.HospNum
      FROM Billing.tbOrvaMaster R
     WHERE R.DischargeDate BETWEEN ?3 AND ?4
       AND ((?1 = 'PERSONAL' AND NOT EXISTS (SELECT 1 FROM Build_File.tbCoCompany C
                                              WHERE C.AccountNum = ltrim(rtrim(ifnull(R.AccountNum, '')))))
            OR (?1 <> 'PERSONAL' AND ltrim(rtrim(ifnull(R.AccountNum, ''))) = ?1))),
lines AS MATERIALIZED (
    SELECT IDNum, Signed FROM Billing.vwBillLedgerLines WHERE IDNum IN (SELECT IDNum FROM chosen))
SELECT ?2, B.IDNum, B.HospNum, B.PxName, B.Balance
  FROM (SELECT R.IDNum, R.HospNum,
               trim(ifnull(M.LastName, '') || ', ' || trim(ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, '')))
                   AS PxName,
               ifnull((SELECT tsql_sum(L.Signed) FROM lines L WHERE L.IDNum = R.IDNum), 0) AS Balance
          FROM chosen R
          LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = R.HospNum) AS B
 WHERE B.Balance > 0;
