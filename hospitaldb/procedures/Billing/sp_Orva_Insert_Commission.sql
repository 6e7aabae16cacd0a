-- Billing..sp_Orva_Insert_Commission
-- Stores one commission run; a number already stored is refused.
-- ?1 commission number (ten digits)
-- ?2 start date
-- ?3 end date
-- ?4 run date "mm/dd/yyyy"
-- ?5 run time "hh:mm AM"
-- ?6 revenue code XR, US or CT
-- Result: none
INSERT INTO Billing.tbOrvaCommission (CommissionNum, StartDate, EndingDate, RunDate, RunTime, RevenueID)
VALUES (?1, ?2, ?3, ?4, ?5, ?6);
