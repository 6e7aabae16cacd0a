-- Billing..ORVA_LoadCPReceiptInfo
-- A company receipt by its number: the account it was issued to, whether it was cancelled, and
-- what of it the payment lines ("CP", "FP") have not taken yet.
-- ?1 receipt number
-- Result: Status ("C" cancelled, else ""), AccountNum, Company, UnAllocatedamount, TransDate, ReceiptAmount
SELECT CASE WHEN EXISTS (SELECT 1 FROM Billing.tbOrvaCancelledRemittance x WHERE x.ORNum = r.ORNum) THEN 'C'
            ELSE '' END AS Status,
       r.AccountNum, c.Company,
       orva_amount(r.Amount - ifnull((SELECT t.Allocated FROM Billing.tbOrvaRemittanceAllocated t
                                       WHERE t.ORNum = r.ORNum), 0)) AS UnAllocatedamount,
       r.TransDate, r.Amount AS ReceiptAmount
  FROM Billing.tbOrvaCompanyRemittance r
  LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = r.AccountNum
 WHERE r.ORNum = ?1;
