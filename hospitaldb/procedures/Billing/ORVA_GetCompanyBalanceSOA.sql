-- Billing..ORVA_GetCompanyBalanceSOA
-- A company's receivable balance as of a moment and its five aging buckets by the discharge
-- date: current (up to 30 days), 31 to 60, 61 to 90, 91 to 120 and over 120 days. One row, of
-- zeros when the company has no receivable.
-- ?1 the moment (the end of the report date)
-- ?2 company code
-- Result: balance, AgeCurrent, Age30Day, Age60Day, Age90Day, Age120Day
SELECT ifnull(tsql_sum(B.Balance), 0) AS balance,
       ifnull(tsql_sum(CASE WHEN B.Days <= 30 THEN B.Balance ELSE 0 END), 0) AS AgeCurrent,
       ifnull(tsql_sum(CASE WHEN B.Days > 30 AND B.Days <= 60 THEN B.Balance ELSE 0 END), 0) AS Age30Day,
       ifnull(tsql_sum(CASE WHEN B.Days > 60 AND B.Days <= 90 THEN B.Balance ELSE 0 END), 0) AS Age60Day,
       ifnull(tsql_sum(CASE WHEN B.Days > 90 AND B.Days <= 120 THEN B.Balance ELSE 0 END), 0) AS Age90Day,
       ifnull(tsql_sum(CASE WHEN B.Days > 120 THEN B.Balance ELSE 0 END), 0) AS Age120Day
  FROM (SELECT julianday(datetime(?1)) - julianday(R.DischargeDate) AS Days,
               (SELECT ifnull(tsql_sum(L.Signed), 0) FROM Billing.vwBillLedgerLines L
                 WHERE L.IDNum = R.IDNum AND L.TransDate <= datetime(?1)) AS Balance
          FROM Billing.tbOrvaMaster R
         WHERE R.AccountNum = trim(?2) AND R.DischargeDate <= datetime(?1)) B;
