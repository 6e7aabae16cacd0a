-- BILLING..sp_Orva_Search_Upload_Data_For_tbOrvaCreditAndCollectionReportForQYD_Main
-- The saved lines of the credit-and-collection report kept for upload, one per payer account.
-- (no arguments)
-- Result: AccountName, AccountNum, Class, BeginningBalance, AR, Collection
SELECT AccountName, AccountNum, Class, BeginningBalance, AR, Collection
  FROM Billing.tbOrvaCreditAndCollectionReportForQYD
 ORDER BY AccountName, AccountNum;
