-- Billing..sp_ORVA_SearchAllocatedPayments
-- The companies' remittances for the payment allocation, by OR number (its beginning; empty for
-- every one). Amount is what is left of the remittance after the lines already allocated on it.
-- For an allocation ("P") only remittances with something left are listed; for an adjustment
-- ("A") only those on which something was allocated. A cancelled remittance is never listed.
-- What each remittance gave out is its one row of tbOrvaRemittanceAllocated, and the receipts
-- are read in their key's order: the list costs a look-up per remittance and no sort.
-- ?1 OR number or its beginning
-- ?2 form type: "P" allocation, "A" adjustment/correction
-- Result: ORNum, AccountNum, Company, TransDate, CheckNum, Amount, CollectorID, CompanyID
SELECT r.ORNum, r.AccountNum, ifnull(c.Company, '') AS Company,
       strftime('%m/%d/%Y', r.TransDate) AS TransDate, r.CheckNum,
       r.Amount - ifnull(a.Allocated, 0) AS Amount, r.CollectorID, r.CompanyID
  FROM Billing.tbOrvaCompanyRemittance r
  LEFT JOIN Billing.tbOrvaRemittanceAllocated a ON a.ORNum = r.ORNum
  LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = r.AccountNum
 WHERE r.ORNum >= ?1 AND r.ORNum < ?1 || char(1114111) AND r.ORNum LIKE ?1 || '%'
   AND NOT EXISTS (SELECT 1 FROM Billing.tbOrvaCancelledRemittance x WHERE x.ORNum = r.ORNum)
   AND ((?2 = 'P' AND r.Amount - ifnull(a.Allocated, 0) > 0) OR (?2 <> 'P' AND ifnull(a.Allocated, 0) <> 0))
 ORDER BY r.ORNum;
