-- Billing..ORVA_Load_ChargeslipAccount
-- The payer account a pharmacy or CSR charge slip is charged to now, with its name (the company's,
-- the patient's for a personal account, empty when unknown). No row when no pharmacy or CSR line
-- carries the reference number.
-- ?1 reference number of the slip (trimmed)
-- Result: AccountNum, AccountName
SELECT l.AccountNum,
       coalesce(c.Company, nullif(trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '')), ','), '') AS AccountName
  FROM (SELECT AccountNum FROM Billing.tbBillDailyBill WHERE RefNum = ?1 AND RevenueID IN ('PH', 'CS')
        UNION ALL
        SELECT AccountNum FROM Billing.tbBillOPDailyOut WHERE RefNum = ?1 AND RevenueID IN ('PH', 'CS')
        LIMIT 1) AS l
  LEFT JOIN Build_File.tbCoCompany AS c ON c.AccountNum = l.AccountNum
  LEFT JOIN Patient_Data.tbMaster AS m ON m.HospNum = l.AccountNum;
