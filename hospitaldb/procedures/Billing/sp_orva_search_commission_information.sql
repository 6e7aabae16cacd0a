-- Billing..sp_orva_search_commission_information
-- One commission run by its number as typed; no row when none has it.
-- ?1 commission number
-- Result: StartDate, EndingDate, Rundate, runtime, RevenueID
SELECT StartDate, EndingDate, RunDate AS Rundate, RunTime AS runtime, RevenueID
  FROM Billing.tbOrvaCommission WHERE CommissionNum = ?1;
