-- Billing..sp_ORVA_SearchAllocatedPayments
-- The companies' remittances for the payment allocation, by OR number (its beginning; empty for
-- every one). Amount is what is left of the remittance after the lines already allocated on it.
-- For an allocation ("P") only remittances with something left are listed; for an adjustment
-- ("A") only those on which something was allocated. A cancelled remittance is never listed.
-- ?1 OR number or its beginning
-- ?2 form type: "P" allocation, "A" adjustment/correction
-- Result: ORNum, AccountNum, Company, TransDate, CheckNum, Amount, CollectorID, CompanyID
WITH listed AS MATERIALIZED (
    SELECT r.ORNum, r.AccountNum, r.CompanyID, r.CheckNum, r.TransDate, r.CollectorID, r.Amount,
           ifnull((SELECT sum(a.Amount) FROM Billing.tbOrvaAllocatedCharges a
                    WHERE a.ORNum = r.ORNum AND a.LineCode IN ('CP', 'FP')), 0) AS Allocated
      FROM Billing.tbOrvaCompanyRemittance r
     WHERE r.ORNum >= ?1 AND r.ORNum < ?1 || char(1114111) AND r.ORNum LIKE ?1 || '%'
       AND NOT EXISTS (SELECT 1 FROM Billing.tbOrvaCancelledRemittance x WHERE x.ORNum = r.ORNum)
)
SELECT l.ORNum, l.AccountNum, ifnull(c.Company, '') AS Company,
       tsql_convert('varchar(10)', l.TransDate, 101) AS TransDate, l.CheckNum,
       l.Amount - l.Allocated AS Amount, l.CollectorID, l.CompanyID
  FROM listed l
  LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = l.AccountNum
 WHERE (?2 = 'P' AND l.Amount - l.Allocated > 0) OR (?2 <> 'P' AND l.Allocated <> 0)
 ORDER BY l.ORNum;
