-- Billing..sp_ORVA_SummaryOfAccounts_Balance_DumpTable
-- Fills the user's balances of the summary of accounts with a payment cut-off: every receivable
-- discharged by the report date (of the account, when one is given) with its charges up to the
-- report date and its credits up to the end of that day, by the ledger's one rule (a "P" line
-- outside the fee group pays the fees, as the statements take it). The user's earlier balances go
-- first.
-- ?1 report date "mm/dd/yyyy"
-- ?2 the end of the report date "mm/dd/yyyy 23:59:59.99"
-- ?3 account code (empty: every account)
-- ?4 user id
DELETE FROM Billing.tbOrvaSummaryOfAccountsBalance WHERE UserID = ?4;

INSERT INTO Billing.tbOrvaSummaryOfAccountsBalance (UserID, IDNum, AccountNum, Charges, Payments)
SELECT ?4, R.IDNum, R.AccountNum,
       ifnull((SELECT tsql_sum(L.Amount) FROM Billing.vwBillDailyBillLines L
                WHERE L.IDNum = R.IDNum AND NOT L.IsCredit AND L.TransDate < datetime(date(?1), '+1 day')), 0)
     + ifnull((SELECT tsql_sum(L.Amount) FROM Billing.vwBillOPDailyOutLines L
                WHERE L.IDNum = R.IDNum AND NOT L.IsCredit AND L.TransDate < datetime(date(?1), '+1 day')), 0),
       ifnull((SELECT tsql_sum(L.Amount) FROM Billing.vwBillDailyBillLines L
                WHERE L.IDNum = R.IDNum AND L.IsCredit AND L.TransDate <= ?2), 0)
     + ifnull((SELECT tsql_sum(L.Amount) FROM Billing.vwBillOPDailyOutLines L
                WHERE L.IDNum = R.IDNum AND L.IsCredit AND L.TransDate <= ?2), 0)
  FROM Billing.tbOrvaMaster R
 WHERE R.DischargeDate < datetime(date(?1), '+1 day')
   AND (ifnull(?3, '') = '' OR R.AccountNum = ?3);
