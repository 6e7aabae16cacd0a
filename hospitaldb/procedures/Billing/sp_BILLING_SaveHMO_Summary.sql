-- Billing..sp_BILLING_SaveHMO_Summary
-- Sums the itemized partition's lines of an admission by revenue code, in place of the summary
-- built before.
-- ?1 admission number
-- Result: none
DELETE FROM Billing.tbBillHMOSummary WHERE IDNum = ?1;
INSERT INTO Billing.tbBillHMOSummary (IDNum, RevenueID, Amount, HMO, Excess)
SELECT ?1, RevenueID, tsql_sum(ifnull(Amount, 0)), tsql_sum(ifnull(HMO, 0)), tsql_sum(ifnull(Excess, 0))
  FROM Billing.tbBillHMOCharges
 WHERE IDNum = ?1 AND Detailed = 1
 GROUP BY RevenueID;
