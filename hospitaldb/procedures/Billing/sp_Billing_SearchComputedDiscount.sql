-- Billing..sp_Billing_SearchComputedDiscount
-- The total of the discount of a type posted last for an admission, with its reference number
-- (the control number): the sum of its total and reversal lines under that number. No row when
-- the type was never posted.
-- ?1 admission number
-- ?2 discount code
-- Result: RefNum, Amount
WITH posted AS (
    SELECT RefNum, Amount * Quantity AS Amount, TransNum FROM Billing.tbBillDailyBill
     WHERE IDNum = ?1 AND RevenueID = ?2 AND DrCr = 'C' AND RefNum LIKE 'D%'
    UNION ALL
    SELECT RefNum, Amount * Quantity, TransNum FROM Billing.tbBillOPDailyOut
     WHERE IDNum = ?1 AND RevenueID = ?2 AND DrCr = 'C' AND RefNum LIKE 'D%'
)
SELECT RefNum, tsql_sum(Amount) AS Amount
  FROM posted
 WHERE RefNum = (SELECT RefNum FROM posted ORDER BY TransNum DESC LIMIT 1)
 GROUP BY RefNum;
